#pragma once
// The navigation keys and pad buttons on a window: Enter, Tab, Shift+Tab, Esc, F1, 1 and 2.
#include "front/common/front_actions.h"

namespace zelmora {

class FormWindow;
class WindowHost;

// Does what the action asks on the window's screen: moves the focus and its mark, or presses a
// control through the host exactly as a mouse click would, or asks the window to close as its
// close box would. False when the action does nothing there and then.
bool navigateByKey(WindowHost& host, FormWindow& window, FrontAction action);

// A pad's Start and Back on an open message box: Enter and Esc, which answer it. False when no
// box is open or the action is another.
bool padActionOnMessageBox(FrontAction action);

}  // namespace zelmora
