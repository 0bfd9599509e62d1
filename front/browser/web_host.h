#pragma once
// The browser's host: the screens as windows on the page's canvas, the sounds, message boxes as
// modal dialogs that the handler waits for (the page suspends the program meanwhile), and the
// port of the player's path, which keeps the game clock, held keys, pads, the pause and mute
// by the rules the desktop front end follows. The page's events go in through `input()`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "assets/picture_id.h"
#include "front/browser/page_input.h"
#include "front/browser/window_stack.h"
#include "front/common/player_path.h"
#include "runtime/host.h"
#include "runtime/player_keys.h"

namespace zelmora {

class Program;

class WebHost final : public Host, public PlayerPathPort {
 public:
  // nowMs: the page's monotonic clock in milliseconds; padKeys: the players' keys that pads press.
  WebHost(std::function<std::int64_t()> nowMs, const PlayerKeys& padKeys);
  void attach(Program& program) {
    program_ = &program;
    path_.attach(program);
  }

  // --- From the page ------------------------------------------------------------------------
  PageInput& input() { return input_; }
  void click(int desktopX, int desktopY);
  // The mouse moved over the desktop: the pointer of the control under it.
  void pointerMoved(int desktopX, int desktopY);
  // The wake-up the host asked for is due, or the page's viewport changed (resized, turned,
  // full screen entered or left).
  void wake() { path_.wake(); }
  void resized(const Viewport& viewport);
  void paintNow();
  // What the page's touch controls show now: kTouchGame while the screen in front is the game's,
  // kTouchInPlay while a level runs on it, kTouchPaused while the game stands.
  static constexpr int kTouchGame = 1, kTouchInPlay = 2, kTouchPaused = 4;
  int touchState() const;

  // --- Ports --------------------------------------------------------------------------------
  void messageBox(std::string_view text) override;
  void playSound(SoundId sound) override;
  void printForm(Form& form) override;
  void formShown(Form& form) override;
  void formRaised(Form& form) override;
  void formUnloaded(Form& form) override;
  void programEnded() override;
  void controlChanged(Control&) override { repaint(); }
  void windowChanged(Form&) override { repaint(); }

  std::int64_t gameNow() const { return path_.gameNow(); }
  bool paused() const { return path_.paused(); }
  bool muted() const { return path_.muted(); }
  // What the page showed last, and where: a point of the viewport maps back through it.
  const WindowFit& shownFit() const { return windowStack_.shownFit(); }

 private:
  // --- The player's path's port ---------------------------------------------------------------
  Form* keyboardForm() override { return windowStack_.active(); }
  std::vector<Form*> shownForms() override { return windowStack_.windows(); }
  FocusRing* focusRing(Form& form) override { return &windowStack_.focusRing(form); }
  void focusMoved(Form&) override { repaint(); }
  bool toggleFullScreen(Form& form) override;
  void showPaused(bool paused) override;
  void stopSounds() override;
  void showNote(Form& form, std::string_view text) override;
  void clearNote() override;
  // The page's dialog answers a pad itself: the program waits suspended meanwhile.
  void answerBox(FrontAction) override {}
  void wakeIn(std::optional<std::int64_t> ns) override;
  // The page paints at the browser's next frame in any case.
  void releasePaint(bool) override {}

  void repaint();

  std::function<std::int64_t()> nowMs_;
  std::int64_t originMs_;
  Program* program_ = nullptr;
  WindowStack windowStack_;
  PlayerPath path_;
  PageInput input_;
  PictureId pointer_ = PictureId::None;
  bool paintPending_ = false;
};

}  // namespace zelmora
