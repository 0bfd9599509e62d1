#pragma once
// The screens as windows on the page's desktop: their places (stored, or centred), their
// stacking, their frames and captions, what is drawn in them, and which control a click hits.
#include <map>
#include <string>
#include <vector>

#include "front/common/focus_ring.h"
#include "front/common/window_fit.h"

namespace zelmora {

class Form;
class Control;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

class WindowStack {
 public:
  // The desktop in pixels: what the page shows where it fits the viewport; otherwise the page
  // shows the window in front alone (front/common/window_fit.h).
  static constexpr int kWidth = 1024, kHeight = 768;
  // The window frame: border and caption bar around the client area.
  static constexpr int kBorder = 3, kCaptionBar = 20;

  // The browser's viewport as the page measured it; the next paint fits the desktop to it.
  void setViewport(const Viewport& viewport) { viewport_ = viewport; }
  // What the last paint showed, and where: clicks map back through it.
  const WindowFit& shownFit() const { return shown_; }

  void shown(Form& form);  // opened or raised: on top
  void removed(Form& form);
  // The topmost window, the one keys go to; null when none is open.
  Form* active() const;
  // The open windows, bottom first.
  const std::vector<Form*>& windows() const { return stack_; }
  // The keyboard's focus among a shown window's controls; the window paints its mark.
  FocusRing& focusRing(Form& form);

  // While paused every window shows the pause overlay over its screen.
  void setPaused(bool paused) { paused_ = paused; }
  // A short note at the top of a window until cleared (the host times it).
  void showNote(const Form& form, std::string text);
  void clearNote() { noteForm_ = nullptr; }
  bool noteShown() const { return noteForm_ != nullptr; }

  // The window's client area and its frame (the same when the window has no frame).
  Rect clientArea(const Form& form) const;
  Rect frameArea(const Form& form) const;
  // The middle of the part of the window its message boxes are centred on (the playfield on the
  // game screen), in desktop pixels.
  double messageCentreX(const Form& form) const;
  double messageCentreY(const Form& form) const;

  // The desktop fitted to the viewport, the window in front deciding where it does not fit.
  void paint();
  // The window's client area as it looks now on a sheet of its size, printed by the browser.
  void print(const Form& form) const;
  // The control a click at the desktop point lands on: windows topmost first, and in a window
  // the windowed controls over the drawn ones. Brings that window to the top.
  Control* hit(int x, int y);
  // The control under the desktop point, without raising its window.
  Control* controlAt(int x, int y) const;
  // The window whose close box is at the desktop point, if any.
  Form* closeBoxAt(int x, int y) const;

 private:
  Rect closeBox(const Form& form) const;
  void paintFocusMark(const Form& form, const Rect& client) const;
  void paintPauseOverlay(const Rect& client) const;
  void paintNote(const Rect& client) const;

  std::vector<Form*> stack_;  // bottom first
  Viewport viewport_{kWidth, kHeight, 1, false, {}};
  WindowFit shown_;
  // Refreshed as they are painted: a control hidden or disabled since loses the mark.
  mutable std::map<const Form*, FocusRing> rings_;
  bool paused_ = false;
  const Form* noteForm_ = nullptr;
  std::string note_;
};

}  // namespace zelmora
