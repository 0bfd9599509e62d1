// The browser's host: ports, the page's drawing and sounds. The page's script calls in through
// the program's exported functions and is called back (page_bridge.h) for wake-ups, frames and
// dialogs.
#include "front/browser/web_host.h"

#include <algorithm>
#include <string>

#include "front/browser/canvas.h"
#include "front/browser/page_bridge.h"
#include "front/browser/sounds.h"
#include "runtime/form.h"
#include "runtime/program.h"

namespace zelmora {

// The game clock starts at 0 with the host (the page's clock has run since the page opened).
// The browser tells a page neither its key repeat delay nor its rate.
WebHost::WebHost(std::function<std::int64_t()> nowMs, const PlayerKeys& padKeys)
    : nowMs_(std::move(nowMs)),
      originMs_(nowMs_()),
      path_(
          *this, padKeys, [this] { return (nowMs_() - originMs_) * 1'000'000; }, kUsualKeyRepeat),
      input_(path_, *this, padKeys, nowMs_) {}

void WebHost::click(int x, int y) {
  // The pause overlay covers every window: a click raises none of them while the game stands.
  if (path_.paused()) return;
  Form* closeBox = windowStack_.closeBoxAt(x, y);
  input_.click(closeBox, closeBox != nullptr ? nullptr : windowStack_.hit(x, y));
  repaint();
}

void WebHost::pointerMoved(int x, int y) {
  const Control* c = windowStack_.controlAt(x, y);
  const PictureId pointer = c != nullptr ? c->def().pointer : PictureId::None;
  if (pointer == pointer_) return;
  pointer_ = pointer;
  canvas::pointer(pointer);
}

bool WebHost::toggleFullScreen(Form&) {
  page::toggleFullScreen();
  return true;
}

void WebHost::showPaused(bool paused) {
  windowStack_.setPaused(paused);
  repaint();
}

void WebHost::stopSounds() { sounds::stopAll(); }

void WebHost::showNote(Form& form, std::string_view text) {
  windowStack_.showNote(form, std::string(text));
  repaint();
}

void WebHost::clearNote() {
  windowStack_.clearNote();
  repaint();
}

void WebHost::wakeIn(std::optional<std::int64_t> ns) {
  // Whole milliseconds, rounded up: never early.
  page::wakeIn(ns ? static_cast<double>((*ns + 999'999) / 1'000'000) : -1.0);
}

void WebHost::playSound(SoundId sound) {
  if (!path_.muted()) sounds::play(sound);
}

void WebHost::resized(const Viewport& viewport) {
  windowStack_.setViewport(viewport);
  repaint();
}

void WebHost::repaint() {
  if (paintPending_) return;
  paintPending_ = true;
  page::requestFrame();
}

void WebHost::paintNow() {
  paintPending_ = false;
  windowStack_.paint();
  // Where the front window stands on the page, for the touch controls beside it.
  const Form* front = windowStack_.active();
  const Rect frame = front != nullptr ? windowStack_.frameArea(*front) : Rect{};
  const WindowFit& fit = windowStack_.shownFit();
  page::frontWindow(fit.deviceX(frame.x), fit.deviceY(frame.y), frame.w * fit.scale, frame.h * fit.scale,
                    touchState());
}

int WebHost::touchState() const {
  const Form* form = windowStack_.active();
  if (program_ == nullptr || program_->ended() || form == nullptr || !form->pausable()) return 0;
  return kTouchGame | (form->isInPlay() ? kTouchInPlay : 0) | (path_.paused() ? kTouchPaused : 0);
}

void WebHost::messageBox(std::string_view text) {
  // The game clock stands while the box is open, and the keys held before it are let go.
  path_.boxOpened();
  paintNow();
  page::messageBox("Zelmora", text);
  path_.boxAnswered();
}

void WebHost::printForm(Form& form) {
  // The handler waits for the browser's print, the game clock standing, as for a message box.
  path_.boxOpened();
  windowStack_.print(form);
  path_.boxAnswered();
  paintNow();
}

void WebHost::formShown(Form& form) {
  windowStack_.shown(form);
  repaint();
}

void WebHost::formRaised(Form& form) {
  windowStack_.shown(form);
  repaint();
}

void WebHost::formUnloaded(Form& form) {
  windowStack_.removed(form);
  repaint();
}

void WebHost::programEnded() {
  page::wakeIn(-1);
  page::programEnded();
}

}  // namespace zelmora
