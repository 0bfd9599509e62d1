// The button widget: built once from the control's definition, brought up to date by sync().
#include "front/desktop/window/button_widget.h"

#include <QPixmap>
#include <QStyleOptionToolButton>

#include "front/common/button_face.h"
#include "front/common/caption_marker.h"
#include "front/desktop/window/control_hover.h"
#include "front/desktop/window/fonts.h"
#include "front/desktop/window/geometry.h"
#include "front/desktop/window/painting.h"
#include "front/desktop/window/pictures.h"
#include "front/desktop/window/window_host.h"

namespace zelmora {

ButtonWidget::ButtonWidget(WindowHost& host, Control& c, QWidget* parent) : QToolButton(parent), control_(c) {
  const ControlDef& d = c.def();
  // The window handles the keys, access keys included.
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  setFont(qtFont(d.font));
  setPalette(buttonPalette(palette(), d));
  setToolButtonStyle(Qt::ToolButtonTextOnly);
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

QRect ButtonWidget::contentRect() const { return controlRect(control_); }

void ButtonWidget::paintEvent(QPaintEvent*) {
  if (windowZoom(*this).active()) return;  // the window paints it, enlarged
  QPainter p(this);
  paintContent(p, rect());
}

void ButtonWidget::paintContent(QPainter& p, const QRect&) {
  const QRect box(QPoint(), contentRect().size());
  // The style's panel alone: the style would lay out picture and caption at its own liking.
  QStyleOptionToolButton panel;
  initStyleOption(&panel);
  panel.rect = box;
  panel.text.clear();
  panel.icon = QIcon();
  style()->drawComplexControl(QStyle::CC_ToolButton, &panel, &p, this);

  const QPixmap& picture =
      control_.def().picture != PictureId::None ? picturePixmap(control_.def().picture) : QPixmap();
  const QString caption = text();
  const QFontMetrics metrics(font());
  const int lineHeight = caption.isEmpty() ? 0 : metrics.height();
  // The rows from the line's top to the caption's last row of ink (the tight box counts from the
  // baseline).
  // The text as drawn: "&&" shows (and measures) as one ampersand.
  const QString shown = QString::fromStdString(readCaptionMarker(caption.toStdString()).shown);
  const int inkRows =
      shown.trimmed().isEmpty() ? lineHeight : metrics.ascent() + metrics.tightBoundingRect(shown).bottom() + 1;
  const ButtonFace face = layOutButtonFace(box.width(), box.height(), picture.isNull() ? 0 : picture.width(),
                                           picture.isNull() ? 0 : picture.height(), lineHeight, inkRows);
  // A pressed button's face moves as the style moves it.
  QPoint shift;
  if (panel.state & (QStyle::State_Sunken | QStyle::State_On)) {
    shift = QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &panel, this),
                   style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &panel, this));
  }
  if (!picture.isNull()) p.drawPixmap(QPoint(face.pictureLeft, face.pictureTop) + shift, picture);
  if (!caption.isEmpty()) {
    const QRect line(kButtonBorder, face.captionTop, box.width() - 2 * kButtonBorder, lineHeight);
    p.setFont(font());
    style()->drawItemText(&p, line.translated(shift), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                          isEnabled(), caption, QPalette::ButtonText);
  }
}

}  // namespace zelmora
