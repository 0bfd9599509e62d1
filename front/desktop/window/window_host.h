#pragma once
// What a window needs of the host that made it: the player's keys, clicks, closes and comings
// and goings go to the player's path, and the window tells when it painted and asks whether
// repaints wait. The host sits above the windows; they know it only through this.
#include "front/common/player_path.h"

namespace zelmora {

class Control;
class Form;

class WindowHost {
 public:
  // Dropped (false) while paused, while a handler runs or after the program's end.
  virtual bool click(Control& control) = 0;
  virtual bool close(Form& form) = 0;
  // A key as the window system reported it to the screen's window.
  virtual void keyPressed(Form& form, const PathKey& key) = 0;
  virtual void keyReleased(const PathKey& key) = 0;
  // The keyboard is leaving the window (held keys let go); it stayed away past the window's
  // grace; it came back.
  virtual void keyboardLeaving() = 0;
  virtual void keyboardLost() = 0;
  virtual void keyboardBack() = 0;
  // The window system minimised or hid the window.
  virtual void windowLeft(Form& form) = 0;
  // A window was painted.
  virtual void windowPainted() = 0;
  // True while the windows hold their repaints for a tick due within the display frame.
  virtual bool paintHeld() const = 0;

 protected:
  ~WindowHost() = default;
};

}  // namespace zelmora
