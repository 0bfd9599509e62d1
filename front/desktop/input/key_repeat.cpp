// The desktop's key repeat delay and rate, from the X server or the Wayland compositor.
#include "front/desktop/input/key_repeat.h"

#include <QGuiApplication>
#include <X11/XKBlib.h>
#include <algorithm>

#include "front/desktop/input/wayland_repeat.h"

namespace zelmora {

namespace {

Display* x11Display() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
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

}  // namespace zelmora
