#pragma once
// The browser's host: the screens as windows on the page's canvas, the game clock from the
// page's monotonic clock, held keys for two players, gamepads pressing the players' keys, the
// sounds, message boxes as modal dialogs that the handler waits for (the page suspends the
// program meanwhile), and the front end's own keys: focus, help, player count, pause, full
// screen and mute, by the rules the desktop front end follows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "assets/picture_id.h"
#include "front/common/front_actions.h"
#include "runtime/host.h"
#include "runtime/player_keys.h"
#include "front/common/held_keys.h"
#include "front/common/pad_rules.h"
#include "front/browser/window_stack.h"

namespace zelmora {

class Program;

class WebHost : public Host {
 public:
  // nowMs: the page's monotonic clock in milliseconds; padKeys: the players' keys that pads press.
  WebHost(std::function<std::int64_t()> nowMs, const PlayerKeys& padKeys);
  void attach(Program& program) { program_ = &program; }

  // --- From the page ------------------------------------------------------------------------
  void keyDown(std::string_view code, std::string_view key, bool browserRepeat, bool shift, bool alt);
  void keyUp(std::string_view code, std::string_view key);
  // Whether the page leaves a key-down to the browser (reload, Ctrl's shortcuts) instead of
  // taking it for the game.
  bool browserKeeps(std::string_view code, std::string_view key, bool ctrl, bool meta, bool shift, bool alt) const;
  // The page lost the keyboard or was hidden: held keys are let go, and a screen in play
  // pauses, as the desktop's window does when the player goes elsewhere.
  void focusLost();
  void click(int desktopX, int desktopY);
  // The mouse moved over the desktop: the pointer of the control under it.
  void pointerMoved(int desktopX, int desktopY);
  // A pad's state as the page polled it (`pad` names it while connected), or that it is gone.
  void padChanged(int pad, const PadState& state);
  void padDisconnected(int pad);
  // The wake-up the host asked for is due, or the page's viewport changed (resized, turned,
  // full screen entered or left).
  void wake();
  void resized(const Viewport& viewport);
  void paintNow();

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

  std::int64_t gameNow() const;
  bool paused() const { return paused_; }
  bool muted() const { return muted_; }
  // What the page showed last, and where: a point of the viewport maps back through it.
  const WindowFit& shownFit() const { return windowStack_.shownFit(); }

 private:
  // A front-end key on the active screen; false when it does nothing there and then, and the
  // key goes on to the screen.
  bool frontAction(Form& form, FrontAction action);
  bool navigateByKey(Form& form, FrontAction action);
  // Only a screen that can be paused pauses; what is due by then runs first.
  bool pause(Form& form);
  void resume();
  void toggleMute(Form& form);
  void repaint();
  void runDue();
  void schedule();
  unsigned physicalKey(std::string_view code) const;
  void padKeys(const std::vector<PadKeyChange>& changes);

  std::function<std::int64_t()> nowMs_;
  Program* program_ = nullptr;
  WindowStack windowStack_;
  HeldKeys held_;
  PlayerKeys playerKeys_;
  PadRules pads_;
  std::vector<int> connectedPads_;
  PictureId pointer_ = PictureId::None;
  std::int64_t originMs_;
  std::int64_t pausedMs_ = 0;  // game time lost to message boxes, prints and pauses
  bool paused_ = false;
  std::int64_t pauseStartedMs_ = 0;
  bool muted_ = false;
  std::optional<std::int64_t> noteUntilMs_;
  bool paintPending_ = false;
};

}  // namespace zelmora
