// Game time against the monotonic clock, with message boxes taken out.
#include "front/common/game_clock.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zelmora {

GameClock::GameClock(std::function<std::int64_t()> nowNs) : nowNs_(std::move(nowNs)) {}

std::int64_t GameClock::nowMs() const { return (pauseDepth_ > 0 ? pauseStartMs_ : clockMs()) - pausedMs_; }

void GameClock::pause() {
  if (pauseDepth_++ == 0) pauseStartMs_ = clockMs();
}

void GameClock::resume() {
  if (pauseDepth_ == 0) return;
  if (--pauseDepth_ == 0) pausedMs_ += clockMs() - pauseStartMs_;
}

std::int64_t GameClock::nsUntil(std::int64_t dueMs) const {
  // Far enough from the top that adding it to a clock reading cannot overflow.
  constexpr std::int64_t kLongestNs = std::numeric_limits<std::int64_t>::max() / 4;
  // A due time that far off waits the longest; its nanoseconds would not fit in the first place.
  if (dueMs > kLongestNs / 1'000'000 - pausedMs_) return kLongestNs;
  const std::int64_t dueNs = (dueMs + pausedMs_) * 1'000'000;
  return std::clamp<std::int64_t>(dueNs - nowNs_(), 0, kLongestNs);
}

}  // namespace zelmora
