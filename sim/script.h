#pragma once
// The driver's script: one command a line, checked whole before anything runs.
#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelmora {

class App;
class Form;
class Control;
class SimHost;
class ScriptedRandom;

struct ScriptError : std::runtime_error {
  ScriptError(int lineNo, const std::string& what) : std::runtime_error(what), line(lineNo) {}
  int line;
};

enum class Prop : std::uint8_t {
  Left, Top, Width, Height, Visible, Enabled, Text, Caption, Interval,  // controls
  Loaded,                                                               // screens (with Visible, Width, Height, Caption)
  Ended, Time, LogLines,                                                // the program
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
  enum class Op : std::uint8_t { Seed, Random, Start, Show, Click, Key, Close, Wait, Set, Expect, ExpectLog };
  int line = 0;
  Op op = Op::Start;
  Form* form = nullptr;        // show, key, close
  Control* control = nullptr;  // click
  Target target;               // set, expect
  Value value;                 // set, expect
  std::int64_t number = 0;     // seed, key code, wait
  std::vector<double> fractions;  // random
};

std::vector<Command> parseScript(std::istream& in, App& app);

// Runs the commands; returns the exit status: 0 when every expect held, 1 otherwise.
int runScript(const std::vector<Command>& commands, App& app, SimHost& host, ScriptedRandom& random,
              std::ostream& log);

}  // namespace zelmora
