#pragma once
// A screen's button as a Qt tool button: the program's font, colours, picture and caption, and
// a click sent to the program. The window presses access keys; the button takes no keys.
#include <QToolButton>

#include "runtime/control.h"
#include "front/desktop/window/zoom.h"

namespace zelmora {

class WindowHost;

class ButtonWidget final : public QToolButton, public ContentPainter {
 public:
  ButtonWidget(WindowHost& host, Control& c, QWidget* parent);

  // Caption and enabled state as the program has them now.
  void sync();

  QRect contentRect() const override;
  // The raised or pressed panel, then the picture at its own size and the caption beneath it.
  void paintContent(QPainter& painter, const QRect& dirty) override;
  bool opaqueContent() const override { return false; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Control& control_;
};

}  // namespace zelmora
