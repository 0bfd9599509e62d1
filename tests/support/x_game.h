#pragma once
// The game screen in a real window, driven through the X server's test extension as a player's
// mouse and keyboard would drive it, and read back from the window's pixels: both rockets'
// places, message boxes answered, new two-player games started. For the real-window tests and
// the key latency benchmark.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "game/playfield.h"

namespace zelmora::xgame {

// Window pixels of the game screen: its twips / 15.
constexpr int kTwipsPerPixel = 15;
constexpr int kRocketRow = playfield::kRocketTop / kTwipsPerPixel;
constexpr int kRocketSize = playfield::kSpriteSize / kTwipsPerPixel;
constexpr int kPlayfieldWidth = playfield::kWidth / kTwipsPerPixel;
constexpr int kRightmost = playfield::kRocketRightmost / kTwipsPerPixel;  // a rocket's left edge stops there
constexpr int kStep = playfield::kSteeringStep / kTwipsPerPixel;          // one key-down moves a rocket this far
// Colours that only one rocket has in the rocket row: player 1's blue, player 2's red.
constexpr unsigned kPlayer1Blue = 0x3C7CE8, kPlayer2Red = 0xE83030;
constexpr int kMarkerSpan = 14;  // both sprites have that colour 14 columns wide (mirrored fins)
constexpr unsigned kShot2Colours[] = {0x901C1C, 0xE83030, 0xF8E040};
struct Point {
  int x, y;
};
constexpr Point kTwoPlayers{294, 255};  // the two-player choice of the chooser
constexpr Point kStartPicture{236, 378};
constexpr int kStartPictureRect[] = {112, 336, 249, 85};
constexpr Point kRestart{380, 468};  // "Neustart" on the results view
constexpr int kRestartRect[] = {320, 448, 121, 41};

inline double nowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline void sleepMs(double ms) {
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
    // The keys as the game window gets them, with the X server's time stamps.
    XSelectInput(dpy_, window_, KeyPressMask | KeyReleaseMask);
    XSync(dpy_, False);
  }

  // A key event the game window got: press or release, key code, the server's time in ms.
  struct KeySeen {
    bool press;
    unsigned keycode;
    Time time;
  };
  std::vector<KeySeen> keysSeen;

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
      if (hi < 0 || hi - lo + 1 != kMarkerSpan) return std::nullopt;
      return (lo + hi + 1) / 2 - kRocketSize / 2;
    };
    r.left1 = place(min1, max1);
    r.left2 = place(min2, max2);
    std::snprintf(lastSeen_, sizeof lastSeen_, "blue in columns %d..%d, red in %d..%d", min1, max1, min2, max2);
    return r;
  }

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

  // True while a window other than the game window is mapped: a message box. Reads the events
  // that have come; those of other kinds go to `otherEvent`.
  bool boxOpen() {
    while (XPending(dpy_)) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == MapNotify && e.xmap.window != window_) {
        others_.insert(e.xmap.window);
      } else if (e.type == UnmapNotify) {
        others_.erase(e.xunmap.window);
      } else if (e.type == DestroyNotify) {
        others_.erase(e.xdestroywindow.window);
      } else if (e.type == KeyPress || e.type == KeyRelease) {
        keysSeen.push_back({e.type == KeyPress, e.xkey.keycode, e.xkey.time});
      } else if (otherEvent) {
        otherEvent(e);
      }
    }
    return !others_.empty();
  }
  std::function<void(const XEvent&)> otherEvent;

  Display* display() const { return dpy_; }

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
    waitUntil(
        [&] {
          interrupted = boxOpen() || resultsShown();
          const Rockets r = rockets();
          return interrupted || (r.left1 && r.left2);
        },
        2000);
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

}  // namespace zelmora::xgame
