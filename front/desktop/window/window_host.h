#pragma once
// What a window needs of the host that made it: clicks, keys and closes go to the program, and
// the window tells when it painted and asks whether repaints wait. The host sits above the
// windows; they know it only through this.
#include "front/common/front_actions.h"

namespace zelmora {

class Control;
class Form;

class WindowHost {
 public:
  // Dropped (false) while a handler runs or after the program's end.
  virtual bool click(Control& control) = 0;
  virtual bool keyDown(Form& form, int keyCode) = 0;
  virtual bool close(Form& form) = 0;
  // A key that asks the front end itself for something (focus, help, pause, full screen, mute).
  // False when the action does nothing there and then: the key then goes on to the screen.
  virtual bool frontAction(Form& form, FrontAction action) = 0;
  // The player left the window: minimised, hidden, or the keyboard went elsewhere.
  virtual void windowLeft(Form&) {}
  // A window was painted.
  virtual void windowPainted() = 0;
  // True while the windows hold their repaints for a tick due within the display frame.
  virtual bool paintHeld() const = 0;

 protected:
  ~WindowHost() = default;
};

}  // namespace zelmora
