// The frame widget: its own background, or the window's through it, then what it holds.
#include "shell/qt/window/frame_widget.h"

#include <QPaintEvent>
#include <QPainter>

#include "shell/qt/window/painting.h"

namespace zelmora {

FrameWidget::FrameWidget(WindowHost& host, Form& form, const Control& frame, QWidget* parent)
    : Surface(host, form, &frame, parent) {
  setFocusPolicy(Qt::NoFocus);
  // A frame with a background paints all of it; a transparent one lets the window show through.
  setAttribute(Qt::WA_OpaquePaintEvent, frame.def().back != kTransparent);
}

void FrameWidget::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  paintFrame(p, *frame_, rect(), e->rect());
  paintLightweight(p, e->rect());
  paintFocusMark(p, e->rect());
}

}  // namespace zelmora
