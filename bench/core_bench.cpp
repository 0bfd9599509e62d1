// Figures of the toolkit-free core: the runtime's cost per timer tick, the scripted driver's
// speed in game seconds per wall second, and the CPU time of one whole level of falling objects.
// Prints `figure NAME VALUE UNIT` lines.
#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/app.h"
#include "runtime/form.h"
#include "runtime/program.h"
#include "sim/script.h"
#include "sim/sim_host.h"

namespace {

using namespace zelmora;
using Clock = std::chrono::steady_clock;

class QuietHost : public Host {
 public:
  void messageBox(std::string_view) override {}
  void playSound(SoundId) override {}
  void printForm(Form&) override {}
};

// Eighteen timers at the game's intervals, each handler moving a picture as a motion tick does.
constexpr auto kTimers = std::to_array<ControlDef>({
    {.kind = ControlKind::Picture, .name = "Sprite", .width = 480, .height = 480},
    {.kind = ControlKind::Timer, .name = "T1", .interval = 100},
    {.kind = ControlKind::Timer, .name = "T2", .interval = 100},
    {.kind = ControlKind::Timer, .name = "T3", .interval = 100},
    {.kind = ControlKind::Timer, .name = "T4", .interval = 100},
    {.kind = ControlKind::Timer, .name = "T5", .interval = 50},
    {.kind = ControlKind::Timer, .name = "T6", .interval = 40},
    {.kind = ControlKind::Timer, .name = "T7", .interval = 50},
    {.kind = ControlKind::Timer, .name = "T8", .interval = 1000},
    {.kind = ControlKind::Timer, .name = "T9", .interval = 1000},
    {.kind = ControlKind::Timer, .name = "T10", .interval = 1000},
    {.kind = ControlKind::Timer, .name = "T11", .interval = 1000},
    {.kind = ControlKind::Timer, .name = "T12", .interval = 1000},
    {.kind = ControlKind::Timer, .name = "T13", .interval = 1000},
    {.kind = ControlKind::Timer, .name = "T14", .interval = 300},
    {.kind = ControlKind::Timer, .name = "T15", .interval = 300},
    {.kind = ControlKind::Timer, .name = "T16", .interval = 300},
    {.kind = ControlKind::Timer, .name = "T17", .interval = 300},
    {.kind = ControlKind::Timer, .name = "T18", .interval = 300},
});
constexpr FormDef kBenchForm{.name = "Bench", .window = {}, .controls = kTimers, .drawingOrder = {}};

void timerTickCost() {
  QuietHost host;
  MixingRandom random(1);
  Program program(host, random);
  Form form(program, kBenchForm);
  long ticks = 0;
  Control& sprite = form.control("Sprite");
  for (const auto& c : form.controls()) {
    if (c->kind() == ControlKind::Timer)
      c->onTimer = [&] {
        ++ticks;
        sprite.setTop((sprite.top() + 120) % 6000);
      };
  }
  program.show(form);
  const auto t0 = Clock::now();
  program.advanceTo(3'600'000);  // one hour of game time
  const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
  std::cout << "figure timer_tick_ns " << ns / ticks << " ns\n";
}

void driverSpeed() {
  std::ostringstream log;
  SimHost host(log);
  ScriptedRandom random(1);
  App app(host, random);
  host.attach(app.program());
  // Every timer of the game screen running for an hour of game time.
  std::istringstream script(
      "start\nclick Spiel.Image31\nclick Spiel.Image14\n"
      "set Spiel.Timer1.Enabled 1\nset Spiel.Timer13.Enabled 1\nset Spiel.Timer2.Enabled 1\n"
      "set Spiel.Timer4.Enabled 1\nset Spiel.Timer8.Enabled 1\nset Spiel.Timer10.Enabled 1\n"
      "set Spiel.Timer11.Enabled 1\nset Spiel.Timer6.Enabled 1\nset Spiel.Timer3.Enabled 1\n"
      "wait 3600000\n");
  const auto commands = parseScript(script, app);
  const auto t0 = Clock::now();
  runScript(commands, app, host, random, log);
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  std::cout << "figure sim_game_seconds_per_wall_second " << 3600.0 / s << " x\n";
}

// Answers every message box at once, and counts them.
class CountingHost : public QuietHost {
 public:
  void messageBox(std::string_view) override { ++boxes; }
  int boxes = 0;
};

double processCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Level 1 played by the runtime alone: one player, the start picture, then 61.5 s of game time
// (the intro and the 60 s of the level clock) with the rocket standing still under the falling
// objects. The median CPU time of several games with different random seeds.
void levelCost() {
  std::vector<double> ms;
  int boxes = 0;
  for (std::uint64_t seed = 1; seed <= 7; ++seed) {
    CountingHost host;
    MixingRandom random(seed);
    App app(host, random);
    Program& program = app.program();
    Form& spiel = app.spiel();
    const double t0 = processCpuMs();
    program.show(spiel);
    Control* onePlayer = nullptr;
    for (const auto& c : spiel.controls()) {
      if (c->def().picture == PictureId::OnePlayerChoice) onePlayer = c.get();
    }
    if (!onePlayer || !program.click(*onePlayer) || !program.click(spiel.control("Image14"))) {
      std::cerr << "core bench: could not start a one-player game\n";
      return;
    }
    program.advanceTo(program.now() + 61'500, CatchUp::EveryTick);
    ms.push_back(processCpuMs() - t0);
    boxes += host.boxes;
  }
  std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
  std::cout << "core bench: " << boxes << " message boxes in " << ms.size() << " levels\n";
  std::cout << "figure sim_level_cpu_ms " << ms[ms.size() / 2] << " ms\n";
}

}  // namespace

int main() {
  timerTickCost();
  driverSpeed();
  levelCost();
}
