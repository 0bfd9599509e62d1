// zelmora-pad-latency: how long a gamepad press takes to reach the screen, and how often the
// program wakes with a pad connected and nothing happening. The game screen runs in this
// process on the X server of $DISPLAY, with SDL's virtual pad plugged in (no pad device exists
// here). At random moments a measuring thread presses the pad's d-pad and writes a byte into a
// pipe, as a pad's device file would turn readable; the pipe wakes the event loop, which reads
// the pads. The time runs until the X server reports drawing that covers rocket 1 at its new
// place. The rockets stand in a two-player game before its first level starts: nothing else
// draws.
//   zelmora-pad-latency PRESSES SEED
// Prints `figure` lines: pad_to_paint_median_ms, pad_to_paint_p99_ms, pad_still_wakeups_per_s.
#include <QApplication>
#include <QSocketNotifier>
#include <QTest>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
// Xlib's macros last: they clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include "bench/stats.h"
#include "tests/support/x_game.h"

namespace {

using namespace zelmora;
using xgame::kRocketRow;
using xgame::kRocketSize;
using xgame::nowMs;
using xgame::sleepMs;

std::uint64_t nextRandom(std::uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

using zelmora::bench::percentile;

// Voluntary context switches (each one a sleep, so each a wake-up after it) of every thread
// but `except`.
std::map<std::string, long> switches(const std::string& except) {
  std::map<std::string, long> out;
  for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) {
    const std::string tid = t.path().filename();
    if (tid == except) continue;
    std::ifstream status(t.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) out[tid] = std::stol(line.substr(24));
    }
  }
  return out;
}

// Whether the X server has reported the rocket's 32 x 32 place drawn.
class Coverage {
 public:
  void reset(int left) {
    left_ = left;
    drawn_.assign(kRocketSize * kRocketSize, false);
    missing_ = kRocketSize * kRocketSize;
  }
  void add(int x, int y, int w, int h) {
    for (int j = std::max(y, kRocketRow); j < std::min(y + h, kRocketRow + kRocketSize); ++j) {
      for (int i = std::max(x, left_); i < std::min(x + w, left_ + kRocketSize); ++i) {
        if (!drawn_[(j - kRocketRow) * kRocketSize + (i - left_)]) --missing_;
        drawn_[(j - kRocketRow) * kRocketSize + (i - left_)] = true;
      }
    }
  }
  bool whole() const { return missing_ == 0; }

 private:
  int left_ = 0, missing_ = 0;
  std::vector<bool> drawn_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zelmora-pad-latency PRESSES SEED\n", stderr);
    return 2;
  }
  const int presses = std::atoi(argv[1]);
  std::uint64_t random = std::strtoull(argv[2], nullptr, 0) | 1;
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);

  QtHost host(kPlayerKeys);
  MixingRandom gameRandom{random};
  App game(host, gameRandom);
  Program& program = game.program();
  Spiel& spiel = game.spiel();
  host.attach(program);
  program.show(spiel);
  host.started();
  FormWindow& window = *host.window(spiel);
  if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowActive(&window)) {
    std::fputs("pad-latency: the game window did not come up\n", stderr);
    return 1;
  }
  // Two players, the start picture clicked; the first level's intro held back.
  host.click(spiel.control("Image32"));
  host.click(spiel.control("Image14"));
  spiel.control("TimerL1").disable();
  const int rocketLeft = spiel.control("Image1").left() / 15;

  const SdlLibrary* sdl = host.gamepads().start() ? SdlLibrary::load() : nullptr;
  const int index = sdl ? sdl->attachVirtual(SdlLibrary::kJoystickTypeGameController, 6, 15, 0) : -1;
  SdlLibrary::Joystick* pad = index >= 0 ? sdl->joystickOpen(index) : nullptr;
  host.gamepads().update();
  if (!pad || host.gamepads().padCount() != 1) {
    std::fputs("pad-latency: no virtual pad (is libsdl2-2.0-0 installed?)\n", stderr);
    return 1;
  }

  // The pad's news, as its device file would give it.
  int news[2];
  if (::pipe(news) != 0) return 1;
  std::atomic<int> reads{0};
  QSocketNotifier notifier(news[0], QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    char buffer[64];
    [[maybe_unused]] const auto n = ::read(news[0], buffer, sizeof buffer);
    host.gamepads().update();
    ++reads;
  });

  const Window wid = static_cast<Window>(window.winId());
  std::vector<double> samples;
  int leftOut = 0;
  double wakeupsPerS = -1;
  std::thread measure([&] {
    Display* dpy = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
      std::fputs("pad-latency: no display with the DAMAGE extension\n", stderr);
      QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
      return;
    }
    XDamageCreate(dpy, wid, XDamageReportRawRectangles);
    Coverage coverage;
    coverage.reset(0);
    int sent = 0;
    auto tell = [&] {
      const char byte = 1;
      [[maybe_unused]] const auto n = ::write(news[1], &byte, 1);
      ++sent;
    };
    auto drain = [&] {
      while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type != damageEvent + XDamageNotify) continue;
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
        coverage.add(d.area.x, d.area.y, d.area.width, d.area.height);
      }
    };
    for (int i = 0; i < presses; ++i) {
      // Back and forth by one step: the rocket stands either at its place or one step right.
      const bool toRight = i % 2 == 0;
      const int button = toRight ? SdlLibrary::kButtonDpadRight : SdlLibrary::kButtonDpadLeft;
      sleepMs(static_cast<double>(nextRandom(random) % 50000) / 1000.0);
      XSync(dpy, False);
      drain();  // drawing reported before the press does not count
      coverage.reset(rocketLeft + (toRight ? xgame::kStep : 0));
      sdl->setVirtualButton(pad, button, 1);
      const double pressedAt = nowMs();
      tell();
      double drawnAt = 0;
      while (nowMs() < pressedAt + 1000) {
        pollfd p{ConnectionNumber(dpy), POLLIN, 0};
        poll(&p, 1, 5);
        drain();
        if (coverage.whole()) {
          drawnAt = nowMs();
          break;
        }
      }
      sdl->setVirtualButton(pad, button, 0);
      tell();
      // The release read before the next press: else the two would meet in one reading.
      while (reads < sent) sleepMs(0.2);
      if (drawnAt > 0) {
        samples.push_back(drawnAt - pressedAt);
      } else {
        ++leftOut;
      }
    }
    // A still screen with the pad connected.
    sleepMs(2000);
    const std::string self = std::to_string(::syscall(SYS_gettid));
    const auto before = switches(self);
    sleepMs(10000);
    const auto after = switches(self);
    long woken = 0;
    for (const auto& [tid, n] : after) {
      if (auto b = before.find(tid); b != before.end()) woken += n - b->second;
    }
    wakeupsPerS = static_cast<double>(woken) / 10.0;
    XCloseDisplay(dpy);
    QMetaObject::invokeMethod(&app, &QApplication::quit, Qt::QueuedConnection);
  });
  app.exec();
  measure.join();

  std::fprintf(stderr, "pad-latency: %zu presses measured, %d left out (not drawn within 1 s)\n", samples.size(),
               leftOut);
  if (static_cast<int>(samples.size()) * 10 >= presses * 9) {
    std::printf("figure pad_to_paint_median_ms %.2f ms\n", percentile(samples, 0.5));
    std::printf("figure pad_to_paint_p99_ms %.2f ms\n", percentile(samples, 0.99));
  } else {
    std::fputs("pad-latency: too few presses for the figures\n", stderr);
  }
  if (wakeupsPerS >= 0) std::printf("figure pad_still_wakeups_per_s %.1f /s\n", wakeupsPerS);
  sdl->joystickClose(pad);
  program.end();
  return 0;
}
