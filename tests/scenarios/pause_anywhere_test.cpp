// A game paused between any two of its ticks, left standing for three seconds and resumed is the
// same game, tick for tick, as the one never paused: the same log with the same game times, the
// same state at the end. Keys pressed while paused change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "runtime/form.h"
#include "runtime/program.h"
#include "runtime/random_source.h"
#include "sim/script.h"
#include "sim/sim_host.h"

namespace zelmora::testing {
namespace {

// One player: steering, firing, hits, a crash by a placed object, the level clock counting, the
// intro run again. Keys: 37 left, 39 right, 17 Ctrl (fire).
constexpr const char* kGame[] = {
    "seed 11",
    "show Spiel",
    "click Spiel.Image31",
    "click Spiel.Image14",
    "wait 1500",
    "key Spiel 17",
    "wait 900",
    "key Spiel 39",
    "key Spiel 39",
    "key Spiel 17",
    "wait 1300",
    "key Spiel 37",
    "key Spiel 17",
    "wait 700",
    "set Spiel.Image6.Left 3721",
    "wait 4400",
    "wait 1600",
    "key Spiel 17",
    "wait 2100",
    "key Spiel 39",
    "key Spiel 17",
    "wait 3300",
    "key Spiel 17",
    "wait 2500",
};

// What a pause at `pauseAt` inserts: three seconds standing, and keys the game must not see.
constexpr const char* kWhilePaused[] = {"pause", "wait 3000", "key Spiel 17", "key Spiel 39", "wait 250", "resume"};
constexpr const char* kDroppedKeys[] = {"ignored key Spiel 17 (paused)", "ignored key Spiel 39 (paused)"};

struct Outcome {
  std::vector<std::string> log;
  std::string state;                // every control of the game screen at the end
  std::vector<std::int64_t> ticks;  // the game times at which timers ticked
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string stateOf(const Form& form) {
  std::ostringstream s;
  for (const auto& c : form.controls()) {
    s << c->name() << ' ' << c->left() << ' ' << c->top() << ' ' << c->visible() << ' ' << c->enabled() << ' '
      << c->interval() << " [" << c->text() << "]\n";
  }
  return s.str();
}

// Runs the game; with `pauseAt`, pauses once the game time reaches it, after every tick due by
// then. Waits are run here one tick moment at a time, as the driver runs them, to note the ticks.
Outcome play(std::optional<std::int64_t> pauseAt) {
  std::ostringstream log;
  SimHost host(log);
  ScriptedRandom random(1);
  App app(host, random);
  host.attach(app.program());
  Program& program = app.program();
  ScriptRunner runner(app, host, random, log);
  Outcome out;
  std::int64_t line = 0;
  auto run = [&](const std::string& text) { runner.run(parseLine(++line, text, app)); };
  bool pausedOnce = false;
  auto pauseHere = [&] {
    for (const char* p : kWhilePaused) run(p);
    pausedOnce = true;
  };
  for (const std::string text : kGame) {
    if (text.rfind("wait ", 0) != 0) {
      run(text);
      continue;
    }
    const std::int64_t until = program.now() + std::stoll(text.substr(5));
    for (;;) {
      const bool pending = pauseAt && !pausedOnce;
      const std::optional<std::int64_t> due = program.nextDue();
      std::int64_t next = due && *due <= until ? *due : until;
      if (pending && *pauseAt < next) next = std::max(*pauseAt, program.now());
      run("wait " + std::to_string(next - program.now()));
      if (due && *due == next) out.ticks.push_back(next);
      // After every tick of that moment, before the next.
      if (pending && program.now() >= *pauseAt) pauseHere();
      if (next >= until) break;
    }
  }
  if (pauseAt && !pausedOnce) pauseHere();
  out.log = lines(log.str());
  out.state = stateOf(*program.form("Spiel"));
  return out;
}

const Outcome& unpaused() {
  static const Outcome game = play(std::nullopt);
  return game;
}

// The paused game's log less the two keys it dropped, which it must show once each.
void expectSameGame(std::int64_t pauseAt) {
  Outcome paused = play(pauseAt);
  for (const char* dropped : kDroppedKeys) {
    const auto n = std::count_if(paused.log.begin(), paused.log.end(),
                                 [&](const std::string& l) { return l.find(dropped) != std::string::npos; });
    ASSERT_EQ(n, 1) << dropped << " at " << pauseAt;
  }
  std::erase_if(paused.log, [](const std::string& l) { return l.find("(paused)") != std::string::npos; });
  EXPECT_EQ(paused.log, unpaused().log) << "paused at " << pauseAt;
  EXPECT_EQ(paused.ticks, unpaused().ticks) << "paused at " << pauseAt;
  EXPECT_EQ(paused.state, unpaused().state) << "paused at " << pauseAt;
}

// The game is worth pausing in: it ticks often, shows messages and loses a life.
TEST(PauseAnywhere, TheGameTicksHitsAndCrashes) {
  const Outcome& game = unpaused();
  EXPECT_GT(game.ticks.size(), 300u);
  const std::string all = [&] {
    std::string s;
    for (const std::string& l : game.log) s += l + "\n";
    return s;
  }();
  EXPECT_NE(all.find("msgbox \"Du hast ein Leben verloren"), std::string::npos) << all;
  EXPECT_EQ(game.state.find("Text8 0 0 0 1 0 [3]"), std::string::npos) << game.state;  // a life gone
}

// Between every two tick moments of the game, right after the earlier one.
TEST(PauseAnywhere, BetweenAnyTwoTicksTheGameStaysTheSame) {
  const std::set<std::int64_t> moments(unpaused().ticks.begin(), unpaused().ticks.end());
  ASSERT_FALSE(moments.empty());
  for (std::int64_t t : moments) {
    expectSameGame(t);
    if (::testing::Test::HasFailure()) break;  // one pause point tells enough
  }
}

// Pause points off the ticks too: before the first one, mid-interval, after the last.
class PauseAt : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(PauseAt, TheGameStaysTheSame) { expectSameGame(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Moments, PauseAt,
                         ::testing::Values(0, 1, 299, 301, 1499, 1501, 2417, 5555, 9999, 12345, 16001, 17899, 25000));

}  // namespace
}  // namespace zelmora::testing
