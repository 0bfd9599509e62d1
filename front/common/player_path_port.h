#pragma once
// What the player's path needs of the front end it runs in: where the keyboard is, the focus
// mark, the pause overlay and the note, the sounds, full screen, an open message box, and the
// one timer the path wakes by. Each front end gives these its own way.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "front/common/front_actions.h"

namespace zelmora {

class Form;
class FocusRing;

class PlayerPathPort {
 public:
  // The screen whose window has the keyboard now; null when none has.
  virtual Form* keyboardForm() = 0;
  // The screens shown now, in any order.
  virtual std::vector<Form*> shownForms() = 0;
  // The keyboard's focus among the screen's controls, as its window keeps it; null for a screen
  // without a window.
  virtual FocusRing* focusRing(Form& form) = 0;
  // The focus moved on that screen: its mark is drawn anew.
  virtual void focusMoved(Form& form) = 0;
  // False when the window cannot change now.
  virtual bool toggleFullScreen(Form& form) = 0;
  // The pause overlay over every window, or gone again.
  virtual void showPaused(bool paused) = 0;
  virtual void stopSounds() = 0;
  // The mute note at the top of the screen's window, until clearNote().
  virtual void showNote(Form& form, std::string_view text) = 0;
  virtual void clearNote() = 0;
  // Answers the game's open message box as Enter (Activate) or Esc (Back) would.
  virtual void answerBox(FrontAction action) = 0;
  // Arms the timer to call PlayerPath::wake() in that many nanoseconds; nothing: no wake-up.
  virtual void wakeIn(std::optional<std::int64_t> ns) = 0;
  // Paints what the windows held back for a tick due within the frame: before this returns
  // (`now`), or at the next turn of the event loop.
  virtual void releasePaint(bool now) = 0;

 protected:
  ~PlayerPathPort() = default;
};

}  // namespace zelmora
