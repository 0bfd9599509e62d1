// The window's key repeat: the held-keys rules on a timer, at the desktop's delay and rate.
#include "front/desktop/input/key_repeat.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <X11/XKBlib.h>
#include <algorithm>

#include "front/desktop/input/wayland_repeat.h"

namespace zelmora {

namespace {

Display* x11Display() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// The key as the keyboard knows it: the scan code stays the same whatever Shift or the layout
// make of its symbol, so a release always finds its press.
HeldKeys::KeyEvent heldKeyEvent(const QKeyEvent& e, int keyCode) {
  const unsigned scanCode = e.nativeScanCode();
  return {scanCode != 0 ? scanCode : 0x10000u + static_cast<unsigned>(keyCode), keyCode,
          static_cast<std::uint32_t>(e.timestamp()), e.isAutoRepeat()};
}

}  // namespace

RepeatTiming desktopKeyRepeat() {
  RepeatTiming timing = kUsualKeyRepeat;
  // On Wayland the compositor's, as it announces it to every client.
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    if (const auto w = waylandKeyRepeat(); w && w->rate > 0) {
      timing = {w->delayMs, std::max(1, 1000 / w->rate)};
    }
  }
  if (Display* display = x11Display()) {
    unsigned delay = 0, interval = 0;
    if (XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval) && interval > 0) {
      timing = {static_cast<int>(delay), static_cast<int>(interval)};
    }
  }
  return timing;
}

void askForDetectableKeyRepeat() {
  if (Display* display = x11Display()) {
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display, True, &supported);
  }
}

KeyRepeater::KeyRepeater(std::function<void(int)> send, RepeatTiming timing) : send_(std::move(send)), keys_(timing) {
  static const bool asked = (askForDetectableKeyRepeat(), true);
  (void)asked;
  clock_.start();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { repeatDue(); });
}

void KeyRepeater::press(const QKeyEvent& e, int keyCode) {
  if (keys_.press(heldKeyEvent(e, keyCode), clock_.elapsed())) send_(keyCode);
  arm();
}

bool KeyRepeater::pressOnce(const QKeyEvent& e, int keyCode) {
  return keys_.press(heldKeyEvent(e, keyCode), clock_.elapsed(), false);
}

void KeyRepeater::release(const QKeyEvent& e, int keyCode) {
  // The toolkit recognised the release as half of a repeat: the key is still down.
  if (e.isAutoRepeat()) return;
  keys_.release(heldKeyEvent(e, keyCode));
  arm();
}

// Other devices have no server time: their release and next press lie far apart on it, so
// they are never taken for the X server's repeat pair.
void KeyRepeater::pressOther(unsigned physicalKey, int keyCode) {
  if (keys_.press({physicalKey, keyCode, 0x80000000u, false, true}, clock_.elapsed())) send_(keyCode);
  arm();
}

void KeyRepeater::releaseOther(unsigned physicalKey, int keyCode) {
  keys_.release({physicalKey, keyCode, 0, false, true});
  arm();
}

void KeyRepeater::releaseAll() {
  keys_.releaseAll();
  arm();
}

void KeyRepeater::repeatDue() {
  for (const HeldKeys::Due& d : keys_.takeDue(clock_.elapsed())) {
    // A key-down handler may open a window that takes the keyboard and so releases every key.
    if (keys_.held(d.physicalKey)) send_(d.keyCode);
  }
  arm();
}

void KeyRepeater::arm() {
  const auto next = keys_.nextDueMs();
  if (!next) {
    timer_.stop();  // nothing held: no wake-ups
    return;
  }
  timer_.start(static_cast<int>(std::max<qint64>(0, *next - clock_.elapsed())));
}

}  // namespace zelmora
