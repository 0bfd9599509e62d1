#pragma once
// The real windows: the Host port on Qt widgets, and the port of the player's path, which keeps
// the game clock (monotonic time less message boxes and pauses), the pause, mute and the held
// keys; the host turns the windows' events into its input and arms the one timer it asks for.
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "front/common/player_path.h"
#include "front/desktop/input/gamepads.h"
#include "front/desktop/platform/wake_timer.h"
#include "front/desktop/sound/sound_player.h"
#include "front/desktop/window/window_host.h"
#include "runtime/host.h"
#include "runtime/program.h"

namespace zelmora {

class FormWindow;
class MessageBox;

class QtHost final : public Host, public WindowHost, public PlayerPathPort {
 public:
  // `padKeys`: the players' keys, which the gamepads press. `monotonicMs` reads a monotonic
  // clock in milliseconds (default: CLOCK_MONOTONIC, counted from now in nanoseconds and floored
  // to milliseconds). Held keys repeat on `keyClockMs`, else on CLOCK_MONOTONIC in any case: a
  // tool that holds the game clock still has its keys repeat.
  explicit QtHost(const PlayerKeys& padKeys, std::function<std::int64_t()> monotonicMs = {},
                  std::function<std::int64_t()> keyClockMs = {});
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  void attach(Program& program) {
    program_ = &program;
    path_.attach(program);
  }
  PlayerPath& path() { return path_; }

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

  // Input from the windows, through the player's path.
  bool click(Control& control) override { return path_.click(control); }
  bool close(Form& form) override { return path_.close(form); }
  void keyPressed(Form& form, const PathKey& key) override { path_.keyDown(form, key); }
  void keyReleased(const PathKey& key) override { path_.keyUp(key); }
  void keyboardLeaving() override { path_.keyboardLeaving(); }
  void keyboardLost() override { path_.keyboardLost(); }
  void keyboardBack() override { path_.keyboardBack(); }
  void windowLeft(Form&) override { path_.windowLeft(); }
  // A key-down straight to the screen at its moment, and a front-end action, as the path runs
  // them. Dropped (false) while paused, while a handler runs or after the end.
  bool keyDown(Form& form, int keyCode) { return path_.programKey(form, keyCode); }
  bool frontAction(Form& form, FrontAction action) { return path_.frontAction(form, action); }

  // The pause: the game clock stands, nothing is due, the sounds stop and every window shows
  // the pause overlay and takes no input but the front end's own keys.
  bool pause(Form& form) { return path_.pause(form); }
  void resume() { path_.resume(); }
  bool paused() const { return path_.paused(); }
  // Whether leaving the windows (minimised, the keyboard gone elsewhere) pauses a screen in
  // play; on by default. Off only for tools that drive the game with a held clock on an
  // offscreen platform, where no window ever has the keyboard and the real-time check for it
  // would pause at a moment of the machine's load, not of the game's.
  void setPauseWhenLeft(bool on) { path_.setPauseWhenLeft(on); }
  void toggleMute(Form& form) { path_.toggleMute(form); }
  bool muted() const { return path_.muted(); }

  // After the program start: arms the timer for the first tick.
  void started() { path_.started(); }

  std::int64_t gameNow() const { return path_.gameNow(); }
  // Milliseconds until the armed timer fires, or nothing when no timer is armed.
  std::optional<int> armedWaitMs() const;
  // True from the end of a tick whose paint waits for the next tick, due within the same
  // display frame, until that tick or any other input: the windows hold their repaints.
  bool paintHeld() const override { return path_.paintHeld(); }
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
  // --- The player's path's port ---------------------------------------------------------------
  Form* keyboardForm() override;
  std::vector<Form*> shownForms() override;
  FocusRing* focusRing(Form& form) override;
  void focusMoved(Form& form) override;
  bool toggleFullScreen(Form& form) override;
  void showPaused(bool paused) override;
  void stopSounds() override;
  void showNote(Form& form, std::string_view text) override;
  void clearNote() override;
  void answerBox(FrontAction action) override;
  void wakeIn(std::optional<std::int64_t> ns) override;
  void releasePaint(bool now) override;

  // The window a message box belongs to: the screen that has the keyboard, else the last box's.
  QWidget* messageOwner() const;
  void onTimer();
  void comparePaints();

  Program* program_ = nullptr;
  WakeTimer timer_;
  std::function<void(double)> tickObserver_;
  PlayerPath path_;

  std::map<const Form*, FormWindow*> windows_;
  SoundPlayer soundPlayer_;
  // Runs while the sounds are held: the sound library loads after the first frame instead of in
  // its way. A quarter of a second at most, should no window paint.
  QTimer soundHold_;
  // The message box kept for the next message; its window deletes it when it goes first.
  QPointer<MessageBox> box_;
  std::unique_ptr<Gamepads> gamepads_;
  PaintMismatch paintMismatch_;
  QTimer paintCheck_;
  long paintChecks_ = 0;
  bool comparing_ = false;
};

}  // namespace zelmora
