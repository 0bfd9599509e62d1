// The timerfd behind the event loop's precise wake-ups, and the QTimer where there is none.
#include "front/desktop/platform/wake_timer.h"

#include <QSocketNotifier>
#include <algorithm>
#include <ctime>
#include <limits>

#if defined(__linux__)
#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace zelmora {

WakeTimer::WakeTimer(std::function<void()> onWake) : onWake_(std::move(onWake)) {
#if defined(__linux__)
  fd_.reset(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC));
  if (fd_) {
    notifier_ = std::make_unique<QSocketNotifier>(fd_.get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { fired(); });
    return;
  }
#endif
  fallback_.setSingleShot(true);
  fallback_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&fallback_, &QTimer::timeout, [this] { fired(); });
}

WakeTimer::~WakeTimer() = default;

std::int64_t WakeTimer::nowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void WakeTimer::arm(std::int64_t deadlineNs) {
  armed_ = true;
  deadline_ = deadlineNs;
#if defined(__linux__)
  if (fd_) {
    // A zero it_value would disarm: a deadline at or before the clock's start means "now".
    const std::int64_t at = std::max<std::int64_t>(deadlineNs, 1);
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(at / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
    ::timerfd_settime(fd_.get(), TFD_TIMER_ABSTIME, &when, nullptr);
    return;
  }
#endif
  const std::int64_t waitNs = std::max<std::int64_t>(0, deadlineNs - nowNs());
  const std::int64_t waitMs = std::min<std::int64_t>((waitNs + 999'999) / 1'000'000, std::numeric_limits<int>::max());
  fallback_.start(static_cast<int>(waitMs));
}

void WakeTimer::stop() {
  armed_ = false;
#if defined(__linux__)
  if (fd_) {
    // Disarming also clears an expiry not read yet.
    const itimerspec none{};
    ::timerfd_settime(fd_.get(), 0, &none, nullptr);
    return;
  }
#endif
  fallback_.stop();
}

std::optional<std::int64_t> WakeTimer::remainingNs() const {
  if (!armed_) return std::nullopt;
  return std::max<std::int64_t>(0, deadline_ - nowNs());
}

void WakeTimer::fired() {
#if defined(__linux__)
  if (fd_) {
    // Nothing to read: an expiry that a re-arm or stop cleared before the loop got to it.
    std::uint64_t expiries = 0;
    if (::read(fd_.get(), &expiries, sizeof expiries) != static_cast<ssize_t>(sizeof expiries)) return;
  }
#endif
  if (!armed_) return;
  armed_ = false;
  onWake_();
}

}  // namespace zelmora
