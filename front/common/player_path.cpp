// The player's path: each input through the same steps in the same order, on both front ends.
#include "front/common/player_path.h"

#include <algorithm>

#include "front/common/access_keys.h"
#include "front/common/focus_ring.h"
#include "front/common/input_moment.h"
#include "front/common/pause_rules.h"
#include "front/common/steering_repeat.h"
#include "runtime/form.h"
#include "runtime/program.h"
#include "runtime/virtual_keys.h"

namespace zelmora {

namespace {

HeldKeys::KeyEvent heldKey(const PathKey& k) { return {k.physicalKey, k.keyCode, k.timeMs, k.systemRepeat}; }

// Other devices have no time stamp of the window system: their release and next press lie far
// apart on it, so they are never taken for the X server's repeat pair.
HeldKeys::KeyEvent padKey(const PadKeyChange& c, bool down) {
  return {c.physicalKey, c.keyCode, down ? 0x80000000u : 0u, false, true};
}

}  // namespace

PlayerPath::PlayerPath(PlayerPathPort& port, const PlayerKeys& padKeys, std::function<std::int64_t()> monotonicNs,
                       RepeatTiming desktopRepeat, std::function<std::int64_t()> keyClockNs)
    : port_(port),
      nowNs_(std::move(monotonicNs)),
      keyNs_(keyClockNs ? std::move(keyClockNs) : nowNs_),
      clock_(nowNs_),
      held_(desktopRepeat),
      desktopRepeat_(desktopRepeat),
      playerKeys_(padKeys),
      pads_(padKeys) {}

// --- Keys ---------------------------------------------------------------------------------------

void PlayerPath::keyDown(Form& form, const PathKey& key) {
  if (key.keyCode == 0 || program_ == nullptr || program_->ended()) return;
  if (!key.systemRepeat) {
    // A key pressed in a window: whatever box had the keyboard has handed it back.
    if (!boxOpen()) keyboardWithBox_ = false;
    // The front end's own keys, once per press; what they leave undone reaches the screen.
    if (const std::optional<FrontAction> action = zelmora::frontAction(key.keyCode, KeyModifiers{key.shift, key.alt});
        action && frontAction(form, *action)) {
      return;
    }
  }
  // Every other key is dropped while the game stands.
  if (paused_) return;
  repeatAsOn(form);
  if (accessKey(form, key)) return;
  // The window system's own repeats are not passed on: held keys repeat on their own schedules.
  if (held_.press(heldKey(key), keyNowMs())) programKey(form, key.keyCode);
  reschedule();
}

void PlayerPath::repeatAsOn(const Form& form) {
  held_.setTiming(fixedRepeat_ ? *fixedRepeat_ : repeatTimingFor(form.def().window.keyRepeat, desktopRepeat_));
}

bool PlayerPath::accessKey(Form& form, const PathKey& key) {
  if (!key.alt || key.keyCode == vk::kAlt || key.keyCode >= 128) return false;
  if (accessKeyButton(form, static_cast<char>(key.keyCode)) == nullptr) return false;
  // Once per press: a held access key is known as held but never repeats.
  if (held_.press(heldKey(key), keyNowMs(), false)) {
    // Looked up again: the press is the moment it counts.
    if (Control* button = accessKeyButton(form, static_cast<char>(key.keyCode))) click(*button);
  }
  reschedule();
  return true;
}

void PlayerPath::keyUp(const PathKey& key) {
  // The toolkit recognised the release as half of a repeat: the key is still down.
  if (key.systemRepeat) return;
  held_.release(heldKey(key));
  reschedule();
}

// --- Pads ---------------------------------------------------------------------------------------

void PlayerPath::padConnected(int pad) {
  if (std::find(connectedPads_.begin(), connectedPads_.end(), pad) != connectedPads_.end()) return;
  connectedPads_.push_back(pad);
  padKeys(pads_.connected(pad));
}

void PlayerPath::padChanged(int pad, const PadState& state) {
  padConnected(pad);
  std::vector<FrontAction> actions;
  const std::vector<PadKeyChange> changes = pads_.changed(pad, state, actions);
  if (boxOpen()) {
    // The box has the keyboard: a player's fire button and Start answer it as Enter, Back as
    // Esc. Nothing else reaches the game meanwhile.
    const bool fire = std::any_of(changes.begin(), changes.end(), [this](const PadKeyChange& c) {
      return c.down && std::any_of(playerKeys_.begin(), playerKeys_.end(),
                                   [&c](const PlayerKeySet& k) { return k.fire == c.keyCode; });
    });
    if (fire) {
      port_.answerBox(FrontAction::Activate);
      return;
    }
    for (const FrontAction a : actions) {
      if (a == FrontAction::Activate || a == FrontAction::Back) {
        port_.answerBox(a);
        return;
      }
    }
    return;
  }
  padKeys(changes);
  // Start, Back and the d-pad's up and down as the keyboard's Enter, Esc, Tab and Shift+Tab.
  for (const FrontAction a : actions) {
    Form* form = port_.keyboardForm();
    if (form == nullptr || program_ == nullptr || program_->ended()) break;
    frontAction(*form, a);
  }
}

void PlayerPath::padDisconnected(int pad) {
  const auto it = std::find(connectedPads_.begin(), connectedPads_.end(), pad);
  if (it == connectedPads_.end()) return;
  connectedPads_.erase(it);
  padKeys(pads_.disconnected(pad));
}

// A pad's keys go where the keyboard's would, held and repeated beside them as another device's.
void PlayerPath::padKeys(const std::vector<PadKeyChange>& changes) {
  for (const PadKeyChange& c : changes) {
    if (!c.down) {
      held_.release(padKey(c, false));
      continue;
    }
    Form* form = port_.keyboardForm();
    if (form == nullptr || paused_) continue;
    repeatAsOn(*form);
    if (held_.press(padKey(c, true), keyNowMs())) programKey(*form, c.keyCode);
  }
  reschedule();
}

// --- Clicks, closes and the program's calls ------------------------------------------------------

bool PlayerPath::acceptsInput() const {
  return program_ != nullptr && !paused_ && !program_->busy() && !program_->ended();
}

bool PlayerPath::enterInput() {
  if (!acceptsInput()) return false;
  if (pacer_.release()) port_.releasePaint(false);
  return bringToInputMoment(*program_, gameNow());
}

bool PlayerPath::programKey(Form& form, int keyCode) {
  if (!enterInput()) return false;
  program_->keyDown(form, keyCode);
  reschedule();
  return true;
}

bool PlayerPath::click(Control& control) {
  // The pause overlay covers every window: no click reaches a screen while the game stands.
  if (!enterInput()) return false;
  const bool delivered = program_->click(control);
  reschedule();
  return delivered;
}

bool PlayerPath::close(Form& form) {
  if (!enterInput()) return false;
  program_->close(form);
  reschedule();
  return true;
}

// --- Front-end actions, the pause and mute ---------------------------------------------------------

bool PlayerPath::frontAction(Form& form, FrontAction action) {
  const FrontActionCalls calls{
      [this] { resume(); },
      [this, &form](FrontAction a) { return navigate(form, a); },
      [this, &form] { return pause(form); },
      [this, &form] { return port_.toggleFullScreen(form); },
      [this, &form] { toggleMute(form); },
  };
  const bool taken = runFrontAction(calls, paused_, action);
  reschedule();
  return taken;
}

// The focus rules decide; the path clicks and closes exactly as the mouse would.
bool PlayerPath::navigate(Form& form, FrontAction action) {
  FocusRing* ring = port_.focusRing(form);
  if (ring == nullptr) return false;
  const Navigation n = zelmora::navigate(*ring, action);
  switch (n.kind) {
    case Navigation::Kind::None: return false;
    case Navigation::Kind::FocusMoved: port_.focusMoved(form); return true;
    // The window may be gone once these return (the click or close unloaded its screen).
    case Navigation::Kind::Click: click(*n.control); return true;
    case Navigation::Kind::Close: close(form); return true;
  }
  return false;
}

bool PlayerPath::pause(Form& form) {
  if (!form.pausable() || paused_ || !acceptsInput()) return false;
  // What is due by now runs first: the pause falls between two ticks.
  if (pacer_.release()) port_.releasePaint(false);
  program_->advanceTo(std::max(gameNow(), program_->now()), CatchUp::OneLateTick);
  if (program_->ended()) return false;
  paused_ = true;
  clock_.pause();
  // The keys held now are let go: nothing repeats while the game stands.
  held_.releaseAll();
  port_.stopSounds();
  port_.showPaused(true);
  reschedule();
  return true;
}

void PlayerPath::resume() {
  if (!paused_) return;
  paused_ = false;
  port_.showPaused(false);
  clock_.resume();
  reschedule();
}

void PlayerPath::toggleMute(Form& form) {
  muted_ = !muted_;
  if (muted_) port_.stopSounds();
  port_.showNote(form, muteNote(muted_));
  noteUntilMs_ = keyNowMs() + kMuteNoteMs;
  reschedule();
}

// --- The player going elsewhere, and the game's own boxes --------------------------------------------

void PlayerPath::keyboardLeaving() {
  // The releases go elsewhere now.
  held_.releaseAll();
  if (boxOpen()) keyboardToBox_ = true;
  reschedule();
}

void PlayerPath::keyboardLost() {
  held_.releaseAll();
  if (boxOpen()) keyboardToBox_ = true;
  // The game's own box took the keyboard, or has not handed it back yet: the player is still here.
  if (!boxOpen() && !keyboardWithBox_) pauseAfterLeaving();
  reschedule();
}

void PlayerPath::keyboardBack() {
  keyboardWithBox_ = false;
  if (!boxOpen()) keyboardToBox_ = false;
}

void PlayerPath::windowLeft() {
  held_.releaseAll();
  pauseAfterLeaving();
  reschedule();
}

void PlayerPath::pauseAfterLeaving() {
  if (!pauseWhenLeft_ || program_ == nullptr || program_->ended()) return;
  // Pausing runs what is due first, which may change what is shown.
  const std::vector<Form*> shown = port_.shownForms();
  for (Form* form : shown) {
    if (form->isInPlay()) {
      pause(*form);
      return;
    }
  }
}

void PlayerPath::boxOpened() {
  // The screen shows what led to the box before the box waits.
  if (pacer_.release()) port_.releasePaint(false);
  held_.releaseAll();
  clock_.pause();
  ++boxDepth_;
}

void PlayerPath::boxAnswered() {
  if (boxDepth_ == 0) return;
  --boxDepth_;
  clock_.resume();
  if (boxDepth_ > 0) return;
  // The keyboard went to the box: until it is back, its going is the box's, not the player's.
  keyboardWithBox_ = keyboardToBox_;
  keyboardToBox_ = false;
}

// --- The one wake-up -----------------------------------------------------------------------------

void PlayerPath::wake() {
  // Fired inside a message box's loop: the handler that opened it re-arms when it returns.
  if (program_ != nullptr && program_->busy()) return;
  if (acceptsInput()) {
    program_->advanceTo(std::max(gameNow(), program_->now()), CatchUp::OneLateTick);
    for (const HeldKeys::Due& d : held_.takeDue(keyNowMs())) {
      if (program_->ended()) break;
      // A key-down handler may open a window that takes the keyboard and so releases every key.
      if (!held_.held(d.physicalKey)) continue;
      if (Form* form = port_.keyboardForm()) programKey(*form, d.keyCode);
    }
  }
  if (noteUntilMs_ && keyNowMs() >= *noteUntilMs_) {
    noteUntilMs_.reset();
    port_.clearNote();
  }
  reschedule();
  // The tick is done: what it ends the hold of is painted now, in the same wake-up.
  if (!pacer_.holdAfterTick(nowNs_(), wakeInNs_) && pacer_.release()) port_.releasePaint(true);
}

void PlayerPath::reschedule() {
  if (program_ == nullptr || program_->ended()) {
    wakeInNs_.reset();
    port_.wakeIn(std::nullopt);
    return;
  }
  std::optional<std::int64_t> next;
  const auto sooner = [&next](std::int64_t ns) { next = std::min(next.value_or(ns), std::max<std::int64_t>(0, ns)); };
  // While paused nothing of the game is due; only a note still shown wakes once more.
  if (!paused_) {
    if (const auto tick = program_->nextDue()) sooner(clock_.nsUntil(*tick));
    // The instant the repeat's millisecond begins: never early.
    if (const auto key = held_.nextDueMs()) sooner(*key * 1'000'000 - keyNs_());
  }
  if (noteUntilMs_) sooner(*noteUntilMs_ * 1'000'000 - keyNs_());
  wakeInNs_ = next;
  port_.wakeIn(next);
}

}  // namespace zelmora
