#pragma once
// The player's path into the program, written once for the desktop and the browser: what the
// window system reports (keys, pads, clicks, closes, the keyboard going and coming, a window
// minimised or hidden, the game's own message boxes opening and closing, the wake-up asked
// for) goes in; out come, in this order, the front end's own action, the pause's rules, the
// access key, the held key's repeat and the program's call at the game time it arrives. The
// pause, mute, the game clock, the held keys and the paint pacing are kept here; each front end
// turns its toolkit's events into these inputs and does what the port asks.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "front/common/front_actions.h"
#include "front/common/game_clock.h"
#include "front/common/held_keys.h"
#include "front/common/pad_rules.h"
#include "front/common/paint_pacer.h"
#include "front/common/player_path_port.h"
#include "runtime/player_keys.h"

namespace zelmora {

class Control;
class Form;
class Program;

// A key as the window system reports it.
struct PathKey {
  unsigned physicalKey = 0;   // the key's place (a scan code, or a number standing for one)
  int keyCode = 0;            // the virtual-key code the screens see; 0 for none of theirs
  std::uint32_t timeMs = 0;   // the window system's time stamp, which may wrap
  bool systemRepeat = false;  // the window system called it a repeat
  bool shift = false;
  bool alt = false;
};

class PlayerPath {
 public:
  // `monotonicNs` reads a monotonic clock in nanoseconds, which the game clock runs on;
  // `desktopRepeat` is the desktop's key repeat, which the screens that steer make quicker.
  // Held keys repeat and the mute note is timed on `keyClockNs`, the same clock unless told: a
  // tool that holds the game clock still lets keys repeat in real time.
  PlayerPath(PlayerPathPort& port, const PlayerKeys& padKeys, std::function<std::int64_t()> monotonicNs,
             RepeatTiming desktopRepeat, std::function<std::int64_t()> keyClockNs = {});
  void attach(Program& program) { program_ = &program; }
  // After the program start: the first wake-up.
  void started() { reschedule(); }

  // --- In ---------------------------------------------------------------------------------
  // A key on the screen whose window got it.
  void keyDown(Form& form, const PathKey& key);
  void keyUp(const PathKey& key);
  // A pad's state as polled, its arrival and its going (the state of one not yet seen
  // connects it).
  void padConnected(int pad);
  void padChanged(int pad, const PadState& state);
  void padDisconnected(int pad);
  // A click and a window's close box. False when dropped (paused, a handler runs, the end).
  bool click(Control& control);
  bool close(Form& form);
  // The keyboard is going elsewhere: held keys are let go (their releases go elsewhere too).
  void keyboardLeaving();
  // It went elsewhere to stay (after the front end's own grace, if it has one): a screen in play
  // pauses, unless the game's own message box has the keyboard or has not handed it back yet.
  void keyboardLost();
  // It came back to a window of the game.
  void keyboardBack();
  // A window minimised or hidden by the window system.
  void windowLeft();
  // The game's own message box (or print dialog) opened and was answered: the game clock
  // stands meanwhile; the keyboard leaving for it and coming back late pauses nothing.
  void boxOpened();
  void boxAnswered();
  // The wake-up the port was asked for.
  void wake();

  // --- The pause, mute and the program's key, as the path runs them --------------------------
  bool frontAction(Form& form, FrontAction action);
  // A key-down straight to the screen, at its moment; false when dropped.
  bool programKey(Form& form, int keyCode);
  // Only a screen that can be paused pauses; what is due by then runs first.
  bool pause(Form& form);
  void resume();
  void toggleMute(Form& form);
  bool paused() const { return paused_; }
  bool muted() const { return muted_; }
  bool boxOpen() const { return boxDepth_ > 0; }
  // Whether leaving the windows pauses a screen in play; on unless told (tools on a held clock).
  void setPauseWhenLeft(bool on) { pauseWhenLeft_ = on; }
  // The desktop's key repeat, for the screens that follow it and those that steer.
  void setDesktopRepeat(RepeatTiming timing) { desktopRepeat_ = timing; }
  // Every screen's held keys at exactly this timing, whatever the screen declares: for tests that
  // need a repeat slower or quicker than any desktop's.
  void repeatEveryScreenAt(RepeatTiming timing) { fixedRepeat_ = timing; }

  std::int64_t gameNow() const { return clock_.nowMs(); }
  // Nanoseconds from the last re-arm to the wake-up then asked for; nothing when none.
  std::optional<std::int64_t> wakeInNs() const { return wakeInNs_; }
  // True from the end of a tick whose paint waits for the next tick until that tick or input.
  bool paintHeld() const { return pacer_.held(); }

 private:
  bool acceptsInput() const;
  // Before a program call: what the windows held is painted, the program brought to the input's
  // moment. False when the input is dropped.
  bool enterInput();
  // The clock held keys repeat on and the note is timed by.
  std::int64_t keyNowMs() const { return keyNs_() / 1'000'000; }
  std::int64_t nowMs() const { return nowNs_() / 1'000'000; }
  bool accessKey(Form& form, const PathKey& key);
  // Held keys on that screen repeat as it declares: at the desktop's timing, or quicker to steer.
  void repeatAsOn(const Form& form);
  void padKeys(const std::vector<PadKeyChange>& changes);
  bool navigate(Form& form, FrontAction action);
  void pauseAfterLeaving();
  void reschedule();

  PlayerPathPort& port_;
  std::function<std::int64_t()> nowNs_;
  std::function<std::int64_t()> keyNs_;
  Program* program_ = nullptr;
  GameClock clock_;
  PaintPacer pacer_;
  HeldKeys held_;
  RepeatTiming desktopRepeat_;
  std::optional<RepeatTiming> fixedRepeat_;
  PlayerKeys playerKeys_;
  PadRules pads_;
  std::vector<int> connectedPads_;
  bool paused_ = false;
  bool muted_ = false;
  bool pauseWhenLeft_ = true;
  int boxDepth_ = 0;
  // The keyboard went to the open box; after it, the keyboard has not come back from it yet.
  bool keyboardToBox_ = false;
  bool keyboardWithBox_ = false;
  std::optional<std::int64_t> noteUntilMs_;
  std::optional<std::int64_t> wakeInNs_;
};

}  // namespace zelmora
