#pragma once
// The key repeat a Wayland compositor announces to its clients (wl_keyboard.repeat_info), asked
// on a connection of our own: Qt keeps what it is told to itself.
#include <optional>

namespace zelmora {

struct WaylandRepeat {
  int delayMs;
  int rate;  // repeats per second; 0: keys do not repeat
};

// Nothing without a compositor, a seat with a keyboard, or the client library.
std::optional<WaylandRepeat> waylandKeyRepeat();

}  // namespace zelmora
