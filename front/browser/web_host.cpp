// The browser's host: ports, clock, keys and clicks. The page's script calls in through the
// program's exported functions and is called back for wake-ups, frames and dialogs.
#include "front/browser/web_host.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

#include "runtime/form.h"
#include "front/common/access_keys.h"
#include "front/common/focus_ring.h"
#include "front/common/input_moment.h"
#include "front/common/pause_rules.h"
#include "runtime/program.h"
#include "runtime/virtual_keys.h"
#include "front/browser/browser_keys.h"
#include "front/browser/canvas.h"
#include "front/browser/key_codes.h"
#include "front/browser/sounds.h"

EM_JS(void, zelmora_js_wake_in, (double ms), { Module.zelmoraPage.wakeIn(ms); });
EM_JS(void, zelmora_js_cancel_wake, (), { Module.zelmoraPage.wakeIn(-1); });
EM_JS(void, zelmora_js_request_frame, (), { Module.zelmoraPage.requestFrame(); });
EM_JS(void, zelmora_js_program_ended, (), { Module.zelmoraPage.programEnded(); });
EM_JS(void, zelmora_js_toggle_full_screen, (), { Module.zelmoraPage.toggleFullScreen(); });
// Suspends the program (Asyncify) until the dialog's OK.
EM_ASYNC_JS(void, zelmora_js_message_box, (const char* caption, const char* text),
            { await Module.zelmoraPage.messageBox(UTF8ToString(caption), UTF8ToString(text)); });

namespace zelmora {

// The browser tells a page neither its key repeat delay nor its rate.
WebHost::WebHost(std::function<std::int64_t()> nowMs, const PlayerKeys& padKeys)
    : nowMs_(std::move(nowMs)), held_(kUsualKeyRepeat), playerKeys_(padKeys), pads_(padKeys), originMs_(nowMs_()) {}

// The game clock starts at 0 with the host (the page's clock has run since the page opened) and
// stands while a message box is open and while the game is paused.
std::int64_t WebHost::gameNow() const {
  const std::int64_t now = nowMs_();
  return now - originMs_ - pausedMs_ - (paused_ ? now - pauseStartedMs_ : 0);
}

unsigned WebHost::physicalKey(std::string_view code) const {
  // Keys by their place: the code's text, hashed to a number the held-key rules compare.
  unsigned h = 2166136261u;
  for (char c : code) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

void WebHost::keyDown(std::string_view code, std::string_view key, bool browserRepeat, bool shift, bool alt) {
  // The held-key rules make the repeats, each key on its own; the browser's are not needed.
  if (browserRepeat || program_ == nullptr || program_->ended()) return;
  const int vk = browserKeyCode(code, key);
  if (vk == 0) return;
  // The key acts at its moment, after the ticks due before it.
  if (!bringToInputMoment(*program_, gameNow())) return;
  Form* form = windowStack_.active();
  if (form == nullptr) return;
  // The front end's own keys first; what they leave undone reaches the screen.
  if (const std::optional<FrontAction> action = zelmora::frontAction(vk, KeyModifiers{shift, alt});
      action && frontAction(*form, *action)) {
    repaint();
    schedule();
    return;
  }
  if (paused_) return;
  const std::int64_t now = nowMs_();
  if (alt && vk != vk::kAlt && vk < 128) {
    if (Control* button = accessKeyButton(*form, static_cast<char>(vk))) {
      // Once per press: a held access key clicks once and never repeats.
      if (held_.press({physicalKey(code), vk, static_cast<std::uint32_t>(now)}, now, false)) program_->click(*button);
      repaint();
      schedule();
      return;
    }
  }
  if (held_.press({physicalKey(code), vk, static_cast<std::uint32_t>(now)}, now)) program_->keyDown(*form, vk);
  schedule();
}

bool WebHost::browserKeeps(std::string_view code, std::string_view key, bool ctrl, bool meta, bool shift,
                           bool alt) const {
  return browserKeepsKey(browserKeyCode(code, key), BrowserModifiers{ctrl, meta, shift, alt}, playerKeys_);
}

bool WebHost::frontAction(Form& form, FrontAction action) {
  const FrontActionCalls calls{
      [this] { resume(); },
      [this, &form](FrontAction a) { return navigateByKey(form, a); },
      [this, &form] { return pause(form); },
      [] { zelmora_js_toggle_full_screen(); return true; },
      [this, &form] { toggleMute(form); },
  };
  return runFrontAction(calls, paused_, action);
}

// The focus rules decide; the host clicks and closes exactly as the mouse would.
bool WebHost::navigateByKey(Form& form, FrontAction action) {
  const Navigation n = navigate(windowStack_.focusRing(form), action);
  switch (n.kind) {
    case Navigation::Kind::None: return false;
    case Navigation::Kind::FocusMoved: repaint(); return true;
    case Navigation::Kind::Click: program_->click(*n.control); return true;
    case Navigation::Kind::Close: program_->close(form); return true;
  }
  return false;
}

bool WebHost::pause(Form& form) {
  if (!form.pausable() || paused_ || program_->busy()) return false;
  // What is due by now runs first: the pause falls between two ticks.
  program_->advanceTo(gameNow(), CatchUp::OneLateTick);
  if (program_->ended()) return false;
  paused_ = true;
  pauseStartedMs_ = nowMs_();
  // The keys held now are let go: nothing repeats while the game stands.
  held_.releaseAll();
  sounds::stopAll();
  windowStack_.setPaused(true);
  repaint();
  schedule();
  return true;
}

void WebHost::resume() {
  if (!paused_) return;
  pausedMs_ += nowMs_() - pauseStartedMs_;
  paused_ = false;
  windowStack_.setPaused(false);
  repaint();
  schedule();
}

void WebHost::toggleMute(Form& form) {
  muted_ = !muted_;
  if (muted_) sounds::stopAll();
  windowStack_.showNote(form, std::string(muteNote(muted_)));
  noteUntilMs_ = nowMs_() + kMuteNoteMs;
  repaint();
  schedule();
}

void WebHost::keyUp(std::string_view code, std::string_view key) {
  const int vk = browserKeyCode(code, key);
  held_.release({physicalKey(code), vk, static_cast<std::uint32_t>(nowMs_())});
  schedule();
}

void WebHost::focusLost() {
  held_.releaseAll();
  if (program_ != nullptr && !program_->ended()) {
    const std::vector<Form*> windows = windowStack_.windows();  // pausing runs what is due first
    for (Form* form : windows) {
      if (form->isInPlay()) {
        pause(*form);
        break;
      }
    }
  }
  schedule();
}

void WebHost::click(int x, int y) {
  // The pause overlay covers every window: no click reaches a screen while the game stands.
  if (program_ == nullptr || paused_ || !bringToInputMoment(*program_, gameNow())) return;
  if (Form* form = windowStack_.closeBoxAt(x, y)) {
    program_->close(*form);
  } else if (Control* c = windowStack_.hit(x, y)) {
    program_->click(*c);
  }
  repaint();
  schedule();
}

void WebHost::pointerMoved(int x, int y) {
  const Control* c = windowStack_.controlAt(x, y);
  const PictureId pointer = c != nullptr ? c->def().pointer : PictureId::None;
  if (pointer == pointer_) return;
  pointer_ = pointer;
  canvas::pointer(pointer);
}

void WebHost::padChanged(int pad, const PadState& state) {
  if (std::find(connectedPads_.begin(), connectedPads_.end(), pad) == connectedPads_.end()) {
    connectedPads_.push_back(pad);
    padKeys(pads_.connected(pad));
  }
  padKeys(pads_.changed(pad, state));
}

void WebHost::padDisconnected(int pad) {
  const auto it = std::find(connectedPads_.begin(), connectedPads_.end(), pad);
  if (it == connectedPads_.end()) return;
  connectedPads_.erase(it);
  padKeys(pads_.disconnected(pad));
}

// A pad's keys are held and repeated beside the keyboard's, as another device's.
void WebHost::padKeys(const std::vector<PadKeyChange>& changes) {
  for (const PadKeyChange& c : changes) {
    if (c.down) {
      const bool fresh = held_.press({c.physicalKey, c.keyCode, 0x80000000u, false, true}, nowMs_());
      if (fresh && program_ != nullptr && !paused_ && bringToInputMoment(*program_, gameNow())) {
        if (Form* form = windowStack_.active()) program_->keyDown(*form, c.keyCode);
      }
    } else {
      held_.release({c.physicalKey, c.keyCode, 0, false, true});
    }
  }
  schedule();
}

void WebHost::playSound(SoundId sound) {
  if (!muted_) sounds::play(sound);
}

void WebHost::runDue() {
  if (program_ == nullptr || program_->ended() || program_->busy() || paused_) return;
  program_->advanceTo(gameNow(), CatchUp::OneLateTick);
  for (const HeldKeys::Due& d : held_.takeDue(nowMs_())) {
    if (program_->ended()) break;
    if (!held_.held(d.physicalKey)) continue;
    if (Form* form = windowStack_.active()) program_->keyDown(*form, d.keyCode);
  }
}

void WebHost::wake() {
  runDue();
  if (noteUntilMs_ && nowMs_() >= *noteUntilMs_) {
    noteUntilMs_.reset();
    windowStack_.clearNote();
    repaint();
  }
  schedule();
}

void WebHost::schedule() {
  if (program_ == nullptr || program_->ended()) {
    zelmora_js_cancel_wake();
    return;
  }
  const std::int64_t now = nowMs_();
  std::optional<std::int64_t> next;
  const auto sooner = [&next](std::int64_t ms) { next = std::min(next.value_or(ms), ms); };
  // While paused nothing of the game is due; only a note still shown wakes the page once more.
  if (!paused_) {
    if (const auto tick = program_->nextDue()) sooner(*tick - gameNow());
    if (const auto key = held_.nextDueMs()) sooner(*key - now);
  }
  if (noteUntilMs_) sooner(*noteUntilMs_ - now);
  // Nothing due: no wake-ups at all while the screen stands still.
  if (next) {
    zelmora_js_wake_in(static_cast<double>(std::max<std::int64_t>(0, *next)));
  } else {
    zelmora_js_cancel_wake();
  }
}

void WebHost::resized(const Viewport& viewport) {
  windowStack_.setViewport(viewport);
  repaint();
}

void WebHost::repaint() {
  if (paintPending_) return;
  paintPending_ = true;
  zelmora_js_request_frame();
}

void WebHost::paintNow() {
  paintPending_ = false;
  windowStack_.paint();
}

void WebHost::messageBox(std::string_view text) {
  // The game clock stands while the box is open, and the keys held before it are let go.
  held_.releaseAll();
  paintNow();
  const std::int64_t opened = nowMs_();
  zelmora_js_message_box("Zelmora", std::string(text).c_str());
  pausedMs_ += nowMs_() - opened;
}

void WebHost::printForm(Form& form) {
  // The handler waits for the browser's print, the game clock standing, as for a message box.
  held_.releaseAll();
  const std::int64_t opened = nowMs_();
  windowStack_.print(form);
  pausedMs_ += nowMs_() - opened;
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
  zelmora_js_cancel_wake();
  zelmora_js_program_ended();
}

}  // namespace zelmora
