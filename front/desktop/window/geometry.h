#pragma once
// Twips of the stored screens to the pixels of the windows (15 twips per logical pixel).
#include <QRect>

#include "runtime/control.h"
#include "runtime/control_def.h"
#include "front/common/twips.h"

namespace zelmora {

// The control's box in pixels, relative to its container (the window or its frame).
inline QRect controlRect(const Control& c) {
  return QRect(twipsToPixels(c.left()), twipsToPixels(c.top()), twipsToPixels(c.width()), twipsToPixels(c.height()));
}

// What painting the control may touch: the box, or for a line its ends plus the pen.
QRect paintedArea(const Control& c);

// Windows flags for a stored window. `clientDecorated`: the toolkit draws the title bar itself
// (Wayland), and draws its buttons whatever the flags say.
Qt::WindowFlags windowFlagsFor(const WindowDef& w, bool clientDecorated = false);

// What a window manager adds around a window's client area, at most, in logical pixels: the
// borders and a title bar.
inline constexpr QSize kFrameAllowance(16, 48);

// The whole scale factor for a screen: the density asked for, rounded, or the largest smaller
// one at which a client area of `client` logical pixels and its frame fit the `available` device
// pixels; never below 1.
int fittingScale(double requested, QSize client, QSize available);

// Where a window of `size` goes so that its top-left corner lies in `area` and as much of it as
// can be is on the screen, as near to `wanted` as that allows.
QPoint keptOnScreen(QPoint wanted, QSize size, const QRect& area);

}  // namespace zelmora
