// zelmora-xkeys: holds and taps real keys on the game screen through the X server's test
// extension, as a player's keyboard would, and follows both rockets in the window's pixels.
//   zelmora-xkeys hold WINDOW TRIALS   two players hold keys together, TRIALS times in each order
//   zelmora-xkeys layouts WINDOW NAME...  player 2's keys (A, D, Q) on each keyboard layout
// The game window must show the player-count chooser. Prints what it saw; exit 0 when every
// check held, 1 when one failed, 2 when it could not run.
//
// A rocket crash opens a message box, which takes the keyboard; a trial that a box interrupts
// is done again. Every trial starts right after a level intro begins (the start picture, or a
// crash answered): the falling objects then need over three seconds to reach the rockets.
#include <cstdlib>
#include <cstring>
#include <string>

#include "x_game.h"

namespace {

using namespace zelmora::xgame;

struct Repeat {
  int delayMs, intervalMs;
};

// One rocket's places over a hold, each with the time it was first and last seen.
struct Track {
  struct Seen {
    int left;
    double first, last;
  };
  std::vector<Seen> seen;
  void add(int left, double t) {
    if (!seen.empty() && seen.back().left == left) {
      seen.back().last = t;
    } else {
      seen.push_back({left, t, t});
    }
  }
  int steps() const { return seen.size() < 2 ? 0 : std::abs(seen.back().left - seen.front().left) / kStep; }
  // Places moved to between two times.
  int movesBetween(double from, double to) const {
    return static_cast<int>(std::count_if(seen.begin(), seen.end(),
                                          [&](const Seen& s) { return s.first > from && s.first < to; }));
  }
  struct Stand {
    double ms = 0, at = 0;
  };
  // The longest time a place stood while the key repeated: from the second step on (the first
  // place after the press waits out the repeat delay), not at the playfield's edges. A stall of
  // this key alone is a stand while the other rocket moved on, twice at least; where both
  // rockets stand, the whole program or the X server stood still.
  enum class Kind { Any, OwnKey, BothKeys };
  Stand longestStand(const Track& other, Kind kind) const {
    Stand longest;
    for (std::size_t i = 2; i < seen.size(); ++i) {
      const Seen& s = seen[i];
      if (s.left <= 0 || s.left >= kRightmost || s.last - s.first <= longest.ms) continue;
      const bool otherMoved = other.movesBetween(s.first, s.last) >= 2;
      if ((kind == Kind::OwnKey && !otherMoved) || (kind == Kind::BothKeys && otherMoved)) continue;
      longest = {s.last - s.first, s.first - seen.front().first};
    }
    return longest;
  }
};

struct Hold {
  bool valid = false;
  Track rocket1, rocket2;
};

// Holds the given keys (pressed in the given order, 5 ms apart) for `ms`, following both rockets.
Hold hold(Game& g, const std::vector<unsigned>& keys, double ms) {
  Hold h;
  const Rockets before = g.rockets();
  if (!before.left1 || !before.left2) return h;
  const double t0 = nowMs();
  h.rocket1.add(*before.left1, t0);
  h.rocket2.add(*before.left2, t0);
  for (unsigned kc : keys) {
    g.press(kc);
    sleepMs(5);
  }
  while (nowMs() < t0 + ms) {
    if (g.boxOpen()) {
      g.releaseAll();
      return h;
    }
    const Rockets r = g.rockets();
    const double t = nowMs();
    if (r.left1) h.rocket1.add(*r.left1, t);
    if (r.left2) h.rocket2.add(*r.left2, t);
    sleepMs(2);
  }
  g.releaseAll();
  // The last key-downs before the release are painted shortly after it.
  sleepMs(100);
  const Rockets after = g.rockets();
  if (g.boxOpen() || !after.left1 || !after.left2) return h;
  h.rocket1.add(*after.left1, t0 + ms);
  h.rocket2.add(*after.left2, t0 + ms);
  h.valid = true;
  return h;
}

// Rocket 1 to the left edge, rocket 2 to the right edge, where every trial starts.
bool home(Game& g, unsigned left, unsigned right) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const Rockets r = g.rockets();
    if (r.left1 == 0 && r.left2 == kRightmost) return true;
    g.focusGame();
    g.press(left);
    g.press(right);
    const double until = nowMs() + 4000;
    while (nowMs() < until && !g.boxOpen()) {
      const Rockets now = g.rockets();
      if (now.left1 == 0 && now.left2 == kRightmost) break;
      sleepMs(10);
    }
    g.releaseAll();
    if (g.boxOpen() && !g.nextIntro()) return false;
  }
  std::printf("the rockets could not be brought to the edges (%s)\n", g.lastSeen());
  return false;
}

int holdTrials(Game& g, int trials, Repeat repeat) {
  const unsigned right = g.keycode(XK_Right), left = g.keycode(XK_Left);
  const unsigned a = g.keycode(XK_a), d = g.keycode(XK_d);
  // Two seconds: at the X server's usual 660 ms and 25 per second some 35 key-downs, 280 pixels,
  // so that the rockets, setting off from opposite edges, pass each other and stay inside.
  const double holdMs = 2000;
  const double stallLimit = 2.0 * repeat.intervalMs;
  int failures = 0;
  if (!g.startTwoPlayers()) return 2;

  struct Plan {
    const char* what;
    std::vector<unsigned> keys;
  };
  const Plan alone[] = {{"Right alone", {right}}, {"A alone", {a}}};
  const Plan together[] = {{"Right, then A", {right, a}}, {"A, then Right", {a, right}}};
  int alone1 = 0, alone2 = 0;
  auto run = [&](const Plan& plan) -> std::optional<Hold> {
    for (int attempt = 0; attempt < 8; ++attempt) {
      if (!home(g, left, d) || !g.nextIntro()) return std::nullopt;
      Hold h = hold(g, plan.keys, holdMs);
      if (h.valid) return h;
      std::printf("note: %s was interrupted by a crash; again\n", plan.what);
    }
    return std::nullopt;
  };

  for (const Plan& plan : alone) {
    auto h = run(plan);
    if (!h) return 2;
    const int steps = plan.keys[0] == right ? h->rocket1.steps() : h->rocket2.steps();
    (plan.keys[0] == right ? alone1 : alone2) = steps;
    std::printf("%s: %d steps in %.0f ms\n", plan.what, steps, holdMs);
  }
  for (int i = 0; i < trials; ++i) {
    for (const Plan& plan : together) {
      auto h = run(plan);
      if (!h) return 2;
      const int s1 = h->rocket1.steps(), s2 = h->rocket2.steps();
      using K = Track::Kind;
      const double own1 = h->rocket1.longestStand(h->rocket2, K::OwnKey).ms;
      const double own2 = h->rocket2.longestStand(h->rocket1, K::OwnKey).ms;
      const bool ok = std::abs(s1 - alone1) <= 0.1 * alone1 && std::abs(s2 - alone2) <= 0.1 * alone2 &&
                      own1 <= stallLimit && own2 <= stallLimit;
      std::printf("%s %d: rocket 1 %d steps (longest stand %.0f ms, while the other moved %.0f ms), "
                  "rocket 2 %d steps (%.0f ms, %.0f ms)%s\n", plan.what, i + 1, s1,
                  h->rocket1.longestStand(h->rocket2, K::Any).ms, own1, s2,
                  h->rocket2.longestStand(h->rocket1, K::Any).ms, own2, ok ? "" : "  FAILED");
      const Track::Stand both = h->rocket1.longestStand(h->rocket2, K::BothKeys);
      if (both.ms > stallLimit) {
        std::printf("  note: both rockets stood still for %.0f ms at %.0f ms (the machine was busy)\n",
                    both.ms, both.at);
      }
      if (!ok) {
        ++failures;
        for (const Track* t : {&h->rocket1, &h->rocket2}) {
          std::printf("  places:");
          for (const auto& p : t->seen) std::printf(" %d@%.0f-%.0f", p.left, p.first - t->seen.front().first, p.last - t->seen.front().first);
          std::printf("\n");
        }
      }
    }
  }
  std::printf("alone: %d and %d steps; a key held with the other player's: within 10 %% of that, "
              "no stand of its own over %.0f ms\n", alone1, alone2, stallLimit);
  return failures ? 1 : 0;
}

// Player 2's keys by position: the X key codes that carry A, D and Q on each layout.
struct Layout {
  const char* name;
  unsigned a, d, q;
};
constexpr Layout kLayouts[] = {
    {"us", 38, 40, 24}, {"de", 38, 40, 24}, {"fr", 24, 40, 38}, {"ru", 38, 40, 24}};

// One layout: D, A and Q tapped once each. Returns false when a crash came in between.
bool tryLayout(Game& g, const Layout& layout, int& failures) {
  auto tapKey = [&](unsigned kc) {
    g.key(kc, true);
    sleepMs(15);
    g.key(kc, false);
  };
  auto waitFor = [&](auto done) {
    for (int i = 0; i < 300; ++i) {
      if (done()) return true;
      if (g.boxOpen()) return false;
      sleepMs(10);
    }
    return false;
  };
  const std::vector<unsigned> shotColours(std::begin(kShot2Colours), std::end(kShot2Colours));
  const int start = g.rockets().left2.value_or(-1);
  // The shot climbs from the rocket's middle: its 2-pixel column above the rocket.
  auto shotFlies = [&] { return g.count(start + 16, 0, 2, kRocketRow, shotColours) > 0; };
  // A shot of the layout before may still be climbing; a new one starts only after it.
  if (start < 0 || !waitFor([&] { return !shotFlies(); })) return !g.boxOpen();
  tapKey(layout.d);
  const bool right = waitFor([&] { return g.rockets().left2 == start + kStep; });
  tapKey(layout.a);
  const bool left = waitFor([&] { return g.rockets().left2 == start; });
  tapKey(layout.q);
  // A new shot starts just above the rocket (other sprites there would be crashing into it).
  const bool fired = waitFor([&] { return g.count(start + 16, kRocketRow - 48, 2, 48, shotColours) > 0; });
  if (g.boxOpen()) return false;
  std::printf("%s: D moves rocket 2 right: %s\n", layout.name, right ? "ok" : "FAILED");
  std::printf("%s: A moves rocket 2 left: %s\n", layout.name, left ? "ok" : "FAILED");
  std::printf("%s: Q fires rocket 2's shot: %s\n", layout.name, fired ? "ok" : "FAILED");
  failures += !right + !left + !fired;
  return true;
}

int layoutKeys(Game& g, char** names, int count) {
  if (!g.startTwoPlayers()) return 2;
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    const Layout* layout = nullptr;
    for (const Layout& l : kLayouts) {
      if (std::strcmp(l.name, names[i]) == 0) layout = &l;
    }
    if (!layout) {
      std::printf("unknown layout %s\n", names[i]);
      return 2;
    }
    // The X server tells the program of the new keymap before it sends the next key.
    const std::string command = std::string("setxkbmap -layout ") + layout->name;
    if (std::system(command.c_str()) != 0) {
      std::printf("setxkbmap %s failed\n", layout->name);
      return 2;
    }
    bool done = false;
    for (int attempt = 0; attempt < 8 && !done; ++attempt) {
      done = tryLayout(g, *layout, failures);
      if (!done) {
        std::printf("note: %s was interrupted by a crash; again\n", layout->name);
        if (!g.nextIntro()) return 2;
      }
    }
    if (!done) return 2;
  }
  std::system("setxkbmap -layout us");
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IOLBF, 0);  // lines as they come, for the test log
  if (argc < 4) {
    std::fputs("usage: zelmora-xkeys hold WINDOW TRIALS | layouts WINDOW NAME...\n", stderr);
    return 2;
  }
  Display* dpy = XOpenDisplay(nullptr);
  int ev, err, major, minor;
  if (!dpy || !XTestQueryExtension(dpy, &ev, &err, &major, &minor)) {
    std::fputs("xkeys: no display with the XTEST extension\n", stderr);
    return 2;
  }
  Game game(dpy, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  const std::string mode = argv[1];
  int result = 2;
  if (mode == "hold") {
    unsigned delay = 0, interval = 0;
    XkbGetAutoRepeatRate(dpy, XkbUseCoreKbd, &delay, &interval);
    result = holdTrials(game, std::atoi(argv[3]), {static_cast<int>(delay), static_cast<int>(interval)});
  } else if (mode == "layouts") {
    result = layoutKeys(game, argv + 3, argc - 3);
  }
  game.releaseAll();
  XCloseDisplay(dpy);
  return result;
}
