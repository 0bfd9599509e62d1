// Where controls and windows go in pixels, the window flags a screen asks for, and its access
// keys.
#include "front/desktop/window/geometry.h"

#include <algorithm>
#include <cmath>

namespace zelmora {

QRect paintedArea(const Control& c) {
  if (c.kind() != ControlKind::Line) return controlRect(c);
  const ControlDef& d = c.def();
  const QPoint a(twipsToPixels(d.x1), twipsToPixels(d.y1));
  const QPoint b(twipsToPixels(d.x2), twipsToPixels(d.y2));
  const int pen = std::max(1, d.lineWidth);
  return QRect(a, b).normalized().adjusted(-pen, -pen, pen + 1, pen + 1);
}

Qt::WindowFlags windowFlagsFor(const WindowDef& w, bool clientDecorated) {
  Qt::WindowFlags flags = w.inTaskbar ? Qt::Window : Qt::Tool;
  switch (w.border) {
    case BorderStyle::None: flags |= Qt::FramelessWindowHint; break;
    case BorderStyle::FixedDialog:
      // Title bar only: no close box, no system menu, no minimise or maximise. A title bar
      // drawn by the toolkit would bring them all: none at all there.
      flags |= clientDecorated ? Qt::FramelessWindowHint : Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      break;
    case BorderStyle::Sizable:
      flags |= Qt::WindowTitleHint;
      if (w.closeBox) flags |= Qt::WindowCloseButtonHint;
      if (w.minButton) flags |= Qt::WindowMinimizeButtonHint;
      if (w.maxButton) flags |= Qt::WindowMaximizeButtonHint;
      // Without this Qt adds the buttons the stored window does not have.
      flags |= Qt::CustomizeWindowHint;
      break;
  }
  return flags;
}

int fittingScale(double requested, QSize client, QSize available) {
  const QSize framed = client + kFrameAllowance;
  int factor = std::max(1, static_cast<int>(std::lround(requested)));
  while (factor > 1 && (framed.width() * factor > available.width() || framed.height() * factor > available.height())) {
    --factor;
  }
  return factor;
}

QPoint keptOnScreen(QPoint wanted, QSize size, const QRect& area) {
  // The right and bottom limits first: a window larger than the area keeps its top-left corner.
  const int x = std::max(area.left(), std::min(wanted.x(), area.right() + 1 - size.width()));
  const int y = std::max(area.top(), std::min(wanted.y(), area.bottom() + 1 - size.height()));
  return QPoint(x, y);
}

}  // namespace zelmora
