// The page's keys, clicks, pads and comings and goings into the player's path.
#include "front/browser/page_input.h"

#include <algorithm>

#include "front/browser/browser_keys.h"
#include "front/browser/key_codes.h"
#include "front/common/player_path.h"

namespace zelmora {

// Translates page events into calls on the player's path and keeps no key or pad state of its own.
// Presses are looked up, stamped with the clock and sent to the form that has the keyboard;
// releases go to the path without a form.
PageInput::PageInput(PlayerPath& path, PlayerPathPort& port, const PlayerKeys& playerKeys,
                     std::function<std::int64_t()> nowMs)
    : path_(path), port_(port), playerKeys_(playerKeys), nowMs_(std::move(nowMs)) {}

unsigned PageInput::physicalKey(std::string_view code) const {
  // Keys by their place: the code's text, hashed to a number the held-key rules compare.
  unsigned h = 2166136261u;
  // Left and right Shift share a virtual-key code but differ here, since their place names differ.
  // The unsigned product wraps on overflow, which is well defined.
  for (char c : code) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

void PageInput::keyDown(std::string_view code, std::string_view key, bool browserRepeat, bool shift, bool alt) {
  const int vk = browserKeyCode(code, key);
  Form* form = port_.keyboardForm();
  // A press needs both a known code and a form; keyUp makes neither test, so a key let go after
  // its window closed still reaches the path.
  if (vk == 0 || form == nullptr) return;
  path_.keyDown(*form, {physicalKey(code), vk, static_cast<std::uint32_t>(nowMs_()), browserRepeat, shift, alt});
}

void PageInput::keyUp(std::string_view code, std::string_view key) {
  path_.keyUp({physicalKey(code), browserKeyCode(code, key), static_cast<std::uint32_t>(nowMs_())});
}

bool PageInput::browserKeeps(std::string_view code, std::string_view key, bool ctrl, bool meta, bool shift,
                             bool alt) const {
  // Uses the same translation as keyDown, so both judge a key by the same code.
  return browserKeepsKey(browserKeyCode(code, key), BrowserModifiers{ctrl, meta, shift, alt}, playerKeys_);
}

void PageInput::click(Form* closeBox, Control* control) {
  // The close box wins when both are given; with neither, the click does nothing.
  if (closeBox != nullptr) {
    path_.close(*closeBox);
  } else if (control != nullptr) {
    path_.click(*control);
  }
}

void PageInput::focusLost() { path_.keyboardLost(); }

void PageInput::focusBack() { path_.keyboardBack(); }

void PageInput::hidden() { path_.windowLeft(); }

void PageInput::pad(int pad, const PadButtons& b) {
  PadState s;
  const double x = std::clamp(b.stickX, -1.0, 1.0);
  // The 16-bit range is uneven, so each side has its own factor: -1 gives -32768, 1 gives 32767,
  // and 0.5 gives 16383 after truncation. One factor of 32768 would overflow at 1.
  s.leftStickX = static_cast<std::int16_t>(x * (x < 0 ? 32768.0 : 32767.0));
  s.dpadLeft = b.left;
  s.dpadRight = b.right;
  s.south = b.south;
  s.rightShoulder = b.rightShoulder;
  s.start = b.start;
  s.back = b.back;
  s.dpadUp = b.up;
  s.dpadDown = b.down;
  path_.padChanged(pad, s);
}

void PageInput::padGone(int pad) { path_.padDisconnected(pad); }

}  // namespace zelmora
