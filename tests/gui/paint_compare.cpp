// Painting by region against painting whole, over the soak's random play: the real screens on
// the Qt host, offscreen, a held clock moved by the player's waits a frame at a time. After each
// frame the host compares what every shown window sent with that window painted whole.
//   zelmora-paint-compare [--seeds N] [--first-seed S] [--game-minutes M] [--frame-ms F] [--full-screen]
// Waits are cut into frames of F ms of game time (default 40), each painted and compared.
// --full-screen enlarges every window to fill its screen (give the offscreen platform a screen
// big enough for 2x). Every few events of play the game is paused by hand, compared a few
// frames paused, and resumed; leaving the windows never pauses here, since offscreen no window
// has the keyboard. Prints each differing frame and "paint compare: ..." and exits 1 on any, or
// when nothing, or nothing paused, was compared.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <string>
#include <string_view>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/message_box.h"
#include "tests/soak/random_play.h"

namespace {

using namespace zelmora;

struct Totals {
  long checks = 0, mismatches = 0, events = 0, runs = 0, pauses = 0, pausedChecks = 0;
  std::int64_t gameMs = 0;
  std::map<int, int> zooms;  // factor -> checks seen at it
};

void paintFrame(QtHost& host, Program& program, bool fullScreen) {
  if (fullScreen) {
    for (Form* f : program.forms()) {
      FormWindow* w = host.window(*f);
      if (w && w->isVisible() && !w->fullScreen()) w->setFullScreen(true);
    }
  }
  // The repaint, then the comparison the host queues after it.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Every this many events, a screen in play is paused (if one is shown), for this many frames.
constexpr long kPauseEvery = 37;
constexpr int kPausedFrames = 3;

// The frame after an event, during which the first shown screen in play is paused as its pause
// key would pause it; compared paused while the game clock stands, then resumed. The pause is
// armed before the frame's paint, so that it comes between that paint and its comparison, as a
// timer of the window's would. The game goes on exactly as without the pause.
void frameWithPause(QtHost& host, Program& program, bool fullScreen, Totals& totals) {
  Form* playing = nullptr;
  for (Form* f : program.forms()) {
    FormWindow* w = host.window(*f);
    if (f->isInPlay() && w && w->isVisible()) {
      playing = f;
      break;
    }
  }
  if (!playing) {
    paintFrame(host, program, fullScreen);
    return;
  }
  bool paused = false;
  long before = 0;  // checks made up to the pause
  QTimer pauseNow;
  pauseNow.setSingleShot(true);
  QObject::connect(&pauseNow, &QTimer::timeout, [&] {
    before = host.paintChecks();
    paused = host.pause(*playing);
  });
  pauseNow.start(0);
  paintFrame(host, program, fullScreen);
  pauseNow.stop();
  if (!paused) return;
  ++totals.pauses;
  for (int i = 0; i < kPausedFrames; ++i) paintFrame(host, program, fullScreen);
  totals.pausedChecks += host.paintChecks() - before;
  host.resume();
  paintFrame(host, program, fullScreen);
}

// One program run from its start to its end or to `gameMs`.
std::int64_t playOneRun(std::uint64_t seed, std::int64_t gameMs, std::int64_t frameMs, bool fullScreen,
                        Totals& totals) {
  QtHost host(kPlayerKeys, [] { return std::int64_t{0}; });
  MixingRandom random(seed);
  App app(host, random);
  Program& program = app.program();
  host.attach(program);
  host.setPauseWhenLeft(false);
  host.checkPaints([&](const Form& form, long check, const QRect& r) {
    ++totals.mismatches;
    std::printf("seed %llu, check %ld, %.*s at %.1f s: differs in %dx%d+%d+%d%s\n",
                static_cast<unsigned long long>(seed), check, static_cast<int>(form.name().size()), form.name().data(),
                static_cast<double>(program.now()) / 1000.0, r.width(), r.height(), r.x(), r.y(),
                host.paused() ? " (paused)" : "");
  });
  RandomPlayer player(seed);
  app.start();
  paintFrame(host, program, fullScreen);
  while (!program.ended() && program.now() < gameMs) {
    player.step(program, [&](std::int64_t until) {
      while (!program.ended() && program.now() < until) {
        program.advanceTo(std::min(until, program.now() + frameMs));
        paintFrame(host, program, fullScreen);
      }
    });
    ++totals.events;
    if (totals.events % kPauseEvery == 0) {
      frameWithPause(host, program, fullScreen, totals);
    } else {
      paintFrame(host, program, fullScreen);
    }
    for (Form* f : program.forms()) {
      if (FormWindow* w = host.window(*f); w && w->isVisible()) ++totals.zooms[w->zoom().factor];
    }
  }
  const std::int64_t played = program.now();
  if (!program.ended()) program.end();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  totals.checks += host.paintChecks();
  ++totals.runs;
  return played;
}

long argument(int argc, char** argv, std::string_view name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (name == argv[i]) return std::strtol(argv[i + 1], nullptr, 10);
  }
  return fallback;
}

bool flag(int argc, char** argv, std::string_view name) {
  for (int i = 1; i < argc; ++i) {
    if (name == argv[i]) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's FreeType glyph cache makes a glyph's antialiasing depend on what was drawn before it
  // (one step off on a channel, seen on the big score numbers): with it, a region paint and a
  // whole paint of the same state can differ though both are right. The comparison needs text
  // drawn by its state alone.
  qputenv("QT_NO_FT_CACHE", "1");
  const long seeds = std::max(1L, argument(argc, argv, "--seeds", 2));
  const long firstSeed = argument(argc, argv, "--first-seed", 1);
  const long minutes = std::max(1L, argument(argc, argv, "--game-minutes", 2));
  const std::int64_t frameMs = std::max(1L, argument(argc, argv, "--frame-ms", 40));
  const bool fullScreen = flag(argc, argv, "--full-screen");
  // The images of each comparison are large: kept for the next one rather than given back to the
  // system and faulted in again every frame.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  int qtArgc = 1;
  QApplication qapp(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  // Every message box is answered as soon as it shows.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] { answerOpenMessageBox(); });
  answer.start(0);

  Totals totals;
  for (long s = firstSeed; s < firstSeed + seeds; ++s) {
    std::int64_t left = minutes * 60'000;
    for (std::uint64_t run = 0; left > 0; ++run) {
      const std::int64_t played =
          playOneRun(static_cast<std::uint64_t>(s) * 1'000'003 + run, left, frameMs, fullScreen, totals);
      totals.gameMs += played;
      left -= std::max<std::int64_t>(played, 1);
    }
  }
  std::string zooms;
  for (const auto& [factor, n] : totals.zooms) zooms += " " + std::to_string(n) + " at " + std::to_string(factor) + "x";
  std::printf(
      "paint compare: %ld checks, %ld differing, %ld events in %ld runs, %.1f minutes of game time, %ld pauses "
      "(%ld checks paused);%s\n",
      totals.checks, totals.mismatches, totals.events, totals.runs, static_cast<double>(totals.gameMs) / 60000.0,
      totals.pauses, totals.pausedChecks, zooms.c_str());
  // A run that compared nothing, or nothing paused, proves nothing.
  if (totals.checks == 0 || totals.pausedChecks == 0) return 1;
  if (fullScreen && totals.zooms.count(1) != 0) return 1;
  return totals.mismatches == 0 ? 0 : 1;
}
