#pragma once
// The keys the front ends answer themselves, around the screens' own key handlers: moving the
// focus and pressing what it marks, backing out, help, the player count, pause, full screen and
// mute. Plain C++, one table for the desktop and the browser.
#include <cstdint>
#include <optional>

namespace zelmora {

enum class FrontAction : std::uint8_t {
  Activate,       // Return, Space: press the focused or default control
  FocusNext,      // Tab
  FocusPrevious,  // Shift+Tab
  Back,           // Esc: close the help screen, answer a message box, leave the title screen
  Help,           // F1: the info button, where one is shown
  OnePlayer,      // 1: the player-count choice
  TwoPlayers,     // 2
  Pause,          // P, Pause: pause and resume
  FullScreen,     // F11, Alt+Return
  Mute,           // M
};

// Ctrl is not among them: it is player 1's fire key, held while the other keys are pressed.
struct KeyModifiers {
  bool shift = false;
  bool alt = false;
};

// The action a key-down asks the front end for, if any. `keyCode` is the virtual-key code the
// screens would see. Keys the game plays with (the players' keys, Alt with a letter) never
// name an action; a key that names one goes on to the screen when the action does nothing
// there and then.
std::optional<FrontAction> frontAction(int keyCode, KeyModifiers modifiers);

}  // namespace zelmora
