// A pad's Start and Back on the open message box, as the keyboard's Enter and Esc.
#include "front/desktop/window/key_navigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace zelmora {

bool padActionOnMessageBox(FrontAction action) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || (action != FrontAction::Activate && action != FrontAction::Back)) return false;
  const int key = action == FrontAction::Activate ? Qt::Key_Return : Qt::Key_Escape;
  // As the keyboard's key would: the box answers on the press.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &press);
  QCoreApplication::sendEvent(box, &release);
  return true;
}

}  // namespace zelmora
