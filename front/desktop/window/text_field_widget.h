#pragma once
// A text field of a screen as a widget of its own: painted as the program's text, clicked like
// a picture, never focused (the window takes the keys).
#include <QWidget>

#include "runtime/control.h"
#include "front/desktop/window/zoom.h"

namespace zelmora {

class WindowHost;

class TextFieldWidget final : public QWidget, public ContentPainter {
 public:
  TextFieldWidget(WindowHost& host, Control& c, QWidget* parent);

  QRect contentRect() const override;
  void paintContent(QPainter& painter, const QRect& dirty) override;
  bool opaqueContent() const override { return true; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  WindowHost& host_;
  Control& control_;
};

}  // namespace zelmora
