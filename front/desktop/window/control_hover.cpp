// A control's tooltip and mouse pointer on its widget.
#include "front/desktop/window/control_hover.h"

#include <QWidget>

#include "assets/qt_assets.h"

namespace zelmora {

QString tooltipOf(const Control& c) { return QString::fromUtf8(c.def().tooltip); }

void applyHover(QWidget* w, const Control& c) {
  if (*c.def().tooltip) w->setToolTip(tooltipOf(c));
  if (c.def().pointer != PictureId::None) w->setCursor(pointerCursor(c.def().pointer));
}

}  // namespace zelmora
