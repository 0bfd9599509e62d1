// zelmora-xkeys: holds and taps real keys on the game screen through the X server's test
// extension, as a player's keyboard would, and follows both rockets in the window's pixels.
//   zelmora-xkeys hold WINDOW TRIALS   a key held alone and tapped, then two players holding keys
//                                      together, TRIALS times in each order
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

#include "front/common/steering_repeat.h"
#include "tests/support/x_game.h"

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
  double releasedAt = 1e300;  // stands are judged up to the keys' release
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
    return static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.first > from && s.first < to; }));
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
      const double last = std::min(s.last, releasedAt);
      if (s.left <= 0 || s.left >= kRightmost || last - s.first <= longest.ms) continue;
      const bool otherMoved = other.movesBetween(s.first, last) >= 2;
      if ((kind == Kind::OwnKey && !otherMoved) || (kind == Kind::BothKeys && otherMoved)) continue;
      longest = {last - s.first, s.first - seen.front().first};
    }
    return longest;
  }
};

struct Hold {
  bool valid = false;
  Track rocket1, rocket2;
};

// From the press of a key to its last release, as the game window was sent them (the X server's
// own repeats come between, as presses or release-press pairs).
double heldMs(const std::vector<Game::KeySeen>& seen, unsigned keycode) {
  std::optional<Time> pressed, released;
  for (const Game::KeySeen& k : seen) {
    if (k.keycode != keycode) continue;
    if (k.press && !pressed) pressed = k.time;
    if (!k.press) released = k.time;
  }
  return pressed && released ? static_cast<double>(*released - *pressed) : 0;
}

// Holds the given keys (pressed in the given order, 5 ms apart) for `ms`, following both rockets.
Hold hold(Game& g, const std::vector<unsigned>& keys, double ms) {
  Hold h;
  const Rockets before = g.rockets();
  if (!before.left1 || !before.left2) return h;
  g.keysSeen.clear();
  const double t0 = nowMs();
  h.rocket1.add(*before.left1, t0);
  h.rocket2.add(*before.left2, t0);
  for (unsigned kc : keys) {
    g.press(kc);
    sleepMs(5);
  }
  auto follow = [&] {
    const Rockets r = g.rockets();
    const double t = nowMs();
    if (r.left1) h.rocket1.add(*r.left1, t);
    if (r.left2) h.rocket2.add(*r.left2, t);
  };
  while (nowMs() < t0 + ms) {
    if (g.boxOpen()) {
      g.releaseAll();
      return h;
    }
    follow();
    sleepMs(2);
  }
  g.releaseAll();
  XSync(g.display(), False);
  h.rocket1.releasedAt = h.rocket2.releasedAt = nowMs();
  // The last key-downs before the release are painted shortly after it: wait until both
  // rockets have stood still for a while.
  const double released = nowMs();
  while (nowMs() < released + 3000) {
    follow();
    const double last = std::max(h.rocket1.seen.back().first, h.rocket2.seen.back().first);
    if (nowMs() > std::max(released, last) + 150) break;
    sleepMs(5);
  }
  h.valid = !g.boxOpen();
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

// The key-downs a key held alone for `ms` gives: one at once, then one when the delay is over
// and one every interval after it.
int stepsAlone(double ms, Repeat repeat) {
  return ms <= repeat.delayMs ? 1 : 2 + static_cast<int>((ms - repeat.delayMs) / repeat.intervalMs);
}

// One rocket's steps against what its key, held alone as long as the X server had it down,
// would give; and its longest stall while the other rocket moved on.
struct Verdict {
  int steps, due;
  double heldMs, stand, ownStand;
  bool ok;
};
Verdict judge(const Track& rocket, const Track& other, double heldMs, Repeat repeat) {
  Verdict v{rocket.steps(),
            stepsAlone(heldMs, repeat),
            heldMs,
            rocket.longestStand(other, Track::Kind::Any).ms,
            rocket.longestStand(other, Track::Kind::OwnKey).ms,
            false};
  v.ok = std::abs(v.steps - v.due) <= 0.1 * v.due && v.ownStand <= 2.0 * repeat.intervalMs;
  return v;
}

int holdTrials(Game& g, int trials, Repeat repeat) {
  const unsigned right = g.keycode(XK_Right), left = g.keycode(XK_Left);
  const unsigned a = g.keycode(XK_a), d = g.keycode(XK_d);
  // Some 35 key-downs, 280 pixels, so that the rockets, setting off from opposite edges, pass
  // each other and stay inside.
  const double holdMs = repeat.delayMs + 34.0 * repeat.intervalMs;
  int failures = 0;
  if (!g.startTwoPlayers()) return 2;

  struct Plan {
    const char* what;
    std::vector<unsigned> keys;
  };
  const Plan alone[] = {{"Right alone", {right}}, {"A alone", {a}}};
  const Plan together[] = {{"Right, then A", {right, a}}, {"A, then Right", {a, right}}};
  auto run = [&](const Plan& plan, double ms = 0) -> std::optional<Hold> {
    for (int attempt = 0; attempt < 8; ++attempt) {
      if (!home(g, left, d) || !g.nextIntro()) return std::nullopt;
      Hold h = hold(g, plan.keys, ms > 0 ? ms : holdMs);
      if (h.valid) return h;
      std::printf("note: %s was interrupted by a crash; again\n", plan.what);
    }
    return std::nullopt;
  };
  auto show = [](const char* rocket, const Verdict& v) {
    std::printf(
        "  rocket %s: %d steps, %d due for %.0f ms held; longest stand %.0f ms, %.0f ms while "
        "the other moved on%s\n",
        rocket, v.steps, v.due, v.heldMs, v.stand, v.ownStand, v.ok ? "" : "  FAILED");
  };

  // Alone, a key gives what the schedule promises, its first repeat included.
  for (const Plan& plan : alone) {
    auto h = run(plan);
    if (!h) return 2;
    const bool first = plan.keys[0] == right;
    const Track& rocket = first ? h->rocket1 : h->rocket2;
    const Verdict v = judge(rocket, first ? h->rocket2 : h->rocket1, heldMs(g.keysSeen, plan.keys[0]), repeat);
    std::printf("%s\n", plan.what);
    show(first ? "1" : "2", v);
    failures += !v.ok;
    // Places: before the press, the press's step, the first repeat's step.
    const double firstRepeat = rocket.seen.size() > 2 ? rocket.seen[2].first - rocket.seen[0].first : 1e9;
    const bool soon = firstRepeat <= repeat.delayMs + 2.0 * repeat.intervalMs;
    std::printf("  first repeat seen %.0f ms after the press (due at %d ms)%s\n", firstRepeat, repeat.delayMs,
                soon ? "" : "  FAILED");
    failures += !soon;
  }
  // A tap shorter than the first delay is one step.
  {
    const Plan tap{"Right tapped for 100 ms", {right}};
    auto h = run(tap, 100);
    if (!h) return 2;
    const bool one = h->rocket1.steps() == 1;
    std::printf("%s: %d steps%s\n", tap.what, h->rocket1.steps(), one ? "" : "  FAILED");
    failures += !one;
  }
  // Together, each as much, and neither stalls while the other goes on.
  for (int i = 0; i < trials; ++i) {
    for (const Plan& plan : together) {
      auto h = run(plan);
      if (!h) return 2;
      const Verdict v1 = judge(h->rocket1, h->rocket2, heldMs(g.keysSeen, right), repeat);
      const Verdict v2 = judge(h->rocket2, h->rocket1, heldMs(g.keysSeen, a), repeat);
      std::printf("%s, %d\n", plan.what, i + 1);
      show("1", v1);
      show("2", v2);
      const Track::Stand both = h->rocket1.longestStand(h->rocket2, Track::Kind::BothKeys);
      if (both.ms > 2.0 * repeat.intervalMs) {
        std::printf("  note: both rockets stood still for %.0f ms at %.0f ms (the machine was busy)\n", both.ms,
                    both.at);
      }
      if (!v1.ok || !v2.ok) {
        ++failures;
        for (const Track* t : {&h->rocket1, &h->rocket2}) {
          std::printf("  places:");
          for (const auto& p : t->seen) {
            std::printf(" %d@%.0f-%.0f", p.left, p.first - t->seen.front().first, p.last - t->seen.front().first);
          }
          std::printf("\n");
        }
      }
    }
  }
  std::printf(
      "each rocket: its steps within 10 %% of what its key alone gives in the time it was held "
      "(%d ms delay, %d ms interval); no stall over %d ms while the other moved on\n",
      repeat.delayMs, repeat.intervalMs, 2 * repeat.intervalMs);
  return failures ? 1 : 0;
}

// Player 2's keys by position: the X key codes that carry A, D and Q on each layout.
struct Layout {
  const char* name;
  unsigned a, d, q;
};
constexpr Layout kLayouts[] = {{"us", 38, 40, 24}, {"de", 38, 40, 24}, {"fr", 24, 40, 38}, {"ru", 38, 40, 24}};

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
  if (std::system("setxkbmap -layout us") != 0) std::puts("note: the US layout could not be set back");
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
    // The game screen repeats held keys on the game's steering schedule, from the desktop's.
    const zelmora::RepeatTiming steering =
        zelmora::steeringRepeat({static_cast<int>(delay), static_cast<int>(interval)});
    result = holdTrials(game, std::atoi(argv[3]), {steering.delayMs, steering.intervalMs});
  } else if (mode == "layouts") {
    result = layoutKeys(game, argv + 3, argc - 3);
  }
  game.releaseAll();
  XCloseDisplay(dpy);
  return result;
}
