// The text field widget: paints the field and sends a click on it to the program.
#include "shell/qt/window/text_field_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "shell/qt/window/control_hover.h"
#include "shell/qt/window/painting.h"
#include "shell/qt/window/window_host.h"

namespace zelmora {

TextFieldWidget::TextFieldWidget(WindowHost& host, Control& c, QWidget* parent)
    : QWidget(parent), host_(host), control_(c) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  applyHover(this, c);
}

void TextFieldWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintTextField(p, control_, rect());
}

void TextFieldWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
    host_.click(control_);
  }
}

}  // namespace zelmora
