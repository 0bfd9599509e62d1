// Damage reports over an Xlib connection of their own.
#include "tests/gui/damage_reports.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace zelmora::test {

// Subscribes to one window's damage over a private Xlib connection and turns the queued events
// into boxes. Setup can stop halfway, so a null display or zero damage handle records how far it
// got, and the destructor and take() go by that.
struct DamageReports::Connection {
  Display* display = nullptr;
  int eventBase = 0;
  Damage damage = 0;
};

DamageReports::DamageReports(unsigned long window) : x_(std::make_unique<Connection>()) {
  x_->display = XOpenDisplay(nullptr);
  if (!x_->display) return;
  int errorBase = 0;
  XWindowAttributes attributes;
  if (!XDamageQueryExtension(x_->display, &x_->eventBase, &errorBase) ||
      !XGetWindowAttributes(x_->display, window, &attributes)) {
    return;
  }
  // Raw rectangles arrive for each drawing request, with no XDamageSubtract needed in between.
  x_->damage = XDamageCreate(x_->display, window, XDamageReportRawRectangles);
  // Once this returns, the server has the subscription, so drawing that other connections request
  // afterwards is reported.
  XSync(x_->display, False);
}

DamageReports::~DamageReports() {
  if (!x_->display) return;
  if (x_->damage) XDamageDestroy(x_->display, x_->damage);
  XCloseDisplay(x_->display);
}

bool DamageReports::watching() const { return x_->damage != 0; }

std::vector<DamageBox> DamageReports::take() {
  std::vector<DamageBox> boxes;
  if (!watching()) return boxes;
  // The answer comes after every report the server made before it.
  XSync(x_->display, False);
  while (XPending(x_->display)) {
    XEvent e;
    XNextEvent(x_->display, &e);
    // The extension's event numbers start at a base known only at run time.
    if (e.type != x_->eventBase + XDamageNotify) continue;
    const auto* d = reinterpret_cast<const XDamageNotifyEvent*>(&e);
    boxes.push_back({d->area.x, d->area.y, d->area.width, d->area.height});
  }
  return boxes;
}

}  // namespace zelmora::test
