#pragma once
// The repeat of held game keys: a dodge must start at once, and the desktop's delay (660 ms on
// a default X server) is most of the time an object takes to fall. Plain C++, shared by every
// front end.
#include "runtime/control_def.h"
#include "front/common/held_keys.h"

namespace zelmora {

// The first repeat comes this soon after the press at the latest...
inline constexpr int kSteeringFirstRepeatMs = 150;
// ...and the next ones at least this often (25 a second).
inline constexpr int kSteeringSlowestIntervalMs = 40;

// The game's schedule from the desktop's: the desktop's delay and interval where they are
// quicker, else the bounds above. A tap shorter than the first delay stays one step.
RepeatTiming steeringRepeat(RepeatTiming desktop);

// The timing a window's held keys repeat at, as its screen declares.
RepeatTiming repeatTimingFor(KeyRepeat kind, RepeatTiming desktop);

}  // namespace zelmora
