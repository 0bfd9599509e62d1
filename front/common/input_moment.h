#pragma once
// When a click, key or close reaches the program: at the game time it arrives, on the desktop
// and in the browser alike. Plain C++.
#include <cstdint>

namespace zelmora {

class Program;

// Brings the program to `gameNow` for an input: every tick due by then runs first (a timer that
// missed several gets one late tick), so the handler sees that moment as its clock, draws its
// random numbers there and starts its timers' countdowns there. False when the program takes
// no input now (a handler runs, or it has ended); the clock is not touched then.
bool bringToInputMoment(Program& program, std::int64_t gameNow);

}  // namespace zelmora
