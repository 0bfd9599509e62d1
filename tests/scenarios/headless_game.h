#pragma once
// The game screen on the scripted driver's host, without a window: the program zelmora-sim runs,
// driven from C++ so that cases differing only in their values can be rows of one table.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "runtime/form.h"
#include "runtime/program.h"
#include "runtime/random_source.h"
#include "sim/sim_host.h"

namespace zelmora::testing {

class HeadlessGame {
 public:
  HeadlessGame() { host_.attach(app_.program()); }

  Program& program() { return app_.program(); }
  ScriptedRandom& random() { return random_; }
  Form& spiel() { return *program().form("Spiel"); }
  Control& control(std::string_view name) { return spiel().control(name); }

  void showSpiel() { program().show(spiel()); }
  // A click the screen ignores (hidden or disabled control) would leave the case set up wrongly.
  void click(std::string_view name) { ASSERT_TRUE(program().click(control(name))) << "click " << name; }

  // Texts are set as the driver's `set` does: quietly, without running the change handler.
  void setText(std::string_view name, std::string_view text) { control(name).setTextQuietly(std::string(text)); }
  void setTop(std::string_view name, int top) { control(name).setTop(top); }
  void setLeft(std::string_view name, int left) { control(name).setLeft(left); }
  void setVisible(std::string_view name, bool visible) { control(name).setVisible(visible); }
  void setEnabled(std::string_view name, bool enabled) { control(name).setEnabled(enabled); }

  // Runs every timer tick due within the next `ms` on the virtual clock.
  void wait(std::int64_t ms) { program().advanceTo(program().now() + ms); }

  // The driver's log so far, one event a line, each stamped with the game clock.
  std::vector<std::string> logLines() const {
    std::vector<std::string> lines;
    std::istringstream in(log_.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::ostringstream log_;
  SimHost host_{log_};
  ScriptedRandom random_{1};
  App app_{host_, random_};
};

}  // namespace zelmora::testing
