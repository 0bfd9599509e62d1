#pragma once
// A text field of a screen as a widget of its own: painted as the program's text, clicked like
// a picture, never focused (the window takes the keys).
#include <QWidget>

#include "shell/control.h"

namespace zelmora {

class WindowHost;

class TextFieldWidget final : public QWidget {
 public:
  TextFieldWidget(WindowHost& host, Control& c, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  WindowHost& host_;
  Control& control_;
};

}  // namespace zelmora
