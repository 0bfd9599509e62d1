// zelmora-key-latency: how long a key press takes to reach the screen. A key goes down through
// the X server's test extension at a random moment between the game's ticks, and the time runs
// until the X server reports drawing that covers player 1's rocket at its new place. Player 1
// taps Left and Right in a two-player level; then again while player 2 holds A. Last, player 1
// holds an arrow until the rocket is drawn two steps on: the time to the first repeat on screen.
//   zelmora-key-latency WINDOW PRESSES SEED
// WINDOW is the game window showing the player-count chooser. Prints `figure` lines:
// key_to_paint_median_ms, key_to_paint_p99_ms, key_to_paint_2p_median_ms, key_to_paint_2p_p99_ms,
// held_key_first_repeat_ms (the median).
// A press during which a message box opened (a crash) is not counted; how many were left out is
// printed.
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bench/stats.h"
#include "tests/support/x_game.h"

namespace {

using namespace zelmora::xgame;

// Which pixels of a rocket's 32 x 32 place the X server has reported drawn.
class Coverage {
 public:
  void reset(int left) {
    left_ = left;
    drawn_.fill(false);
    missing_ = kRocketSize * kRocketSize;
  }
  void add(int x, int y, int w, int h) {
    for (int j = std::max(y, kRocketRow); j < std::min(y + h, kRocketRow + kRocketSize); ++j) {
      for (int i = std::max(x, left_); i < std::min(x + w, left_ + kRocketSize); ++i) {
        bool& d = drawn_[(j - kRocketRow) * kRocketSize + (i - left_)];
        if (!d) --missing_;
        d = true;
      }
    }
  }
  bool whole() const { return missing_ == 0; }

 private:
  int left_ = 0, missing_ = 0;
  std::array<bool, kRocketSize * kRocketSize> drawn_{};
};

struct Samples {
  std::vector<double> ms;
  int leftOut = 0;
};

std::uint64_t nextRandom(std::uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

// One kind of press: how far on the rocket must be drawn (a tap: one step; a held arrow: two,
// at its first repeat, whose far edge no earlier step draws), how long a press may wait for it,
// whether player 2 holds A meanwhile, and how long the rocket rests before the next press.
struct PressKind {
  int steps;
  double limitMs;
  bool otherHolds;
  int restMs;
};

Samples measure(Game& g, int damageEvent, int presses, std::uint64_t& random, const PressKind& kind) {
  Samples out;
  Coverage coverage;
  bool measuring = false;
  double drawnAt = 0;
  g.otherEvent = [&](const XEvent& e) {
    if (!measuring || e.type != damageEvent + XDamageNotify) return;
    const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
    coverage.add(d.area.x, d.area.y, d.area.width, d.area.height);
    if (coverage.whole()) {
      drawnAt = nowMs();
      measuring = false;
    }
  };
  const unsigned left = g.keycode(XK_Left), right = g.keycode(XK_Right), a = g.keycode(XK_a);
  const double until = nowMs() + 300000;
  auto holdOther = [&] {
    g.focusGame();
    if (kind.otherHolds) g.press(a);
  };
  holdOther();
  while (static_cast<int>(out.ms.size()) < presses && nowMs() < until) {
    if (g.boxOpen() || g.resultsShown()) {
      g.releaseAll();
      if (!g.nextIntro()) break;
      holdOther();
      continue;
    }
    const Rockets r = g.rockets();
    if (!r.left1) {
      g.rocketsInSight();
      continue;
    }
    // Back and forth around the middle, away from the edges and from rocket 2.
    const bool toRight = *r.left1 < 248;
    const int target = *r.left1 + (toRight ? kind.steps * kStep : -kind.steps * kStep);
    sleepMs(static_cast<double>(nextRandom(random) % 50000) / 1000.0);
    g.boxOpen();  // drawing reported before the press does not count
    coverage.reset(target);
    measuring = true;
    const double pressedAt = nowMs();
    g.key(toRight ? right : left, true);
    while (measuring && nowMs() < pressedAt + kind.limitMs) {
      pollfd p{ConnectionNumber(g.display()), POLLIN, 0};
      poll(&p, 1, 5);
      if (g.boxOpen()) break;
    }
    g.key(toRight ? right : left, false);
    if (measuring || g.boxOpen()) {
      measuring = false;
      ++out.leftOut;
    } else {
      out.ms.push_back(drawnAt - pressedAt);
    }
    // The rocket comes to rest before the next press.
    if (kind.restMs > 0) sleepMs(kind.restMs);
  }
  g.releaseAll();
  g.otherEvent = nullptr;
  return out;
}

using zelmora::bench::percentile;

void report(const char* name, const Samples& s, int wanted) {
  std::fprintf(stderr, "key-latency: %s: %zu presses measured, %d left out (a message box came)\n", name, s.ms.size(),
               s.leftOut);
  if (static_cast<int>(s.ms.size()) < wanted) {
    std::fprintf(stderr, "key-latency: %s: too few presses for the figures\n", name);
    return;
  }
  std::printf("figure %s_median_ms %.2f ms\n", name, percentile(s.ms, 0.5));
  std::printf("figure %s_p99_ms %.2f ms\n", name, percentile(s.ms, 0.99));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: zelmora-key-latency WINDOW PRESSES SEED\n", stderr);
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  int ev, err, major, minor, damageEvent, damageError;
  if (!dpy || !XTestQueryExtension(dpy, &ev, &err, &major, &minor) ||
      !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
    std::fputs("key-latency: no display with the XTEST and DAMAGE extensions\n", stderr);
    return 2;
  }
  const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  const int presses = std::atoi(argv[2]);
  std::uint64_t random = std::strtoull(argv[3], nullptr, 0) | 1;
  Game game(dpy, window);
  XDamageCreate(dpy, window, XDamageReportRawRectangles);
  if (!game.startTwoPlayers()) return 1;
  const Samples alone = measure(game, damageEvent, presses, random, {1, 1000, false, 0});
  const Samples withOther = measure(game, damageEvent, presses, random, {1, 1000, true, 0});
  // Fewer holds: each lasts the repeat delay at least.
  const int holds = std::max(10, presses / 5);
  const Samples held = measure(game, damageEvent, holds, random, {2, 2000, false, 150});
  report("key_to_paint", alone, presses);
  report("key_to_paint_2p", withOther, presses);
  std::fprintf(stderr, "key-latency: held key: %zu holds measured, %d left out (a message box came)\n", held.ms.size(),
               held.leftOut);
  if (static_cast<int>(held.ms.size()) >= holds) {
    std::printf("figure held_key_first_repeat_ms %.2f ms\n", percentile(held.ms, 0.5));
  } else {
    std::fprintf(stderr, "key-latency: held key: too few holds for the figure\n");
  }
  XCloseDisplay(dpy);
  return 0;
}
