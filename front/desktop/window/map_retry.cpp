// Asking again for the map of a shown window that no one has mapped (X11).
#include "front/desktop/window/map_retry.h"

#include <QGuiApplication>
#include <QWidget>

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>

namespace zelmora {

namespace {

Display* x11Display() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// ICCCM's WM_STATE values a window manager sets on a window it manages.
constexpr long kNormalState = 1;
constexpr long kIconicState = 3;

enum class MapState { Gone, Mapped, TakenByManager, Unanswered };

// Where the window stands: mapped (viewable or not), managed by a window manager (which may keep
// it iconic: asking again would bring it back), or still waiting for its map. The toolkit drops
// the error of a window gone meanwhile.
MapState mapState(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return MapState::Gone;
  if (attributes.map_state != IsUnmapped) return MapState::Mapped;
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  long state = -1;
  if (XGetWindowProperty(display, window, wmState, 0, 1, False, wmState, &type, &format, &items, &after, &data) ==
          Success &&
      type == wmState && format == 32 && items == 1 && data) {
    state = *reinterpret_cast<const long*>(data);  // format 32 comes as longs
  }
  if (data) XFree(data);
  return state == kNormalState || state == kIconicState ? MapState::TakenByManager : MapState::Unanswered;
}

}  // namespace

MapRetry::MapRetry(QWidget& window) : window_(window) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
}

void MapRetry::watch() {
  looks_ = 0;
  if (!x11Display()) return;
  timer_.start(kFirstLookMs);
}

void MapRetry::look() {
  Display* display = x11Display();
  if (!display || !window_.isVisible() || !window_.windowHandle()) return;
  const auto id = static_cast<Window>(window_.winId());
  if (mapState(display, id) != MapState::Unanswered) return;
  XMapWindow(display, id);
  XFlush(display);
  if (++looks_ < kLooks) timer_.start(kFirstLookMs << looks_);
}

}  // namespace zelmora
