// The focus mark: one pixel of white dots on a black line, just outside the control.
#include "front/desktop/window/focus_mark.h"

#include <QPainter>

#include "front/common/focus_ring.h"
#include "front/desktop/window/geometry.h"

namespace zelmora {

QRect focusMarkRect(const Control& c) {
  return controlRect(c).adjusted(-kFocusMarkOutset, -kFocusMarkOutset, kFocusMarkOutset, kFocusMarkOutset);
}

void paintFocusMark(QPainter& p, const QRect& mark, const QRect& dirty) {
  if (mark.isEmpty() || !mark.intersects(dirty)) return;
  p.save();
  p.setClipRect(dirty);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRect outline = mark.adjusted(0, 0, -1, -1);  // a pen of one pixel draws right of and below
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
  p.drawRect(outline);
  p.setPen(QPen(Qt::white, 1, Qt::DotLine));
  p.drawRect(outline);
  p.restore();
}

}  // namespace zelmora
