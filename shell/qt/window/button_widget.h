#pragma once
// A screen's button as a Qt tool button: the program's font, colours, picture and caption, and
// a click sent to the program. The window presses access keys; the button takes no keys.
#include <QToolButton>

#include "shell/control.h"

namespace zelmora {

class WindowHost;

class ButtonWidget final : public QToolButton {
 public:
  ButtonWidget(WindowHost& host, Control& c, QWidget* parent);

  // Caption and enabled state as the program has them now.
  void sync();

 private:
  Control& control_;
};

}  // namespace zelmora
