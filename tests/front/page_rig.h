/*
 * Turns each scripted step into the calls a browser page would make, with time that moves only
 * when a wait or a message box adds to clockMs. Key, pad, click and focus steps enter through
 * input, which passes them on to path; a wait wakes path directly. The rig is also the program's
 * host and the path's port, so their calls come back to it while a step is still running. After
 * the steps, outcome() gathers the recorded calls and the resulting state for comparison.
 */
#pragma once
// The page's adapter on the player's path, natively: the screen on a program, the page's
// events through PageInput, a port that keeps what the page would draw, and a hand-driven clock.
#include <memory>
#include <string_view>
#include <utility>

#include "front/browser/page_input.h"
#include "front/common/focus_ring.h"
#include "front/common/player_path.h"
#include "runtime/host.h"
#include "runtime/program.h"
#include "runtime/random_source.h"
#include "tests/front/player_path_cases.h"

namespace zelmora::testing {

class PageRig : public Host, public PlayerPathPort {
 public:
  explicit PageRig(const PlayerKeys& keys, bool inPlay) : keys_(keys) {
    path.attach(program);
    path.setDesktopRepeat(kUsualKeyRepeat);
    recordCalls(form, calls);
    // The form counts as in play while Tick is enabled, so enabling Tick below is what puts the
    // rig into play before the path starts.
    form.inPlay = [this] { return form.control("Tick").enabled(); };
    program.show(form);
    if (inPlay) form.control("Tick").enable();
    path.started();
  }

  void run(const Step& s) {
    switch (s.what) {
      case Do::Down: {
        const auto [code, key] = browserKey(s.key);
        input.keyDown(code, key, s.repeat, false, s.alt);
        break;
      }
      case Do::Up: {
        const auto [code, key] = browserKey(s.key);
        input.keyUp(code, key);
        break;
      }
      case Do::Wait:
        // The clock moves before the wake, so path sees the whole wait as one jump: a step of 300
        // ms gives one wake, not 300.
        clockMs += s.ms;
        path.wake();
        break;
      case Do::Pad: {
        PageInput::PadButtons b;
        // Scales the signed 16-bit reading to the page's -1 to 1: -32768 becomes -1.0, 16384
        // becomes 0.5, and 32767 stays just below 1.
        b.stickX = s.state.leftStickX / 32768.0;
        b.left = s.state.dpadLeft;
        b.right = s.state.dpadRight;
        b.south = s.state.south;
        b.rightShoulder = s.state.rightShoulder;
        b.start = s.state.start;
        b.back = s.state.back;
        b.up = s.state.dpadUp;
        b.down = s.state.dpadDown;
        input.pad(s.pad, b);
        break;
      }
      case Do::Click: input.click(nullptr, &form.control(s.control)); break;
      case Do::BoxLate:
        // Set before the click, because messageBox() reads it while the click is still being
        // handled. It stays set for later boxes too.
        boxLateMs_ = s.ms;
        input.click(nullptr, &form.control("Box"));
        break;
      case Do::FocusLost: input.focusLost(); break;
      case Do::FocusBack: input.focusBack(); break;
      case Do::Hidden: input.hidden(); break;
    }
  }

  Outcome outcome() const { return {calls, path.gameNow(), path.paused(), path.muted(), noteShown, fullScreen}; }

  // --- Host -----------------------------------------------------------------------------------
  void messageBox(std::string_view) override {
    path.boxOpened();
    // The browser's dialog took the keyboard, and the player answered after a while.
    input.focusLost();
    // The time passes between boxOpened() and boxAnswered(), so path can tell it from playing
    // time. The focus is not given back here; that takes a FocusBack step.
    clockMs += boxLateMs_;
    path.boxAnswered();
  }
  void playSound(SoundId) override {}
  void printForm(Form&) override {}
  void formShown(Form&) override {}
  void formUnloaded(Form&) override {}
  void programEnded() override {}

  // --- The path's port --------------------------------------------------------------------------
  Form* keyboardForm() override { return &form; }
  std::vector<Form*> shownForms() override { return {&form}; }
  FocusRing* focusRing(Form&) override { return &ring; }
  void focusMoved(Form&) override {}
  bool toggleFullScreen(Form&) override {
    fullScreen = !fullScreen;
    return true;
  }
  void showPaused(bool) override {}
  void stopSounds() override {}
  void showNote(Form&, std::string_view) override { noteShown = true; }
  void clearNote() override { noteShown = false; }
  void answerBox(FrontAction) override {}
  // Requests for a wake-up are dropped: here path wakes only on a Wait step, however early
  // something falls due.
  void wakeIn(std::optional<std::int64_t>) override {}
  void releasePaint(bool) override {}

  // Returns the physical key's code first, then the key value it produces, the order keyDown() and
  // keyUp() take them in.
  static std::pair<std::string_view, std::string_view> browserKey(Key k) {
    switch (k) {
      case Key::Left: return {"ArrowLeft", "ArrowLeft"};
      case Key::A: return {"KeyA", "a"};
      case Key::L: return {"KeyL", "l"};
      case Key::P: return {"KeyP", "p"};
      case Key::Pause: return {"Pause", "Pause"};
      case Key::Return: return {"Enter", "Enter"};
      case Key::M: return {"KeyM", "m"};
      case Key::F11: return {"F11", "F11"};
      case Key::Tab: return {"Tab", "Tab"};
    }
    return {"", ""};
  }

  // Members are initialised in the order declared, and later ones use earlier ones: program needs
  // random, form needs program, ring needs form, and input needs path and keys_.
  std::int64_t clockMs = 0;
  PlayerKeys keys_;
  MixingRandom random{7};
  Program program{*this, random};
  Form form{program, kPathForm};
  FocusRing ring{form};
  // Both clocks read clockMs, but path takes nanoseconds and input milliseconds: at 5 ms they give
  // 5,000,000 and 5.
  PlayerPath path{*this, keys_, [this] { return clockMs * 1'000'000; }, kUsualKeyRepeat};
  PageInput input{path, *this, keys_, [this] { return clockMs; }};
  std::vector<std::string> calls;
  bool noteShown = false;
  bool fullScreen = false;

 private:
  int boxLateMs_ = 0;
};

}  // namespace zelmora::testing
