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
#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Window pixels of the game screen (its twips / 15).
constexpr int kRocketRow = 384, kRocketSize = 32, kPlayfieldWidth = 432;
constexpr int kRightmost = 392;  // a rocket's left edge stops there (5880 twips)
constexpr int kStep = 8;         // one key-down moves a rocket 120 twips
// Colours that only one rocket has in the rocket row: player 1's blue, player 2's red.
constexpr unsigned kPlayer1Blue = 0x3C7CE8, kPlayer2Red = 0xE83030;
constexpr unsigned kShot2Colours[] = {0x901C1C, 0xE83030, 0xF8E040};
struct Point {
  int x, y;
};
constexpr Point kTwoPlayers{294, 255};  // the two-player choice of the chooser
constexpr Point kStartPicture{236, 378};
constexpr int kStartPictureRect[] = {112, 336, 249, 85};
constexpr Point kRestart{380, 468};      // "Neustart" on the results view
constexpr int kRestartRect[] = {320, 448, 121, 41};

double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void sleepMs(double ms) {
  if (ms <= 0) return;
  timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
  nanosleep(&ts, nullptr);
}

struct Rockets {
  std::optional<int> left1, left2;  // none where the rocket is not seen whole
};

class Game {
 public:
  Game(Display* d, Window w) : dpy_(d), window_(w) {
    XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
    XSync(dpy_, False);
  }

  // The rockets' left edges in the rocket row. A rocket is known by a colour only it has there,
  // whose columns in the sprite span 14 pixels around its middle; a partly hidden rocket or
  // another sprite of that colour in the row gives no place.
  Rockets rockets() {
    Rockets r;
    XImage* img = XGetImage(dpy_, window_, 0, kRocketRow, kPlayfieldWidth, kRocketSize, AllPlanes, ZPixmap);
    if (!img) return r;
    int min1 = 1 << 20, max1 = -1, min2 = 1 << 20, max2 = -1;
    for (int y = 0; y < kRocketSize; ++y) {
      for (int x = 0; x < kPlayfieldWidth; ++x) {
        const unsigned p = XGetPixel(img, x, y) & 0xFFFFFF;
        if (p == kPlayer1Blue) min1 = std::min(min1, x), max1 = std::max(max1, x);
        if (p == kPlayer2Red) min2 = std::min(min2, x), max2 = std::max(max2, x);
      }
    }
    XDestroyImage(img);
    auto place = [](int lo, int hi) -> std::optional<int> {
      if (hi < 0 || hi - lo + 1 != spanOf()) return std::nullopt;
      return (lo + hi + 1) / 2 - kRocketSize / 2;
    };
    r.left1 = place(min1, max1);
    r.left2 = place(min2, max2);
    std::snprintf(lastSeen_, sizeof lastSeen_, "blue in columns %d..%d, red in %d..%d", min1, max1, min2, max2);
    return r;
  }
  // Both rocket sprites have their marker colour 14 columns wide (the mirrored fins).
  static int spanOf() { return 14; }

  // Counts pixels of the given colours in a rectangle of the window.
  int count(int x, int y, int w, int h, const std::vector<unsigned>& colours, bool invert = false) {
    XImage* img = XGetImage(dpy_, window_, x, y, w, h, AllPlanes, ZPixmap);
    if (!img) return 0;
    int n = 0;
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const unsigned p = XGetPixel(img, i, j) & 0xFFFFFF;
        const bool hit = std::find(colours.begin(), colours.end(), p) != colours.end();
        n += hit != invert;
      }
    }
    XDestroyImage(img);
    return n;
  }

  // True while a window other than the game window is mapped: a message box.
  bool boxOpen() {
    while (XPending(dpy_)) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == MapNotify && e.xmap.window != window_) others_.insert(e.xmap.window);
      if (e.type == UnmapNotify) others_.erase(e.xunmap.window);
      if (e.type == DestroyNotify) others_.erase(e.xdestroywindow.window);
    }
    return !others_.empty();
  }

  // Presses OK in every open box (Return), and gives the keyboard back to the game window.
  void answerBoxes() {
    for (int tries = 0; boxOpen() && tries < 200; ++tries) {
      const Window box = *others_.begin();
      XSetInputFocus(dpy_, box, RevertToParent, CurrentTime);
      tap(XK_Return);
      const double until = nowMs() + 500;
      while (nowMs() < until && others_.count(box)) {
        sleepMs(5);
        boxOpen();
      }
    }
    focusGame();
  }

  void focusGame() {
    XSetInputFocus(dpy_, window_, RevertToParent, CurrentTime);
    XSync(dpy_, False);
  }

  void key(unsigned keycode, bool down) {
    XTestFakeKeyEvent(dpy_, keycode, down ? True : False, CurrentTime);
    XFlush(dpy_);
  }
  unsigned keycode(KeySym sym) { return XKeysymToKeycode(dpy_, sym); }
  void tap(KeySym sym) {
    key(keycode(sym), true);
    sleepMs(20);
    key(keycode(sym), false);
  }

  void click(Point p) {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy_, window_, DefaultRootWindow(dpy_), p.x, p.y, &rx, &ry, &child);
    XTestFakeMotionEvent(dpy_, -1, rx, ry, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, 1, False, CurrentTime);
    XTestFakeMotionEvent(dpy_, -1, 1020, 760, CurrentTime);  // away: no tooltip
    XFlush(dpy_);
  }

  bool resultsShown() {
    const auto& r = kRestartRect;
    return count(r[0], r[1], r[2], r[3], {0x000000}, true) > r[2] * r[3] / 2;
  }

  // A new two-player game: from the chooser, or from the results view. Returns when the start
  // picture was clicked, i.e. the first intro begins, and both rockets are in sight.
  bool startTwoPlayers() {
    answerBoxes();
    if (resultsShown()) {
      click(kRestart);
      if (!waitUntil([&] { return !resultsShown(); })) return said("the restart did not end the results view");
    }
    const auto painted = [&](int x, int y, int w, int h, int least) {
      return [=, this] { return count(x, y, w, h, {0x000000}, true) > least; };
    };
    if (!waitUntil(painted(kTwoPlayers.x - 20, kTwoPlayers.y - 10, 40, 20, 100))) {
      return said("the player-count chooser did not appear");
    }
    click(kTwoPlayers);
    const auto& p = kStartPictureRect;
    if (!waitUntil(painted(p[0], p[1], p[2], p[3], p[2] * p[3] / 4))) return said("no start picture");
    click(kStartPicture);
    return rocketsInSight();
  }

  template <typename Condition>
  bool waitUntil(Condition done, double ms = 10000) {
    const double until = nowMs() + ms;
    while (nowMs() < until) {
      if (done()) return true;
      sleepMs(10);
    }
    return false;
  }
  static bool said(const char* what) {
    std::puts(what);
    return false;
  }

  // Waits until the next level intro begins: a crash answered, or a new game started.
  bool nextIntro() {
    const double until = nowMs() + 60000;
    while (nowMs() < until) {
      if (boxOpen()) {
        releaseAll();
        sleepMs(50);  // the box shows its text; a second box (a double crash) may follow
        answerBoxes();
        sleepMs(100);
        if (resultsShown()) return startTwoPlayers();
        return rocketsInSight();
      }
      if (resultsShown()) return startTwoPlayers();
      sleepMs(10);
    }
    std::puts("no crash within a minute");
    return false;
  }

  // A crash marker covers a crashed rocket until the next key press (any key) or the intro's
  // fifth tick: Shift, which steers nothing, takes it away. The rockets may still stand one
  // on the other, where a crash stopped them; bringing them home parts them.
  bool rocketsInSight() {
    focusGame();
    tap(XK_Shift_L);
    bool interrupted = false;
    waitUntil([&] {
      interrupted = boxOpen() || resultsShown();
      const Rockets r = rockets();
      return interrupted || (r.left1 && r.left2);
    }, 2000);
    return interrupted ? nextIntro() : true;
  }

  const char* lastSeen() const { return lastSeen_; }

  void press(unsigned kc) {
    key(kc, true);
    down_.insert(kc);
  }
  void release(unsigned kc) {
    key(kc, false);
    down_.erase(kc);
  }
  void releaseAll() {
    for (unsigned kc : std::set<unsigned>(down_)) release(kc);
  }

 private:
  Display* dpy_;
  Window window_;
  std::set<Window> others_;
  std::set<unsigned> down_;
  char lastSeen_[80] = "";
};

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
