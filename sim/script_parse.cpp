// Reading a driver script line: every name and number is checked before the first command runs.
#include <charconv>
#include <optional>
#include <sstream>

#include "app/app.h"
#include "runtime/form.h"
#include "sim/decimal_fraction.h"
#include "sim/script.h"

namespace zelmora {
namespace {

// Turns one line of script text into a checked Command. parseLine picks a branch by the first word
// and takes the arguments from a LineReader, which uses up the line from the left and throws
// ScriptError with the line number when something is wrong. Names are looked up in the App at
// once, so a Command carries pointers to its forms and controls and must not outlive them. Each
// branch uses up the whole line, so leftover text is an error.
struct PropName {
  const char* name;
  Prop prop;
};
// Each kind of target has its own table, and a name outside it is refused: Loaded works for a form
// but not for a control. Names match exactly, case included.
constexpr PropName kControlProps[] = {
    {"Left", Prop::Left},     {"Top", Prop::Top},         {"Width", Prop::Width},
    {"Height", Prop::Height}, {"Visible", Prop::Visible}, {"Enabled", Prop::Enabled},
    {"Text", Prop::Text},     {"Caption", Prop::Caption}, {"Interval", Prop::Interval},
};
constexpr PropName kFormProps[] = {
    {"Loaded", Prop::Loaded}, {"Visible", Prop::Visible}, {"Width", Prop::Width},
    {"Height", Prop::Height}, {"Caption", Prop::Caption},
};
// LogLines, an extension: how many event lines the log holds so far.
constexpr PropName kProgramProps[] = {{"Ended", Prop::Ended}, {"Time", Prop::Time}, {"LogLines", Prop::LogLines}};

// 31,622,400,000 milliseconds, too large for 32 bits, hence the LL.
constexpr std::int64_t kLongestWait = 366LL * 24 * 3600 * 1000;

// A cursor over one line. The words it returns are views into the caller's text, so that text must
// stay alive and unchanged while they are used.
class LineReader {
 public:
  LineReader(std::int64_t line, std::string_view text) : line_(line), rest_(text) {}

  // Never returns, so callers may use a pointer right after the null test that calls it.
  [[noreturn]] void fail(const std::string& what) const { throw ScriptError(line_, what); }

  // An empty word means the end of the line; it is not an error here. needWord is the variant that
  // insists on one.
  std::string_view word() {
    skipBlanks();
    std::size_t end = 0;
    while (end < rest_.size() && !isBlank(rest_[end])) ++end;
    std::string_view w = rest_.substr(0, end);
    rest_.remove_prefix(end);
    return w;
  }

  // Reads from a copy, so this reader stays where it was.
  std::string_view peek() const {
    LineReader copy = *this;
    return copy.word();
  }

  std::string_view needWord(const char* what) {
    std::string_view w = word();
    if (w.empty()) fail(std::string("missing ") + what);
    return w;
  }

  void end() {
    skipBlanks();
    if (!rest_.empty()) fail("unexpected '" + std::string(rest_) + "'");
  }

  // Takes all that is left, trimmed at both ends; blanks inside stay, which quoted texts need.
  std::string_view rest() {
    skipBlanks();
    std::string_view r = rest_;
    while (!r.empty() && isBlank(r.back())) r.remove_suffix(1);
    rest_ = {};
    return r;
  }

  // The whole word must be the number: "12x" fails because reading stops at the x, and a value
  // beyond 64 bits fails through ec.
  std::int64_t number(std::string_view w, const char* what) const {
    std::int64_t n = 0;
    const char* first = w.data();
    const char* last = w.data() + w.size();
    if (!w.empty() && w[0] == '+') fail(std::string("bad ") + what + " '" + std::string(w) + "'");
    auto [ptr, ec] = std::from_chars(first, last, n);
    if (w.empty() || ec != std::errc() || ptr != last) fail(std::string("bad ") + what + " '" + std::string(w) + "'");
    return n;
  }

  // Tells three forms apart: a leading quote makes a text, ".." makes a range, anything else must
  // be a whole number.
  Value value() {
    std::string_view r = rest();
    if (r.empty()) fail("missing value");
    Value v;
    if (r.front() == '"') {
      v.kind = Value::Kind::Text;
      std::size_t i = 1;
      for (; i < r.size() && r[i] != '"'; ++i) {
        // The backslash is skipped and the character after it is added below, so an escaped quote
        // does not end the text. Only a quote or a backslash may be escaped.
        if (r[i] == '\\') {
          if (i + 1 >= r.size() || (r[i + 1] != '"' && r[i + 1] != '\\')) fail("bad escape in text");
          ++i;
        }
        v.text += r[i];
      }
      if (i >= r.size()) fail("text without closing quote");
      if (i + 1 != r.size()) fail("unexpected '" + std::string(r.substr(i + 1)) + "' after text");
      return v;
    }
    // "-3..4" gives -3 and 4. Blanks around the dots are refused, since number takes no blanks.
    if (std::size_t dots = r.find(".."); dots != std::string_view::npos) {
      v.kind = Value::Kind::Range;
      v.number = number(r.substr(0, dots), "number");
      v.high = number(r.substr(dots + 2), "number");
      // Equal ends are allowed: "5..5" holds just 5.
      if (v.high < v.number) fail("empty range '" + std::string(r) + "'");
      return v;
    }
    v.number = number(r, "number");
    return v;
  }

 private:
  static bool isBlank(char c) { return c == ' ' || c == '\t'; }
  void skipBlanks() {
    while (!rest_.empty() && isBlank(rest_.front())) rest_.remove_prefix(1);
  }
  std::int64_t line_;
  std::string_view rest_;
};

Form& findForm(LineReader& r, App& app, std::string_view name) {
  Form* f = app.program().form(name);
  if (f == nullptr) r.fail("unknown form '" + std::string(name) + "'");
  return *f;
}

// Splits at the first dot only; anything after it, further dots included, is looked up as the
// control's name.
Control& findControl(LineReader& r, App& app, std::string_view spelled) {
  std::size_t dot = spelled.find('.');
  if (dot == std::string_view::npos) r.fail("expected FORM.CONTROL, got '" + std::string(spelled) + "'");
  Form& f = findForm(r, app, spelled.substr(0, dot));
  Control* c = f.find(spelled.substr(dot + 1));
  if (c == nullptr) r.fail("unknown control '" + std::string(spelled) + "'");
  return *c;
}

template <std::size_t N>
Prop findProp(LineReader& r, const PropName (&props)[N], std::string_view name, std::string_view spelled) {
  for (const PropName& p : props) {
    if (name == p.name) return p.prop;
  }
  // No return is needed after this, as fail always throws.
  r.fail("unknown property in '" + std::string(spelled) + "'");
}

// The number of dotted parts decides the kind: two parts name a property of the program or of a
// form, three a property of a control. Form and control stay null where they do not apply, and
// read in the runner relies on that.
Target target(LineReader& r, App& app, std::string_view spelled) {
  Target t;
  t.spelled = spelled;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t dot; (dot = spelled.find('.', start)) != std::string_view::npos; start = dot + 1) {
    parts.push_back(spelled.substr(start, dot - start));
  }
  parts.push_back(spelled.substr(start));
  // Tested before the forms, so in a two-part target "Program" always means the program.
  if (parts.size() == 2 && parts[0] == "Program") {
    t.prop = findProp(r, kProgramProps, parts[1], spelled);
  } else if (parts.size() == 2) {
    t.form = &findForm(r, app, parts[0]);
    t.prop = findProp(r, kFormProps, parts[1], spelled);
  } else if (parts.size() == 3) {
    t.form = &findForm(r, app, parts[0]);
    t.control = t.form->find(parts[1]);
    if (t.control == nullptr) r.fail("unknown control '" + std::string(parts[0]) + "." + std::string(parts[1]) + "'");
    t.prop = findProp(r, kControlProps, parts[2], spelled);
  } else {
    r.fail("expected FORM.CONTROL.PROP, FORM.PROP or Program.PROP, got '" + std::string(spelled) + "'");
  }
  return t;
}

// The properties that may be given a text; all others take whole numbers.
bool isTextProp(Prop p) { return p == Prop::Text || p == Prop::Caption; }

}  // namespace

Command parseLine(std::int64_t lineNo, std::string_view text, App& app) {
  Command c;
  c.line = lineNo;
  // Lines from a file with CRLF endings still carry the carriage return.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  const std::size_t first = text.find_first_not_of(" \t");
  // A # counts only as the first character after blanks: "wait 5 # x" is refused for its leftover
  // text.
  if (first == std::string_view::npos || text[first] == '#') return c;
  LineReader r(lineNo, text);
  std::string_view op = r.word();
  if (op == "seed") {
    c.op = Command::Op::Seed;
    c.number = r.number(r.needWord("seed"), "seed");
    r.end();
  } else if (op == "random") {
    c.op = Command::Op::Random;
    for (std::string_view w = r.word(); !w.empty(); w = r.word()) {
      const std::optional<double> f = readDecimalFraction(w);
      // 1 is refused, while "-0" passes because negative zero compares equal to 0.
      if (!f || !(*f >= 0.0 && *f < 1.0)) r.fail("bad fraction '" + std::string(w) + "' (0 <= R < 1)");
      c.fractions.push_back(*f);
    }
    if (c.fractions.empty()) r.fail("missing fractions");
  } else if (op == "start") {
    c.op = Command::Op::Start;
    r.end();
  } else if (op == "pause" || op == "resume") {
    // Extension: the player pauses and goes on; in between the game clock stands.
    c.op = op == "pause" ? Command::Op::Pause : Command::Op::Resume;
    r.end();
  } else if (op == "show" || op == "close") {
    c.op = op == "show" ? Command::Op::Show : Command::Op::Close;
    c.form = &findForm(r, app, r.needWord("form"));
    r.end();
  } else if (op == "click") {
    c.op = Command::Op::Click;
    c.control = &findControl(r, app, r.needWord("FORM.CONTROL"));
    r.end();
  } else if (op == "key") {
    c.op = Command::Op::Key;
    c.form = &findForm(r, app, r.needWord("form"));
    const std::string_view code = r.needWord("key code");
    c.number = r.number(code, "key code");
    if (c.number < kLowestKeyCode || c.number > kHighestKeyCode) {
      r.fail("key code '" + std::string(code) + "' is not a virtual-key code (" + std::to_string(kLowestKeyCode) +
             " to " + std::to_string(kHighestKeyCode) + ")");
    }
    r.end();
  } else if (op == "wait") {
    c.op = Command::Op::Wait;
    c.number = r.number(r.needWord("milliseconds"), "milliseconds");
    if (c.number < 0) r.fail("a wait cannot go back in time");
    if (c.number > kLongestWait) r.fail("a wait of more than a year of game time");
    r.end();
  } else if (op == "expect" && r.peek() == "log") {
    // Extension: `expect log "T EVENT"` holds when that line comes in the log after the line
    // that the previous `expect log` matched.
    r.word();
    // The plain expect branch below would take "log" for a target and refuse it, so this branch
    // has to come first.
    c.op = Command::Op::ExpectLog;
    c.value = r.value();
    if (c.value.kind != Value::Kind::Text) r.fail("expect log takes a text");
  } else if (op == "set" || op == "expect") {
    c.op = op == "set" ? Command::Op::Set : Command::Op::Expect;
    c.target = target(r, app, r.needWord("target"));
    c.value = r.value();
    // The reverse is allowed: a Text or Caption may be given a number, which set writes out in
    // decimal and expect compares as a number.
    if (!isTextProp(c.target.prop) && c.value.kind == Value::Kind::Text)
      r.fail(c.target.spelled + " takes a whole number");
    // Places, sizes and intervals: the range inside which the runtime keeps them.
    if (c.op == Command::Op::Set && !isTextProp(c.target.prop) &&
        (c.value.number < -kLargestPlace || c.value.number > kLargestPlace)) {
      // Only set is limited; an expect may name any 64-bit number. Visible and Enabled go through
      // the same test.
      r.fail(c.target.spelled + " takes a number from " + std::to_string(-kLargestPlace) + " to " +
             std::to_string(kLargestPlace));
    }
    if (c.op == Command::Op::Set) {
      // The runner's set uses the control without a null test, so this check must stay.
      if (c.target.control == nullptr) r.fail("only a control's properties can be set");
      // The runner would otherwise set the low end of the range.
      if (c.value.kind == Value::Kind::Range) r.fail("set takes one value, not a range");
    }
  } else {
    r.fail("unknown command '" + std::string(op) + "'");
  }
  return c;
}

// Stops with ScriptError at the first wrong line, so a caller never gets part of a script.
std::vector<Command> parseScript(std::istream& in, App& app) {
  std::vector<Command> commands;
  std::string text;
  for (std::int64_t lineNo = 1; std::getline(in, text); ++lineNo) {
    Command c = parseLine(lineNo, text, app);
    // Blank lines and comments are left out but still counted, so messages keep the file's line
    // numbers.
    if (c.op != Command::Op::None) commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace zelmora
