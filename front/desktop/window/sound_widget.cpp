// The sound object's widget: paints its box and keeps clicks from what lies beneath.
#include "front/desktop/window/sound_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "front/desktop/window/control_hover.h"
#include "front/desktop/window/geometry.h"
#include "front/desktop/window/painting.h"

namespace zelmora {

SoundWidget::SoundWidget(Control& c, QWidget* parent) : QWidget(parent), control_(c) {
  setFocusPolicy(Qt::NoFocus);
  applyHover(this, c);
}

QRect SoundWidget::contentRect() const { return controlRect(control_); }

void SoundWidget::paintEvent(QPaintEvent*) {
  if (windowZoom(*this).active()) return;  // the window paints it, enlarged
  QPainter p(this);
  paintContent(p, rect());
}

void SoundWidget::paintContent(QPainter& p, const QRect&) {
  paintSoundObject(p, control_, QRect(QPoint(), contentRect().size()));
}

void SoundWidget::mousePressEvent(QMouseEvent* e) { e->accept(); }

void SoundWidget::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

}  // namespace zelmora
