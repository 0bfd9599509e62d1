// Running a checked driver script against the screens.
#include <optional>
#include <string>

#include "app/app.h"
#include "runtime/counter_field.h"
#include "runtime/form.h"
#include "sim/script.h"
#include "sim/sim_host.h"

namespace zelmora {
namespace {

// The current value of a target: a whole number, or a text for captions and texts.
struct Reading {
  // Says which of the two fields below holds the value.
  bool isText = false;
  std::int64_t number = 0;
  std::string text;
};

// A null form means the program and a null control means the form, as the parser left them. The
// parser admits only the properties of each kind, so every default stands for what remains: Time,
// a form's Caption, or a control's Text and Caption. Yes-or-no values read as 1 or 0.
Reading read(const Target& t, const Program& program, const SimHost& host) {
  Reading r;
  if (t.form == nullptr) {
    switch (t.prop) {
      case Prop::Ended: r.number = program.ended(); break;
      case Prop::LogLines: r.number = host.lineCount(); break;
      default: r.number = program.now(); break;
    }
    return r;
  }
  if (t.control == nullptr) {
    const Form& f = *t.form;
    switch (t.prop) {
      case Prop::Loaded: r.number = f.loaded(); break;
      case Prop::Visible: r.number = f.visible(); break;
      case Prop::Width: r.number = f.width(); break;
      case Prop::Height: r.number = f.height(); break;
      default: r.isText = true, r.text = f.caption(); break;
    }
    return r;
  }
  const Control& c = *t.control;
  switch (t.prop) {
    case Prop::Left: r.number = c.left(); break;
    case Prop::Top: r.number = c.top(); break;
    case Prop::Width: r.number = c.width(); break;
    case Prop::Height: r.number = c.height(); break;
    case Prop::Visible: r.number = c.visible(); break;
    case Prop::Enabled: r.number = c.enabled(); break;
    case Prop::Interval: r.number = c.interval(); break;
    default: r.isText = true, r.text = c.text(); break;
  }
  return r;
}

// Whether the text is exactly a whole number in decimal.
std::optional<std::int64_t> wholeNumber(const std::string& text) {
  if (text.empty() || text == "-") return std::nullopt;
  for (std::size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  // Only digits with an optional leading minus get this far; "12a", " 5" and "+5" have already
  // given nothing.
  return parseCounterText(text);
}

// How a text is compared depends on how the script wrote the value. A quoted value must match it
// character by character, so "7" does not match "07"; a number or range needs the text to be a
// whole number and fails otherwise.
bool holds(const Value& v, const Reading& r) {
  if (r.isText) {
    if (v.kind == Value::Kind::Text) return r.text == v.text;
    std::optional<std::int64_t> n = wholeNumber(r.text);
    if (!n) return false;
    // Both ends of a range belong to it.
    return v.kind == Value::Kind::Number ? *n == v.number : (*n >= v.number && *n <= v.high);
  }
  if (v.kind == Value::Kind::Range) return r.number >= v.number && r.number <= v.high;
  return r.number == v.number;
}

std::string show(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Text: return quoted(v.text);
    case Value::Kind::Range: return std::to_string(v.number) + ".." + std::to_string(v.high);
    default: return std::to_string(v.number);
  }
}

std::string show(const Reading& r) { return r.isText ? quoted(r.text) : std::to_string(r.number); }

// Relies on the parser having refused targets without a control and ranges.
void set(const Target& t, const Value& v) {
  Control& c = *t.control;
  // Used for places, sizes and the interval only; the text case below writes the full 64-bit
  // number.
  const int n = static_cast<int>(v.number);
  switch (t.prop) {
    case Prop::Left: c.setLeft(n); break;
    case Prop::Top: c.setTop(n); break;
    case Prop::Width: c.setWidth(n); break;
    case Prop::Height: c.setHeight(n); break;
    // Any number but 0 means true.
    case Prop::Visible: c.setVisible(v.number != 0); break;
    case Prop::Enabled: c.setEnabled(v.number != 0); break;
    case Prop::Interval: c.setInterval(n); break;
    default: c.setTextQuietly(v.kind == Value::Kind::Text ? v.text : std::to_string(v.number)); break;
  }
}

std::string controlPath(const Control& c) { return std::string(c.form().name()) + "." + std::string(c.name()); }

}  // namespace

// True tells the caller to skip its command; the log line is already written then.
bool ScriptRunner::dropWhilePaused(const std::string& what) {
  if (!paused_) return false;
  host_.emit("ignored " + what + " (paused)");
  return true;
}

void ScriptRunner::wait(const Command& c) {
  // The time passes outside the game.
  if (paused_) return;
  // One due moment at a time, so that a tiny interval cannot make one wait run for hours.
  Program& program = app_.program();
  // The end is fixed before any timer runs. From 100, a wait of 50 with ticks due at 120 and 140
  // advances to 120, then 140, then 150.
  const std::int64_t until = program.now() + c.number;
  for (std::int64_t moments = 0;; ++moments) {
    const std::optional<std::int64_t> due = program.nextDue();
    // A tick due exactly at the end still belongs to this wait.
    if (!due || *due > until || program.ended()) break;
    // Reached only when another tick is due, so a wait with exactly the permitted number of
    // moments passes.
    if (moments == kMostTickMomentsPerWait) {
      throw ScriptError(c.line,
                        "a wait that runs timers at more than " + std::to_string(kMostTickMomentsPerWait) + " moments");
    }
    program.advanceTo(*due);
  }
  // Covers the stretch after the last tick, or the whole wait when no timer is due.
  program.advanceTo(until);
}

void ScriptRunner::run(const Command& c) {
  Program& program = app_.program();
  // After the program has ended a plain expect still works, so a script can check Ended and the
  // final values; other commands return at once.
  if (program.ended() && c.op != Command::Op::Expect) return;
  switch (c.op) {
    case Command::Op::None: break;
    // A negative seed wraps round: -1 becomes the largest 64-bit value.
    case Command::Op::Seed: random_.seed(static_cast<std::uint64_t>(c.number)); break;
    case Command::Op::Random: random_.setCycle(c.fractions); break;
    case Command::Op::Start: app_.start(); break;
    // Start, show and set act even while paused; only click, key and close are dropped.
    case Command::Op::Show: program.show(*c.form); break;
    case Command::Op::Click:
      if (dropWhilePaused("click " + controlPath(*c.control))) break;
      // A second way to be ignored: the program itself turned the click down.
      if (!program.click(*c.control)) host_.emit("ignored click " + controlPath(*c.control));
      break;
    case Command::Op::Key:
      if (dropWhilePaused("key " + std::string(c.form->name()) + " " + std::to_string(c.number))) break;
      program.keyDown(*c.form, static_cast<int>(c.number));
      break;
    case Command::Op::Close:
      if (dropWhilePaused("close " + std::string(c.form->name()))) break;
      program.close(*c.form);
      break;
    // Only this flag changes. The game clock stands because wait returns early while it is set.
    case Command::Op::Pause: paused_ = true; break;
    case Command::Op::Resume: paused_ = false; break;
    case Command::Op::Wait: wait(c); break;
    case Command::Op::Set: set(c.target, c.value); break;
    case Command::Op::ExpectLog:
      if (!host_.findAfterCursor(c.value.text)) {
        // A failure is noted and the script goes on, so one run can report several.
        failed_ = true;
        log_ << "FAIL line " << c.line << ": log expected " << quoted(c.value.text) << " got no such line"
             << (host_.cursorLine() ? " after " + quoted(*host_.cursorLine()) : std::string())
             << (host_.dropped() ? " among the last " + std::to_string(SimHost::kKeptLines) + " lines" : std::string())
             << '\n';
      }
      break;
    case Command::Op::Expect: {
      Reading r = read(c.target, program, host_);
      // With Left at 12, "10..15" holds and "13" fails, which prints both the expected and the
      // actual value.
      if (!holds(c.value, r)) {
        failed_ = true;
        log_ << "FAIL line " << c.line << ": " << c.target.spelled << " expected " << show(c.value) << " got "
             << show(r) << '\n';
      }
      break;
    }
  }
}

// A ScriptError from a wait passes through to the caller, and the commands after it do not run.
int runScript(const std::vector<Command>& commands, App& app, SimHost& host, ScriptedRandom& random,
              std::ostream& log) {
  ScriptRunner runner(app, host, random, log);
  for (const Command& c : commands) runner.run(c);
  return runner.status();
}

}  // namespace zelmora
