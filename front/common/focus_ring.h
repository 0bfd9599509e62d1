#pragma once
// The keyboard's and the pads' way to every clickable control of a screen: a focus that Tab and
// Shift+Tab move among the controls a click would reach now, in reading order, and what Enter,
// Esc, F1, 1 and 2 press there. Plain C++ on the forms runtime, for the desktop and the browser.
// Nothing here runs a handler: it says which control to click, and the front end clicks it as
// the mouse would.
#include <cstdint>
#include <vector>

#include "runtime/control.h"
#include "runtime/form.h"
#include "front/common/front_actions.h"

namespace zelmora {

// How far outside its control the focus mark lies, in pixels: neither a picture's edge nor a
// button's frame hides it.
inline constexpr int kFocusMarkOutset = 2;

// Whether a click on the control would run a handler now: one is bound, the control is shown
// with every frame around it, and a button is enabled.
bool clickReaches(const Control& c);

// The controls a click would reach now, in reading order: top, then left, within the window.
std::vector<Control*> focusOrder(const Form& form);

class FocusRing {
 public:
  explicit FocusRing(Form& form) : form_(&form) {}

  Form& form() const { return *form_; }
  // The control with the focus, or nullptr. Never one that a click no longer reaches, once
  // refresh() has run after the change.
  Control* focused() const { return focused_; }
  // After any change on the screen: drops the focus when a click no longer reaches its
  // control (hidden, disabled). Returns whether it dropped.
  bool refresh();
  // Moves the focus to the next (previous) control in reading order, wrapping round; with no
  // focus, to the first (last). Returns the control focused now; nullptr when there is none.
  Control* next() { return step(+1); }
  Control* previous() { return step(-1); }
  void clear() { focused_ = nullptr; }

  // What Enter presses: the focused control, else the first of the screen's defaults that a
  // click reaches now; nullptr when there is nothing to press.
  Control* activationTarget() const;

 private:
  Control* step(int direction);

  Form* form_;
  Control* focused_ = nullptr;
};

// What a navigation key asks of the front end on a screen.
struct Navigation {
  enum class Kind : std::uint8_t {
    None,        // nothing to do there and then: the key goes on to the screen
    Click,       // click `control`, as the mouse would
    Close,       // ask the window to close, as its close box would
    FocusMoved,  // the focus moved to `control`: show the mark there
  };
  Kind kind = Kind::None;
  Control* control = nullptr;
};

// Works out a navigation key (Activate, FocusNext, FocusPrevious, Back, Help, OnePlayer,
// TwoPlayers) on the ring's screen from the roles its table declares; moves the focus for Tab.
// Any other action is none of the focus's business.
Navigation navigate(FocusRing& ring, FrontAction action);

}  // namespace zelmora
