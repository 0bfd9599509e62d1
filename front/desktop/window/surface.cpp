// The surface: finds the lightweight control under the mouse, paints them bottom up, and turns a
// press and release over the same one into a click.
#include "front/desktop/window/surface.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "assets/qt_assets.h"
#include "front/desktop/window/control_hover.h"
#include "front/desktop/window/focus_mark.h"
#include "front/desktop/window/geometry.h"
#include "front/desktop/window/painting.h"
#include "front/desktop/window/window_host.h"
#include "front/desktop/window/zoom.h"

namespace zelmora {

Surface::Surface(WindowHost& host, Form& form, const Control* frame, QWidget* parent)
    : QWidget(parent), host_(host), form_(form), frame_(frame) {
  setMouseTracking(true);  // for the mouse pointer of pictures and labels
}

Control* Surface::controlAt(QPoint pos) const {
  for (Control* c : form_.lightweightOrder(frame_)) {
    if (!c->visible() || c->kind() == ControlKind::Line) continue;
    if (controlRect(*c).contains(pos)) return c;
  }
  return frame_ && QRect(QPoint(), controlRect(*frame_).size()).contains(pos) ? const_cast<Control*>(frame_) : nullptr;
}

QPoint Surface::contentPoint(QPoint widgetPoint) const { return zoomOf(*this).toContent(widgetPoint); }

void Surface::paintLightweight(QPainter& painter, const QRect& dirty) const {
  const auto& order = form_.lightweightOrder(frame_);
  // Topmost first in the list: paint from the bottom up.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Control& c = **it;
    if (!c.visible() || !paintedArea(c).intersects(dirty)) continue;
    zelmora::paintLightweight(painter, c);
  }
}

void Surface::setFocusMark(const QRect& mark) {
  if (mark == focusMark_) return;
  // In the surface's own pixels, enlarged where the window is.
  const Zoom zoom = zoomOf(*this);
  if (!focusMark_.isEmpty()) update(zoom.toWidget(focusMark_));
  focusMark_ = mark;
  if (!focusMark_.isEmpty()) update(zoom.toWidget(focusMark_));
}

void Surface::paintFocusMark(QPainter& painter, const QRect& dirty) const {
  zelmora::paintFocusMark(painter, focusMark_, dirty);
}

bool Surface::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const Control* c = controlAt(contentPoint(help->pos()));
    if (c && *c->def().tooltip) {
      const QRect area = c == frame_ ? rect() : zoomOf(*this).toWidget(controlRect(*c));
      QToolTip::showText(help->globalPos(), tooltipOf(*c), this, area);
    } else {
      QToolTip::hideText();
      e->ignore();
    }
    return true;
  }
  return QWidget::event(e);
}

void Surface::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  pressed_ = controlAt(contentPoint(e->position().toPoint()));
  if (pressed_)
    pressedRect_ = pressed_ == frame_ ? QRect(QPoint(), controlRect(*frame_).size()) : controlRect(*pressed_);
}

void Surface::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !pressed_) return;
  Control* target = pressed_;
  pressed_ = nullptr;
  const QPoint pos = contentPoint(e->position().toPoint());
  // A click needs the release over the control it was pressed on (it may have moved meanwhile).
  if (controlAt(pos) == target || pressedRect_.contains(pos)) host_.click(*target);
}

void Surface::mouseMoveEvent(QMouseEvent* e) {
  const Control* c = controlAt(contentPoint(e->position().toPoint()));
  const PictureId pointer = c != nullptr ? c->def().pointer : PictureId::None;
  if (pointer != pointer_) {
    pointer_ = pointer;
    if (pointer != PictureId::None) {
      setCursor(pointerCursor(pointer));
    } else {
      unsetCursor();
    }
  }
  QWidget::mouseMoveEvent(e);
}

}  // namespace zelmora
