#pragma once
// A one-shot wake-up of the event loop at an absolute CLOCK_MONOTONIC time in nanoseconds. On
// Linux a timerfd watched by the event loop: no rounding to milliseconds and no timer slack, so
// the wake-up comes within microseconds of the deadline. Elsewhere, or where a timerfd cannot be
// made, a precise QTimer rounded up to the next millisecond (late, never early).
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "front/desktop/platform/unique_fd.h"

class QSocketNotifier;

namespace zelmora {

class WakeTimer {
 public:
  explicit WakeTimer(std::function<void()> onWake);
  ~WakeTimer();
  WakeTimer(const WakeTimer&) = delete;
  WakeTimer& operator=(const WakeTimer&) = delete;

  // CLOCK_MONOTONIC now, in nanoseconds.
  static std::int64_t nowNs();

  // Wakes once at `deadlineNs` (CLOCK_MONOTONIC), or at once if that has passed. Replaces any
  // earlier deadline.
  void arm(std::int64_t deadlineNs);
  void stop();
  bool armed() const { return armed_; }
  std::int64_t deadlineNs() const { return deadline_; }
  // Nanoseconds until the wake-up, or nothing when none is armed.
  std::optional<std::int64_t> remainingNs() const;
  // Whether the precise kernel timer is in use.
  bool precise() const { return fd_.valid(); }

 private:
  void fired();

  std::function<void()> onWake_;
  UniqueFd fd_;  // before its notifier: closed only once the notifier has gone
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer fallback_;
  bool armed_ = false;
  std::int64_t deadline_ = 0;
};

}  // namespace zelmora
