#pragma once
// The game clock: whole milliseconds of a monotonic clock, less the time message boxes were
// open, and when on that clock a tick due at a game time may run.
#include <cstdint>
#include <functional>

namespace zelmora {

class GameClock {
 public:
  // `nowNs` reads a monotonic clock in nanoseconds; tests drive one by hand.
  explicit GameClock(std::function<std::int64_t()> nowNs);

  // The game time in milliseconds. It stands still from pause() to resume().
  std::int64_t nowMs() const;
  // A message box opens and closes. A box opened from within an open one pauses nothing more.
  void pause();
  void resume();

  // Nanoseconds on the clock from now until the game time reaches `dueMs`: the instant its whole
  // millisecond begins, so a tick is never early. 0 when that has passed.
  std::int64_t nsUntil(std::int64_t dueMs) const;

 private:
  std::int64_t clockMs() const { return nowNs_() / 1'000'000; }

  std::function<std::int64_t()> nowNs_;
  std::int64_t pausedMs_ = 0;      // the pauses that have ended, together
  std::int64_t pauseStartMs_ = 0;  // when the open pause began
  int pauseDepth_ = 0;
};

}  // namespace zelmora
