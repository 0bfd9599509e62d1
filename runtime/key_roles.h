#pragma once
// What a screen declares for the keyboard and the pads, beside its control table: which controls
// the front ends press for Enter, F1, Esc and the player-count keys. A key only ever presses a
// control as a click would, so a role whose control is hidden, disabled or handler-less does
// nothing then. The front ends read this without knowing any screen by name.
#include <span>

namespace zelmora {

struct KeyRoles {
  // Pressed by Enter (or a pad's Start) while no control has the focus: the first of them that
  // a click would reach now.
  std::span<const char* const> defaults = {};
  const char* help = nullptr;  // F1: the info button
  const char* back = nullptr;  // Esc: the back button
  // Esc with no back control asks the window to close, as its close box would.
  bool backCloses = false;
  const char* onePlayer = nullptr;   // 1
  const char* twoPlayers = nullptr;  // 2
};

}  // namespace zelmora
