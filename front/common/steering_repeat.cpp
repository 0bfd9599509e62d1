#include "front/common/steering_repeat.h"

#include <algorithm>

namespace zelmora {

namespace {
// A desktop value of 0 or less says nothing usable: the bound stands.
int quickerOf(int desktopMs, int boundMs) { return desktopMs > 0 ? std::min(desktopMs, boundMs) : boundMs; }
}  // namespace

RepeatTiming steeringRepeat(RepeatTiming desktop) {
  return {quickerOf(desktop.delayMs, kSteeringFirstRepeatMs),
          quickerOf(desktop.intervalMs, kSteeringSlowestIntervalMs)};
}

RepeatTiming repeatTimingFor(KeyRepeat kind, RepeatTiming desktop) {
  switch (kind) {
    case KeyRepeat::Desktop: return desktop;
    case KeyRepeat::Steering: return steeringRepeat(desktop);
  }
  return desktop;
}

}  // namespace zelmora
