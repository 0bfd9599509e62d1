// The held-keys rules: each key's own repeat schedule, from made-up or real key events.
#include "front/common/held_keys.h"

#include <algorithm>

namespace zelmora {

bool HeldKeys::press(const KeyEvent& e, std::int64_t nowMs, bool repeats) {
  if (held(e.physicalKey)) return false;
  auto released = std::find_if(released_.begin(), released_.end(),
                               [&e](const Released& r) { return r.key.physicalKey == e.physicalKey; });
  if (released != released_.end()) {
    const Released r = *released;
    released_.erase(released);
    // X11 without detectable repeat sends a held key's repeats as a release and a press with
    // the same time stamp; taken as a real release and press they would start the delay anew.
    // Unsigned difference: the server's millisecond clock wraps.
    if (e.serverTimeMs - r.serverTimeMs <= kRepeatPairMs) {
      Held back = r.key;  // on its old schedule, unless another key took it over meanwhile
      if ((back.joined || back.nextMs != kNever) && joinable(back.keyCode, back.otherDevice)) {
        back.nextMs = kNever;
        back.joined = true;
      } else if (back.joined) {
        back.nextMs = nowMs + timing_.intervalMs;
        back.joined = false;
      }
      held_.push_back(back);
      return false;
    }
  }
  // A repeat of a key that went down before the window had the keyboard: not the game's.
  if (e.systemRepeat) return false;
  if (repeats && joinable(e.keyCode, e.otherDevice)) {
    held_.push_back({e.physicalKey, e.keyCode, kNever, e.otherDevice, true});
    return false;
  }
  held_.push_back({e.physicalKey, e.keyCode, repeats ? nowMs + timing_.delayMs : kNever, e.otherDevice});
  return true;
}

HeldKeys::Held* HeldKeys::joinable(int keyCode, bool otherDevice) {
  auto h = std::find_if(held_.begin(), held_.end(), [keyCode, otherDevice](const Held& k) {
    return k.keyCode == keyCode && !k.joined && k.nextMs != kNever && k.otherDevice != otherDevice;
  });
  return h == held_.end() ? nullptr : &*h;
}

void HeldKeys::release(const KeyEvent& e) {
  auto h = std::find_if(held_.begin(), held_.end(), [&e](const Held& k) { return k.physicalKey == e.physicalKey; });
  if (h == held_.end()) return;
  if (!h->joined && h->nextMs != kNever) {
    // Another key held with the same code carries its schedule on.
    auto next =
        std::find_if(held_.begin(), held_.end(), [&h](const Held& k) { return k.joined && k.keyCode == h->keyCode; });
    if (next != held_.end()) {
      next->joined = false;
      next->nextMs = h->nextMs;
    }
  }
  // Kept until the key's next press, which a press is then: a key is released only when held.
  released_.push_back({*h, e.serverTimeMs});
  held_.erase(h);
}

void HeldKeys::releaseAll() {
  held_.clear();
  released_.clear();
}

bool HeldKeys::held(unsigned physicalKey) const {
  return std::any_of(held_.begin(), held_.end(), [physicalKey](const Held& h) { return h.physicalKey == physicalKey; });
}

std::vector<HeldKeys::Due> HeldKeys::takeDue(std::int64_t nowMs) {
  std::vector<Due> due;
  for (Held& h : held_) {
    if (h.nextMs > nowMs) continue;
    due.push_back({h.physicalKey, h.keyCode});
    h.nextMs += timing_.intervalMs;
    // After a stall, go on from now rather than fire a burst.
    if (h.nextMs <= nowMs) h.nextMs = nowMs + timing_.intervalMs;
  }
  return due;
}

std::optional<std::int64_t> HeldKeys::nextDueMs() const {
  std::int64_t next = kNever;
  for (const Held& h : held_) next = std::min(next, h.nextMs);
  if (next == kNever) return std::nullopt;
  return next;
}

}  // namespace zelmora
