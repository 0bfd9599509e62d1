// Navigation on a window: the toolkit-free focus rules decide, the host clicks and closes.
#include "front/desktop/window/key_navigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "front/common/focus_ring.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/window_host.h"

namespace zelmora {

bool navigateByKey(WindowHost& host, FormWindow& window, FrontAction action) {
  const Navigation n = navigate(window.focusRing(), action);
  switch (n.kind) {
    case Navigation::Kind::None: return false;
    case Navigation::Kind::FocusMoved: window.focusMoved(); return true;
    // The window may be gone once these return (the click or close unloaded its screen).
    case Navigation::Kind::Click: host.click(*n.control); return true;
    case Navigation::Kind::Close: host.close(window.form()); return true;
  }
  return false;
}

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
