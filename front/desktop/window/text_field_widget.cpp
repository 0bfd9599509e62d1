// The text field widget: paints the field and sends a click on it to the program.
#include "front/desktop/window/text_field_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "front/desktop/window/control_hover.h"
#include "front/desktop/window/geometry.h"
#include "front/desktop/window/painting.h"
#include "front/desktop/window/window_host.h"

namespace zelmora {

TextFieldWidget::TextFieldWidget(WindowHost& host, Control& c, QWidget* parent)
    : QWidget(parent), host_(host), control_(c) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  applyHover(this, c);
}

QRect TextFieldWidget::contentRect() const { return controlRect(control_); }

void TextFieldWidget::paintEvent(QPaintEvent*) {
  if (windowZoom(*this).active()) return;  // the window paints it, enlarged
  QPainter p(this);
  paintContent(p, rect());
}

void TextFieldWidget::paintContent(QPainter& p, const QRect&) {
  paintTextField(p, control_, QRect(QPoint(), contentRect().size()));
}

void TextFieldWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
    host_.click(control_);
  }
}

}  // namespace zelmora
