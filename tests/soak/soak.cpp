// Random play: streams of everything a player can do (keys, clicks on every control, close boxes,
// waits), many seeds, with the game's invariants checked after every event.
//   zelmora-soak [--seeds N] [--first-seed S] [--game-minutes M]
// Prints "soak: N passed, N failed" and exits 1 on any broken invariant.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "game/player_keys.h"
#include "game/playfield.h"
#include "runtime/counter_field.h"
#include "runtime/form.h"
#include "tests/soak/random_play.h"

namespace {

using namespace zelmora;

struct Failure {
  std::string what;
};

// Answers every message box at once and, while it is open, tries what an impatient player
// might: none of it may reach a handler.
class SoakHost final : public Host {
 public:
  Program* program = nullptr;
  Control* anyControl = nullptr;
  int boxes = 0;
  void messageBox(std::string_view) override {
    ++boxes;
    if (program != nullptr && anyControl != nullptr && program->click(*anyControl)) {
      throw Failure{"a click reached a handler while a message box was open"};
    }
  }
  void playSound(SoundId) override {}
  void printForm(Form&) override {}
};

bool isDecimal(const std::string& text) {
  if (text.empty() || text == "-") return false;
  for (std::size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

void check(bool holds, const std::string& what) {
  if (!holds) throw Failure{what};
}

void checkInvariants(App& app) {
  Program& program = app.program();
  for (Form* form : program.forms()) {
    if (!form->loaded()) continue;
    for (const auto& c : form->controls()) {
      if (c->kind() == ControlKind::TextField) {
        check(isDecimal(c->text()),
              std::string(form->name()) + "." + std::string(c->name()) + " holds '" + c->text() + "'");
      }
    }
  }
  Spiel& spiel = app.spiel();
  if (spiel.loaded()) {
    for (const char* rocket : {"Image1", "Image28"}) {
      const int left = spiel.control(rocket).left();
      check(left >= 0 && left <= playfield::kRocketRightmost && left % playfield::kSteeringStep == 0,
            std::string(rocket) + " left " + std::to_string(left));
    }
    struct Fall {
      const char* object;
      const char* timer;
      const char* counter;
    };
    for (const Fall& f :
         {Fall{"Image6", "Timer2", "Text2"}, Fall{"Image4", "Timer4", "Text4"}, Fall{"Image12", "Timer8", "Text11"},
          Fall{"Image16", "Timer10", "Text14"}, Fall{"Image17", "Timer11", "Text15"}}) {
      if (!spiel.control(f.timer).enabled()) continue;
      const int top = spiel.control(f.object).top();
      const auto count = readCounter(spiel.control(f.counter));
      check(top == playfield::kFallStep * count,
            std::string(f.object) + " top " + std::to_string(top) + " with fall counter " + std::to_string(count));
    }
  }
  Erklaerung& info = app.erklaerung();
  if (info.loaded()) {
    int pages = 0;
    for (const char* page : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "Frame6"}) {
      pages += info.control(page).visible() ? 1 : 0;
    }
    check(pages <= 1, std::to_string(pages) + " help pages shown at once");
  }
  check(!program.busy(), "a handler is still running between events");
}

struct RunResult {
  long events = 0;
  std::int64_t gameMs = 0;
};

// One program run from start to end (or to gameMs of game time); throws Failure.
RunResult playOneRun(std::uint64_t seed, std::int64_t gameMs) {
  SoakHost host;
  MixingRandom random(seed);
  App app(host, random);
  Program& program = app.program();
  host.program = &program;
  host.anyControl = &app.spiel().control("Image14");
  RandomPlayer player(seed);

  app.start();
  long events = 0;
  while (!program.ended() && program.now() < gameMs) {
    const bool acted = player.step(program, [&program](std::int64_t t) { program.advanceTo(t); });
    check(acted, "no screen is loaded but the program goes on");
    ++events;
    if (!program.ended()) checkInvariants(app);
  }
  if (program.ended()) {
    // The only way out is the end of the credits.
    check(app.ende().control("Text2").text() == "18", "the program ended outside the credits");
    for (Form* f : program.forms()) check(!f->loaded(), std::string(f->name()) + " is still loaded after the end");
  }
  return RunResult{events, program.now()};
}

// A whole number in [low, high], written in decimal and nothing else.
std::optional<long> wholeNumber(std::string_view text, long low, long high) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

int usage(const std::string& why) {
  std::cerr << "zelmora-soak: " << why << "\n"
            << "usage: zelmora-soak [--seeds N] [--first-seed S] [--game-minutes M]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  long seeds = 20;
  long firstSeed = 1;
  long gameMinutes = 10;
  // The bounds keep every run finite: at most a million seeds of at most a day of game time.
  struct Flag {
    const char* name;
    long* value;
    long low, high;
  };
  const Flag flags[] = {{"--seeds", &seeds, 1, 1'000'000},
                        {"--first-seed", &firstSeed, 0, 1'000'000'000'000},
                        {"--game-minutes", &gameMinutes, 1, 24 * 60}};
  for (int i = 1; i < argc; i += 2) {
    const std::string_view name = argv[i];
    const Flag* flag = nullptr;
    for (const Flag& f : flags) {
      if (name == f.name) flag = &f;
    }
    if (flag == nullptr) return usage("unknown argument '" + std::string(name) + "'");
    if (i + 1 >= argc) return usage(std::string(name) + " needs a value");
    const std::optional<long> value = wholeNumber(argv[i + 1], flag->low, flag->high);
    if (!value) {
      return usage(std::string(name) + " takes a whole number from " + std::to_string(flag->low) + " to " +
                   std::to_string(flag->high) + ", not '" + argv[i + 1] + "'");
    }
    *flag->value = *value;
  }
  long passed = 0, failed = 0, events = 0, runs = 0;
  std::int64_t gameMs = 0;
  for (long s = firstSeed; s < firstSeed + seeds; ++s) {
    // Each seed plays runs back to back until its share of game time is used up.
    try {
      std::int64_t left = gameMinutes * 60'000;
      for (std::uint64_t run = 0; left > 0; ++run) {
        const RunResult r = playOneRun(static_cast<std::uint64_t>(s) * 1'000'003 + run, left);
        events += r.events;
        gameMs += r.gameMs;
        left -= std::max<std::int64_t>(r.gameMs, 1);
        ++runs;
      }
      ++passed;
    } catch (const Failure& f) {
      std::cout << "seed " << s << ": " << f.what << '\n';
      ++failed;
    } catch (const std::exception& e) {
      std::cout << "seed " << s << ": exception: " << e.what() << '\n';
      ++failed;
    }
  }
  std::cout << "soak: " << events << " events in " << runs << " runs, " << gameMs / 3'600'000.0
            << " hours of game time, " << seeds << " seeds\n";
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}
