#pragma once
// Ports through which the forms runtime reaches the outside: the front end (real windows, or
// the scripted driver's log), message boxes, sound and printing. Every call comes from the one
// event thread.
#include <string_view>

#include "assets/picture_id.h"

namespace zelmora {

class Form;
class Control;

class Host {
 public:
  virtual ~Host() = default;

  // Modal: returns when the player has pressed OK. The game clock stands still meanwhile.
  virtual void messageBox(std::string_view text) = 0;
  // Returns at once; the sound plays on. A second play restarts it.
  virtual void playSound(SoundId sound) = 0;
  // Prints the form's client area as it looks now; returns when done.
  virtual void printForm(Form& form) = 0;

  // Life of the screens, for the front end to open and close windows.
  virtual void formLoading(Form&) {}  // before Form_Load runs
  virtual void formShown(Form&) {}
  virtual void formRaised(Form&) {}  // shown again while shown: brought to the front
  virtual void formUnloaded(Form&) {}
  virtual void programEnded() {}

  // A visible property of a control or of the window changed (place, size, visibility,
  // caption, text, enabled flag). Timers report nothing.
  virtual void controlChanged(Control&) {}
  virtual void windowChanged(Form&) {}
};

}  // namespace zelmora
