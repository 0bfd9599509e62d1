// The whole-factor fit of each screen's content on common screen sizes, and at the edges.
#include <gtest/gtest.h>

#include "credits/ende.h"
#include "game/spiel.h"
#include "info/erklaerung.h"
#include "front/common/zoom_fit.h"
#include "title/start.h"

namespace zelmora {
namespace {

// A screen's client size in pixels (15 twips to the pixel).
int pixels(int twips) { return (twips + 7) / 15; }

struct Screen {
  const char* name;
  const FormDef& def;
  int width;  // the client size at 1x, checked against the screen itself
  int height;
};

const Screen kGame{"game", kSpielForm, 510, 498};
const Screen kTitle{"title", kStartForm, 485, 498};
const Screen kInfo{"info", kErklaerungForm, 501, 496};
const Screen kCredits{"credits", kEndeForm, 325, 239};

struct Case {
  const Screen& screen;
  int areaWidth;
  int areaHeight;
  ZoomFit expected;
};

// clang-format off
const Case kCases[] = {
    {kGame,    1366,  768, {1, 428, 135}},
    {kGame,    1920, 1080, {2, 450,  42}},
    {kGame,    2560, 1440, {2, 770, 222}},
    {kGame,    3840, 2160, {4, 900,  84}},
    {kTitle,   1366,  768, {1, 440, 135}},
    {kTitle,   1920, 1080, {2, 475,  42}},
    {kTitle,   2560, 1440, {2, 795, 222}},
    {kTitle,   3840, 2160, {4, 950,  84}},
    {kInfo,    1366,  768, {1, 432, 136}},
    {kInfo,    1920, 1080, {2, 459,  44}},
    {kInfo,    2560, 1440, {2, 779, 224}},
    {kInfo,    3840, 2160, {4, 918,  88}},
    {kCredits, 1366,  768, {3, 195,  25}},
    {kCredits, 1920, 1080, {4, 310,  62}},
    {kCredits, 2560, 1440, {6, 305,   3}},
    {kCredits, 3840, 2160, {9, 457,   4}},
    // The window at its own size, an exact fit, one pixel short of it, and too small an area.
    {kGame,     510,  498, {1,   0,   0}},
    {kGame,    1020,  996, {2,   0,   0}},
    {kGame,    1019,  996, {1, 254, 249}},
    {kGame,     400,  300, {1,   0,   0}},
};
// clang-format on

TEST(ZoomFit, FactorAndPlaceOnEachScreenSize) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.screen.name << " on " << c.areaWidth << "x" << c.areaHeight);
    ASSERT_EQ(pixels(c.screen.def.window.clientWidth), c.screen.width);
    ASSERT_EQ(pixels(c.screen.def.window.clientHeight), c.screen.height);
    const ZoomFit fit = fitZoom(c.areaWidth, c.areaHeight, c.screen.width, c.screen.height);
    EXPECT_EQ(fit.factor, c.expected.factor);
    EXPECT_EQ(fit.left, c.expected.left);
    EXPECT_EQ(fit.top, c.expected.top);
  }
}

TEST(ZoomFit, NoContentStaysAtOneToOne) {
  const ZoomFit fit = fitZoom(1920, 1080, 0, 0);
  EXPECT_EQ(fit.factor, 1);
  EXPECT_EQ(fit.left, 0);
  EXPECT_EQ(fit.top, 0);
}

}  // namespace
}  // namespace zelmora
