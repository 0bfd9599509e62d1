// The frame widget: its own background, or the window's through it, then what it holds.
#include "front/desktop/window/frame_widget.h"

#include <QPaintEvent>
#include <QPainter>

#include "front/desktop/window/geometry.h"
#include "front/desktop/window/painting.h"

namespace zelmora {

FrameWidget::FrameWidget(WindowHost& host, Form& form, const Control& frame, QWidget* parent)
    : Surface(host, form, &frame, parent) {
  setFocusPolicy(Qt::NoFocus);
  // A frame with a background paints all of it; a transparent one lets the window show through.
  setAttribute(Qt::WA_OpaquePaintEvent, frame.def().back != kTransparent);
}

QRect FrameWidget::contentRect() const { return controlRect(*frame_); }

void FrameWidget::paintEvent(QPaintEvent* e) {
  if (windowZoom(*this).active()) return;  // the window paints it, enlarged
  QPainter p(this);
  paintContent(p, e->rect());
}

void FrameWidget::paintContent(QPainter& p, const QRect& dirty) {
  paintFrame(p, *frame_, QRect(QPoint(), contentRect().size()), dirty);
  paintLightweight(p, dirty);
  paintFocusMark(p, dirty);
}

}  // namespace zelmora
