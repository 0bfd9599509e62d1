#pragma once
// The real windows: the Host port on Qt widgets, and the game clock that drives the program's
// timers. Game time is monotonic time minus the time message boxes were open.
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "runtime/host.h"
#include "runtime/program.h"
#include "front/common/game_clock.h"
#include "front/common/paint_pacer.h"
#include "front/desktop/input/gamepads.h"
#include "front/desktop/platform/wake_timer.h"
#include "front/desktop/sound/sound_player.h"
#include "front/desktop/window/window_host.h"

namespace zelmora {

class FormWindow;
class MessageBox;

class QtHost final : public Host, public WindowHost {
 public:
  // `padKeys`: the players' keys, which the gamepads press. `monotonicMs` reads a monotonic
  // clock in milliseconds (default: CLOCK_MONOTONIC, counted from now in nanoseconds and floored
  // to milliseconds).
  explicit QtHost(const PlayerKeys& padKeys, std::function<std::int64_t()> monotonicMs = {});
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  void attach(Program& program) { program_ = &program; }

  void messageBox(std::string_view text) override;
  void playSound(SoundId sound) override;
  void printForm(Form& form) override;
  void formLoading(Form& form) override;
  void formShown(Form& form) override;
  void formRaised(Form& form) override;
  void formUnloaded(Form& form) override;
  void programEnded() override;
  void controlChanged(Control& c) override;
  void windowChanged(Form& form) override;

  // Input from the windows. Each first brings the program to the current game time, and
  // afterwards re-arms the timer. Dropped (false) while a handler runs or after the end.
  bool click(Control& control) override;
  bool keyDown(Form& form, int keyCode) override;
  bool close(Form& form) override;
  bool frontAction(Form& form, FrontAction action) override;
  void windowLeft(Form& form) override;

  // The pause: the game clock stands, nothing is due, the sounds stop and every window shows
  // the pause overlay and takes no input but the front end's own keys. Only a screen that can
  // be paused pauses; resuming goes on from the very game time the pause began.
  bool pause(Form& form);
  void resume();
  bool paused() const { return paused_; }
  // Whether leaving the windows (minimised, the keyboard gone elsewhere) pauses a screen in
  // play; on by default. Off only for tools that drive the game with a held clock on an
  // offscreen platform, where no window ever has the keyboard and the real-time check for it
  // would pause at a moment of the machine's load, not of the game's.
  void setPauseWhenLeft(bool on) { pauseWhenLeft_ = on; }
  // Mute: no sound for the rest of the run, until asked again; a note on `form`'s window says
  // which.
  void toggleMute(Form& form);
  bool muted() const { return muted_; }

  // After the program start: arms the timer for the first tick.
  void started() { armTimer(); }

  std::int64_t gameNow() const { return clock_.nowMs(); }
  // Milliseconds until the armed timer fires, or nothing when no timer is armed.
  std::optional<int> armedWaitMs() const;
  // True from the end of a tick whose paint waits for the next tick, due within the same
  // display frame, until that tick or any other input: the windows hold their repaints.
  bool paintHeld() const override { return pacer_.held(); }
  // A window was painted. The first paint lets the sounds held until then play.
  void windowPainted() override;
  FormWindow* window(const Form& form) const;
  Gamepads& gamepads() { return *gamepads_; }

  // For measurements: told at each timer wake-up how many milliseconds after its due moment it
  // ran. The game itself sets none.
  void setTickObserver(std::function<void(double lateMs)> observer) { tickObserver_ = std::move(observer); }
  // For the tests of painting by region: once a paint is sent, every shown window is compared
  // with itself painted whole, and `report` hears of each difference (which check, counted from
  // 1, and the rectangle holding the differing pixels). The game itself sets none.
  using PaintMismatch = std::function<void(const Form& form, long check, const QRect& differing)>;
  void checkPaints(PaintMismatch report);
  long paintChecks() const { return paintChecks_; }

 private:
  bool acceptsInput() const;
  // The window a message box belongs to: the screen that has the keyboard, else the last box's.
  QWidget* messageOwner() const;
  // A pad's key goes where the keyboard's would: to the active screen window.
  void padKey(const PadKeyChange& c);
  // A pad's navigation button goes to the active screen window's front action.
  void padAction(FrontAction action);
  // Before a click, key or close: whether it is taken; if so, what was held is painted and the
  // program brought to the current game time (which may end it).
  bool enterInput();
  void catchUp();
  void onTimer();
  void armTimer();
  // After a tick: hold the repaint when the next tick comes within the display frame, else
  // paint everything held.
  void paceRepaint();
  // Paints what is held: at the next turn of the event loop, or `now`.
  void releasePaint(bool now = false);
  void comparePaints();

  PlayerKeys padKeys_;  // their fire keys answer a message box
  Program* program_ = nullptr;
  GameClock clock_;
  WakeTimer timer_;
  std::function<void(double)> tickObserver_;
  PaintPacer pacer_;

  std::map<const Form*, FormWindow*> windows_;
  SoundPlayer soundPlayer_;
  // Runs while the sounds are held: the sound library loads after the first frame instead of in
  // its way. A quarter of a second at most, should no window paint.
  QTimer soundHold_;
  // The message box kept for the next message; its window deletes it when it goes first.
  QPointer<MessageBox> box_;
  std::unique_ptr<Gamepads> gamepads_;
  bool paused_ = false;
  bool pauseWhenLeft_ = true;
  bool muted_ = false;
  PaintMismatch paintMismatch_;
  QTimer paintCheck_;
  long paintChecks_ = 0;
  bool comparing_ = false;
};

}  // namespace zelmora
