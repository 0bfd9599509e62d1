#include "shell/qt/key_repeat.h"

#include "shell/qt/wayland_repeat.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>
#include <algorithm>

namespace zelmora {

RepeatTiming desktopKeyRepeat() {
  RepeatTiming timing{500, 33};
  // On Wayland the compositor's, as it announces it to every client.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    if (const auto w = waylandKeyRepeat(); w && w->rate > 0) {
      timing = {w->delayMs, std::max(1, 1000 / w->rate)};
    }
  }
  if (auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
    unsigned delay = 0, interval = 0;
    if (x11->display() != nullptr &&
        XkbGetAutoRepeatRate(x11->display(), XkbUseCoreKbd, &delay, &interval) && interval > 0) {
      timing = {static_cast<int>(delay), static_cast<int>(interval)};
    }
  }
  return timing;
}

KeyRepeater::KeyRepeater(std::function<void(int)> send, RepeatTiming timing)
    : send_(std::move(send)), timing_(timing) {
  clock_.start();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { repeatDue(); });
}

void KeyRepeater::press(int keyCode) {
  const bool alreadyHeld =
      std::any_of(held_.begin(), held_.end(), [keyCode](const Held& h) { return h.keyCode == keyCode; });
  if (!alreadyHeld) held_.push_back({keyCode, clock_.elapsed() + timing_.delayMs});
  send_(keyCode);
  arm();
}

void KeyRepeater::release(int keyCode) {
  std::erase_if(held_, [keyCode](const Held& h) { return h.keyCode == keyCode; });
  arm();
}

void KeyRepeater::releaseAll() {
  held_.clear();
  arm();
}

void KeyRepeater::repeatDue() {
  const qint64 now = clock_.elapsed();
  // Copied: a key-down handler may open a window that takes the keyboard and releases all.
  const std::vector<Held> due = held_;
  for (Held& h : held_) {
    if (h.nextMs > now) continue;
    // After a stall, go on from now rather than fire a burst.
    h.nextMs = std::max(h.nextMs + timing_.intervalMs, now + 1);
  }
  for (const Held& h : due) {
    if (h.nextMs <= now) send_(h.keyCode);
  }
  arm();
}

void KeyRepeater::arm() {
  if (held_.empty()) {
    timer_.stop();  // nothing held: no wake-ups
    return;
  }
  qint64 next = held_.front().nextMs;
  for (const Held& h : held_) next = std::min(next, h.nextMs);
  timer_.start(static_cast<int>(std::max<qint64>(0, next - clock_.elapsed())));
}

}  // namespace zelmora
