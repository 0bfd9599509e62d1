// The button widget: built once from the control's definition, brought up to date by sync().
#include "shell/qt/window/button_widget.h"

#include <QIcon>
#include <QPixmap>

#include "shell/qt/window/control_hover.h"
#include "shell/qt/window/fonts.h"
#include "shell/qt/window/painting.h"
#include "shell/qt/window/pictures.h"
#include "shell/qt/window/window_host.h"

namespace zelmora {

ButtonWidget::ButtonWidget(WindowHost& host, Control& c, QWidget* parent) : QToolButton(parent), control_(c) {
  const ControlDef& d = c.def();
  // The window handles the keys, access keys included.
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  setFont(qtFont(d.font));
  setPalette(buttonPalette(palette(), d));
  if (d.picture != PictureId::None) {
    const QPixmap& pixmap = picturePixmap(d.picture);
    // Whole-number enlargements without smoothing, so a dense screen shows exact blocks:
    // the icon would otherwise blur the 1x picture up to the screen's scale.
    QIcon icon;
    for (const int scale : {1, 2, 3, 4}) {
      QPixmap scaled =
          scale == 1 ? pixmap : pixmap.scaled(pixmap.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      scaled.setDevicePixelRatio(scale);
      icon.addPixmap(scaled);
    }
    setIcon(icon);
    setIconSize(pixmap.size());
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  } else {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  applyHover(this, c);
  QObject::connect(this, &QToolButton::clicked, this, [&host, &c] { host.click(c); });
}

void ButtonWidget::sync() {
  const QString text = QString::fromUtf8(control_.caption());
  if (text != this->text()) {
    setText(text);
    // Qt would make its own Alt shortcut from the "&"; the window presses access keys itself.
    setShortcut(QKeySequence());
  }
  setEnabled(control_.enabled());
}

}  // namespace zelmora
