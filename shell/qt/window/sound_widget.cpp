// The sound object's widget: paints its box and keeps clicks from what lies beneath.
#include "shell/qt/window/sound_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "shell/qt/window/control_hover.h"
#include "shell/qt/window/painting.h"

namespace zelmora {

SoundWidget::SoundWidget(Control& c, QWidget* parent) : QWidget(parent), control_(c) {
  setFocusPolicy(Qt::NoFocus);
  applyHover(this, c);
}

void SoundWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintSoundObject(p, control_, rect());
}

void SoundWidget::mousePressEvent(QMouseEvent* e) { e->accept(); }

void SoundWidget::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

}  // namespace zelmora
