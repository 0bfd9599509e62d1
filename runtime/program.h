#pragma once
// The forms runtime: the screens, the game clock with its timers, and the ports.
// No toolkit and no wall clock in here: time, random numbers and input come from outside.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/host.h"
#include "runtime/random_source.h"

namespace zelmora {

class Form;
class Control;

// How a stalled front end catches up with the game clock.
enum class CatchUp : std::uint8_t {
  EveryTick,    // every tick due runs (the scripted driver)
  OneLateTick,  // a timer that missed several ticks gets one late tick, then keeps its schedule
};

class Program {
 public:
  Program(Host& host, RandomSource& random);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void addForm(Form& form);
  const std::vector<Form*>& forms() const { return forms_; }
  Form* form(std::string_view name) const;

  // --- What the handlers call -------------------------------------------------------------
  // Loads the screen if needed (stored values, then its load handler), then shows it.
  void show(Form& form);
  // Runs the unload handler, then removes the screen. A nested unload of the same screen adds
  // nothing.
  void unload(Form& form);
  // Ends the program at once: every screen is gone, no further handler runs.
  void end();
  bool ended() const { return ended_; }

  void msgBox(std::string_view text);
  void playSound(SoundId sound);
  void printForm(Form& form);
  void randomize();  // re-seed from the clock
  double rnd();      // uniform in [0, 1)

  // --- The game clock -----------------------------------------------------------------------
  std::int64_t now() const { return now_; }
  // Runs, in time order, every tick due up to and including `t`, then leaves the clock at `t`.
  // Does nothing while a handler runs.
  void advanceTo(std::int64_t t, CatchUp mode = CatchUp::EveryTick);
  // When the next tick is due, if any timer of a loaded screen is enabled.
  std::optional<std::int64_t> nextDue() const;

  // --- Events from the front end or the driver ---------------------------------------------
  // None of them starts while a handler runs (one that waits for a message box's OK): input
  // and ticks that arrive then are dropped, so no handler ever runs inside another but the
  // change handlers.
  // A click goes to a loaded screen's control that is visible with every frame around it and,
  // for a button, enabled. Returns whether it was delivered.
  bool click(Control& control);
  void keyDown(Form& form, int keyCode);
  // The window's close box: unloads the screen where the window has one; on a window without
  // one, runs the screen's leaving routine if it declares one.
  void close(Form& form);
  // True while a handler runs: the front end must not start another one.
  bool busy() const { return depth_ > 0; }

  Host& host() const { return *host_; }

 private:
  friend class Control;  // a timer enabled or given an interval starts its countdown
  class HandlerScope;
  void startCountdown(Control& timer);
  Control* nextTimer(std::int64_t limit) const;

  Host* host_;
  RandomSource* random_;
  std::vector<Form*> forms_;
  std::vector<Control*> timers_;  // every timer of every screen, for the schedule
  std::int64_t now_ = 0;
  std::uint64_t countdowns_ = 0;
  int depth_ = 0;
  bool ended_ = false;
};

}  // namespace zelmora
