// The whole scale factor and the place of a window, for screens of several sizes and densities:
// the windows fit the available area with their frames, and a top-left corner is never off it.
#include <gtest/gtest.h>

#include "front/desktop/platform/platform_choice.h"
#include "front/desktop/window/geometry.h"

namespace zelmora {
namespace {

// The largest client area of the screens with a frame: the game window, 510 x 498.
constexpr QSize kGame(510, 498);

struct ScaleCase {
  const char* screen;
  QSize available;  // device pixels, panels taken off
  double requested;
  int factor;
};

TEST(ScreenFit, LargestWholeFactorThatFits) {
  const ScaleCase cases[] = {
      {"1024x768 at 100 %", {1024, 768}, 1.0, 1},
      {"1024x768 asked for 3x", {1024, 768}, 3.0, 1},
      {"1920x1080 at 150 % with a panel", {1920, 1040}, 1.5, 1},
      {"1920x1080 at 125 %", {1920, 1080}, 1.25, 1},
      {"2048x1536 at 200 %", {2048, 1536}, 2.0, 2},
      {"2560x1440 at 200 % with a panel", {2560, 1400}, 2.0, 2},
      {"2560x1600 asked for 3x", {2560, 1600}, 3.0, 2},
      {"3840x2160 at 150 %", {3840, 2160}, 1.5, 2},
      {"3840x2160 at 300 %", {3840, 2160}, 3.0, 3},
      {"3840x2160 at 400 %", {3840, 2160}, 4.0, 3},
      {"5120x2880 at 250 %", {5120, 2880}, 2.5, 3},
      {"800x600, smaller than the window", {800, 600}, 1.0, 1},
      {"640x480 asked for 2x: never below 1", {640, 480}, 2.0, 1},
      {"a density below 1 asked for", {1920, 1080}, 0.5, 1},
      // Exactly the window with its frame at 2x fits; one pixel less does not.
      {"just fits at 2x", (kGame + kFrameAllowance) * 2, 2.0, 2},
      {"one line short at 2x", (kGame + kFrameAllowance) * 2 - QSize(0, 1), 2.0, 1},
  };
  for (const ScaleCase& c : cases) {
    EXPECT_EQ(fittingScale(c.requested, kGame, c.available), c.factor) << c.screen;
  }
}

struct PlaceCase {
  const char* what;
  QRect area;  // logical pixels
  QSize size;
  QPoint wanted;
  QPoint placed;
};

TEST(ScreenFit, TopLeftCornerStaysOnTheScreen) {
  const PlaceCase cases[] = {
      {"the game's stored place fits", {0, 0, 1024, 768}, {510, 498}, {140, 40}, {140, 40}},
      {"centred title on 1024x768", {0, 0, 1024, 768}, {485, 498}, {269, 135}, {269, 135}},
      // A window centred on a smaller screen would start above and left of it.
      {"centred on a screen smaller than the window", {0, 0, 341, 256}, {485, 498}, {-72, -121}, {0, 0}},
      {"stored place pushed back from the right and bottom", {0, 0, 600, 500}, {510, 498}, {140, 40}, {90, 2}},
      {"a panel on top and left", {64, 32, 960, 736}, {510, 498}, {10, 10}, {64, 32}},
      {"a second screen to the right", {1024, 0, 1280, 1024}, {510, 498}, {140, 40}, {1024, 40}},
      {"wider than the area: the left edge, not beyond", {0, 0, 400, 800}, {510, 498}, {140, 40}, {0, 40}},
  };
  for (const PlaceCase& c : cases) {
    const QPoint p = keptOnScreen(c.wanted, c.size, c.area);
    EXPECT_EQ(p, c.placed) << c.what;
    EXPECT_TRUE(c.area.contains(p)) << c.what;
  }
}

struct PlatformCase {
  const char* what;
  const char* platform;  // QT_QPA_PLATFORM
  const char* display;
  const char* wayland;
  const char* chosen;
};

TEST(PlatformChoice, XWaylandWhenBothAreThereWaylandWhenAlone) {
  const PlatformCase cases[] = {
      {"X11 session", nullptr, ":0", nullptr, "xcb"},
      {"Wayland session with XWayland", nullptr, ":0", "wayland-0", "xcb"},
      {"Wayland only", nullptr, nullptr, "wayland-0", "wayland"},
      {"Wayland only, empty DISPLAY", nullptr, "", "wayland-0", "wayland"},
      {"a session's list, both there", "wayland;xcb", ":0", "wayland-0", "xcb"},
      {"a session's list, Wayland only", "wayland;xcb", nullptr, "wayland-0", "wayland"},
      {"one platform named: as told", "wayland", ":0", "wayland-0", "wayland"},
      {"offscreen: as told", "offscreen", nullptr, nullptr, "offscreen"},
      {"nothing there: left to Qt's own message", nullptr, nullptr, nullptr, ""},
  };
  for (const PlatformCase& c : cases) {
    EXPECT_EQ(chosenPlatform(c.platform, c.display, c.wayland), c.chosen) << c.what;
  }
}

}  // namespace
}  // namespace zelmora
