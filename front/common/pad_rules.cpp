// The pad rules: which player a pad plays for, and which keys its stick and buttons hold.
#include "front/common/pad_rules.h"

#include <algorithm>

namespace zelmora {

void PadRules::readStick(Pad& p) {
  const int x = p.state.leftStickX;
  p.stickLeft = p.stickLeft ? x < -kStickRelease : x < -kStickPress;
  p.stickRight = p.stickRight ? x > kStickRelease : x > kStickPress;
}

PadRules::Keys PadRules::keysOf(const Pad& p) {
  // The stick and the d-pad press the same key once between them; so do the two fire buttons.
  return {p.stickLeft || p.state.dpadLeft, p.stickRight || p.state.dpadRight, p.state.south || p.state.rightShoulder};
}

std::vector<PadKeyChange> PadRules::diff(int slot, const Keys& before, const Keys& after) const {
  std::vector<PadKeyChange> out;
  for (const bool down : {false, true}) {
    for (int k = 0; k < kKeyCount; ++k) {
      if (before[k] == after[k] || after[k] != down) continue;
      const int code = keys_[static_cast<std::size_t>(slot)].*kKeyOf[k];
      out.push_back({kPhysicalKeyBase + static_cast<unsigned>(code), code, down});
    }
  }
  return out;
}

PadRules::Pad* PadRules::find(int pad) {
  for (auto& s : slots_) {
    if (s && s->id == pad) return &*s;
  }
  for (Pad& p : waiting_) {
    if (p.id == pad) return &p;
  }
  return nullptr;
}

std::optional<int> PadRules::playerOf(int pad) const {
  for (int i = 0; i < 2; ++i) {
    if (slots_[i] && slots_[i]->id == pad) return i + 1;
  }
  return std::nullopt;
}

std::vector<PadKeyChange> PadRules::connected(int pad) {
  if (find(pad)) return {};
  for (auto& s : slots_) {
    if (!s) {
      s = Pad{pad, {}};
      return {};
    }
  }
  waiting_.push_back(Pad{pad, {}});
  return {};
}

std::vector<PadKeyChange> PadRules::changed(int pad, const PadState& state) {
  std::vector<FrontAction> ignored;
  return changed(pad, state, ignored);
}

std::vector<PadKeyChange> PadRules::changed(int pad, const PadState& state, std::vector<FrontAction>& actions) {
  Pad* p = find(pad);
  if (!p) return {};
  if (playerOf(pad)) {
    // clang-format off
    const struct {
      bool PadState::*button;
      FrontAction action;
    } kButtons[] = {
        {&PadState::start,    FrontAction::Activate},
        {&PadState::back,     FrontAction::Back},
        {&PadState::dpadDown, FrontAction::FocusNext},
        {&PadState::dpadUp,   FrontAction::FocusPrevious},
    };
    // clang-format on
    for (const auto& b : kButtons) {
      if (state.*b.button && !(p->state.*b.button)) actions.push_back(b.action);
    }
  }
  const Keys before = keysOf(*p);
  p->state = state;
  readStick(*p);
  const auto player = playerOf(pad);
  if (!player) return {};  // a waiting pad's state is kept for when it takes a place
  return diff(*player - 1, before, keysOf(*p));
}

std::vector<PadKeyChange> PadRules::disconnected(int pad) {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [pad](const Pad& p) { return p.id == pad; }),
                 waiting_.end());
  const auto player = playerOf(pad);
  if (!player) return {};
  const int slot = *player - 1;
  // What the pad held goes up, as the keys of a keyboard pulled out would.
  std::vector<PadKeyChange> out = diff(slot, keysOf(*slots_[slot]), Keys{});
  slots_[slot].reset();
  if (!waiting_.empty()) {
    // The pad that waited longest takes the place, with whatever it holds now.
    slots_[slot] = waiting_.front();
    waiting_.erase(waiting_.begin());
    for (const PadKeyChange& c : diff(slot, Keys{}, keysOf(*slots_[slot]))) out.push_back(c);
  }
  return out;
}

}  // namespace zelmora
