#pragma once
// The driver's script: one command a line. The driver reads a script twice, once to check every
// line and once to run it, one line at a time: a wrong script runs nothing, and no script is
// held in memory whole.
#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/virtual_keys.h"

namespace zelmora {

class App;
class Form;
class Control;
class SimHost;
class ScriptedRandom;

struct ScriptError : std::runtime_error {
  ScriptError(std::int64_t lineNo, const std::string& what) : std::runtime_error(what), line(lineNo), message(what) {}
  std::int64_t line;
  std::string message;  // what() as written, NUL bytes included
};

enum class Prop : std::uint8_t {
  Left,
  Top,
  Width,
  Height,
  Visible,
  Enabled,
  Text,
  Caption,
  Interval,  // controls
  Loaded,    // screens (with Visible, Width, Height, Caption)
  Ended,
  Time,
  LogLines,  // the program
};

struct Target {
  std::string spelled;  // as written, for messages
  Form* form = nullptr;
  Control* control = nullptr;  // null: the screen itself, or the program when form is null too
  Prop prop = Prop::Left;
};

struct Value {
  enum class Kind : std::uint8_t { Number, Text, Range } kind = Kind::Number;
  std::int64_t number = 0, high = 0;  // a range is number..high
  std::string text;
};

struct Command {
  enum class Op : std::uint8_t {
    None,
    Seed,
    Random,
    Start,
    Show,
    Click,
    Key,
    Close,
    Wait,
    Set,
    Expect,
    ExpectLog,
    Pause,
    Resume,  // the player pauses and goes on
  };
  std::int64_t line = 0;
  Op op = Op::None;               // None: a blank line or a comment
  Form* form = nullptr;           // show, key, close
  Control* control = nullptr;     // click
  Target target;                  // set, expect
  Value value;                    // set, expect
  std::int64_t number = 0;        // seed, key code, wait
  std::vector<double> fractions;  // random
};

// Key codes a `key` takes: the virtual-key codes.
inline constexpr std::int64_t kLowestKeyCode = vk::kLowest, kHighestKeyCode = vk::kHighest;
// The most moments at which timers tick that one `wait` runs through.
inline constexpr std::int64_t kMostTickMomentsPerWait = 1'000'000;

// One line of a script, checked; throws ScriptError naming the line.
Command parseLine(std::int64_t lineNo, std::string_view text, App& app);

// Every command of a whole script held in memory (the fuzzer's way in).
std::vector<Command> parseScript(std::istream& in, App& app);

// Runs checked commands one after the other.
class ScriptRunner {
 public:
  ScriptRunner(App& app, SimHost& host, ScriptedRandom& random, std::ostream& log)
      : app_(app), host_(host), random_(random), log_(log) {}
  // Throws ScriptError for a wait that runs too many timer ticks.
  void run(const Command& c);
  // The exit status so far: 0 when every expect held, 1 otherwise.
  int status() const { return failed_ ? 1 : 0; }

 private:
  void wait(const Command& c);
  // Input while paused is dropped, as the windows drop it.
  bool dropWhilePaused(const std::string& what);
  App& app_;
  SimHost& host_;
  ScriptedRandom& random_;
  std::ostream& log_;
  bool failed_ = false;
  // From `pause` to `resume` the game clock stands: waits let time pass and run nothing.
  bool paused_ = false;
};

int runScript(const std::vector<Command>& commands, App& app, SimHost& host, ScriptedRandom& random, std::ostream& log);

}  // namespace zelmora
