// What the page shows of its desktop in a browser's viewport: the whole desktop where it fits,
// otherwise the window in front alone, on desk, phone and full-screen viewports, and the way a
// point in the viewport maps back to the desktop pixel drawn there.
#include <gtest/gtest.h>

#include "credits/ende.h"
#include "front/common/window_fit.h"
#include "game/spiel.h"
#include "info/erklaerung.h"
#include "title/start.h"

namespace zelmora {
namespace {

constexpr int kDesktopWidth = 1024, kDesktopHeight = 768;
// The page's window frame: border 3, caption bar 20; a window without a border has no frame.
constexpr int kBorder = 3, kCaptionBar = 20;
int pixels(int twips) { return (twips + 7) / 15; }

struct Screen {
  const char* name;
  const FormDef& def;
  FitBox frame;  // on the desktop, checked against the screen's own size
};

// Centred ones in the middle of the desktop, the game at its stored place.
const Screen kTitle{"title", kStartForm, {266, 122, 491, 524}};
const Screen kGame{"game", kSpielForm, {140, 40, 516, 524}};
const Screen kInfo{"info", kErklaerungForm, {258, 123, 507, 522}};
const Screen kCredits{"credits", kEndeForm, {349, 264, 325, 239}};
const Screen kNone{"no window", kStartForm, {0, 0, 0, 0}};

void expectFrameOf(const Screen& s) {
  if (s.frame.w == 0) return;
  const WindowDef& w = s.def.window;
  const bool framed = w.border != BorderStyle::None;
  EXPECT_EQ(s.frame.w, pixels(w.clientWidth) + (framed ? 2 * kBorder : 0));
  EXPECT_EQ(s.frame.h, pixels(w.clientHeight) + (framed ? 2 * kBorder + kCaptionBar : 0));
  if (w.centred) {
    EXPECT_EQ(s.frame.x, (kDesktopWidth - s.frame.w) / 2);
    EXPECT_EQ(s.frame.y, (kDesktopHeight - s.frame.h) / 2);
  } else {
    EXPECT_EQ(s.frame.x, pixels(w.left));
    EXPECT_EQ(s.frame.y, pixels(w.top));
  }
}

struct Case {
  const char* what;
  const Screen& screen;
  Viewport viewport;
  bool wholeDesktop;
  double scale;
  FitBox placed;
};

const FitBox kDesktop{0, 0, kDesktopWidth, kDesktopHeight};

Viewport view(double width, double height, double ratio, bool fullScreen = false, FitMargins keepFree = {}) {
  Viewport v;
  v.width = width, v.height = height, v.pixelRatio = ratio, v.fullScreen = fullScreen, v.keepFree = keepFree;
  return v;
}

// clang-format off
const Case kCases[] = {
    // A desk browser: the desktop as it always was, across the top and centred.
    {"desk",                   kTitle,   view(1100,  820, 1),    true,  1, {  38,   0, 1024,  768}},
    {"desk, ratio 2",          kTitle,   view(1100,  820, 2),    true,  2, {  76,   0, 2048, 1536}},
    {"desk, ratio 1.25",       kGame,    view(1100,  820, 1.25), true,  1, { 175,   0, 1024,  768}},
    {"exactly the desktop",    kTitle,   view(1024,  768, 1),    true,  1, {   0,   0, 1024,  768}},
    {"a large screen",         kTitle,   view(2100, 1600, 1),    true,  2, {  26,   0, 2048, 1536}},
    // One pixel short of the desktop: the window alone.
    {"one pixel too narrow",   kTitle,   view(1023,  768, 1),    false, 1, { 266, 122,  491,  524}},
    {"one pixel too low",      kGame,    view(1100,  767, 1),    false, 1, { 292, 121,  516,  524}},
    // Phones at ratio 3, upright and turned: two device pixels a pixel.
    {"phone upright",          kTitle,   view( 390,  844, 3),    false, 2, {  94, 742,  982, 1048}},
    {"phone turned",           kTitle,   view( 844,  390, 3),    false, 2, { 775,  61,  982, 1048}},
    {"phone upright, game",    kGame,    view( 390,  844, 3),    false, 2, {  69, 742, 1032, 1048}},
    {"phone turned, help",     kInfo,    view( 844,  390, 3),    false, 2, { 759,  63, 1014, 1044}},
    {"phone, credits",         kCredits, view( 390,  844, 3),    false, 3, {  97, 907,  975,  717}},
    // Full screen always shows the window alone, even where the desktop would fit.
    {"full screen, game",      kGame,    view(1920, 1080, 1, true), false, 2, { 444,  16, 1032, 1048}},
    {"full screen, title",     kTitle,   view(1920, 1080, 1, true), false, 2, { 469,  16,  982, 1048}},
    {"full screen, credits",   kCredits, view(1920, 1080, 1, true), false, 4, { 310,  62, 1300,  956}},
    {"full screen 4k, game",   kGame,    view(3840, 2160, 1, true), false, 4, { 888,  32, 2064, 2096}},
    // Too small for one device pixel a pixel: a fraction, whichever side is shorter decides.
    {"tiny, height decides",   kGame,    view( 400,  300, 1),    false, 300.0 / 524, {  52,   0,  295,  300}},
    {"tiny, width decides",    kTitle,   view( 245,  600, 1),    false, 245.0 / 491, {   0, 169,  245,  261}},
    // No window open: the desktop stands in for it.
    {"phone, no window",       kNone,    view( 390,  844, 3),    false, 1, {  73, 882, 1024,  768}},
    // Room kept free (for controls laid over the page): the window fits in what is left.
    {"phone, bottom kept",     kGame,    view( 390,  844, 3, false, {0, 0, 0, 200}), false, 2, {  69, 442, 1032, 1048}},
    {"desk, side kept",        kTitle,   view(1100,  820, 1, false, {100, 0, 0, 0}), false, 1, { 354, 148,  491,  524}},
    {"phone, sides kept",      kTitle,   view( 844,  390, 3, false, {30.2, 10, 30.2, 0}), false, 2, { 775,  76,  982, 1048}},
};
// clang-format on

TEST(WindowFit, WhatIsShownAtWhatFactorAndWhere) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    expectFrameOf(c.screen);
    const WindowFit fit = fitWindow(c.viewport, kDesktopWidth, kDesktopHeight, c.screen.frame);
    EXPECT_EQ(fit.wholeDesktop, c.wholeDesktop);
    const FitBox source = c.wholeDesktop || c.screen.frame.w == 0 ? kDesktop : c.screen.frame;
    EXPECT_EQ(fit.source.x, source.x);
    EXPECT_EQ(fit.source.y, source.y);
    EXPECT_EQ(fit.source.w, source.w);
    EXPECT_EQ(fit.source.h, source.h);
    EXPECT_DOUBLE_EQ(fit.scale, c.scale);
    EXPECT_EQ(fit.wholeFactor(), c.scale >= 1);
    EXPECT_EQ(fit.placed.x, c.placed.x);
    EXPECT_EQ(fit.placed.y, c.placed.y);
    EXPECT_EQ(fit.placed.w, c.placed.w);
    EXPECT_EQ(fit.placed.h, c.placed.h);
    // Wholly inside the viewport, and inside what is kept free.
    const double r = c.viewport.pixelRatio;
    EXPECT_GE(fit.placed.x, c.viewport.keepFree.left * r);
    EXPECT_GE(fit.placed.y, c.viewport.keepFree.top * r);
    EXPECT_LE(fit.placed.x + fit.placed.w, (c.viewport.width - c.viewport.keepFree.right) * r);
    EXPECT_LE(fit.placed.y + fit.placed.h, (c.viewport.height - c.viewport.keepFree.bottom) * r);
  }
}

// Every device pixel of a shown desktop pixel's block maps back to that pixel, the first and
// the last of the block alike, and the block's corner is where the pixel is drawn.
TEST(WindowFit, PointsMapBackToThePixelDrawnThere) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const WindowFit fit = fitWindow(c.viewport, kDesktopWidth, kDesktopHeight, c.screen.frame);
    for (int x = fit.source.x; x < fit.source.x + fit.source.w; ++x) {
      const double left = fit.deviceX(x), right = fit.deviceX(x + 1);
      ASSERT_EQ(fit.desktopX(left + 0.01), x) << "x " << x;
      ASSERT_EQ(fit.desktopX(right - 0.01), x) << "x " << x;
    }
    for (int y = fit.source.y; y < fit.source.y + fit.source.h; ++y) {
      const double top = fit.deviceY(y), bottom = fit.deviceY(y + 1);
      ASSERT_EQ(fit.desktopY(top + 0.01), y) << "y " << y;
      ASSERT_EQ(fit.desktopY(bottom - 0.01), y) << "y " << y;
    }
    EXPECT_DOUBLE_EQ(fit.deviceX(fit.source.x), fit.placed.x);
    EXPECT_DOUBLE_EQ(fit.deviceY(fit.source.y), fit.placed.y);
    // A whole factor: the device pixel at a block's corner is exact, no pixel straddles two.
    if (fit.wholeFactor()) {
      EXPECT_DOUBLE_EQ(fit.deviceX(fit.source.x + fit.source.w), fit.placed.x + fit.placed.w);
      EXPECT_DOUBLE_EQ(fit.deviceY(fit.source.y + fit.source.h), fit.placed.y + fit.placed.h);
    }
  }
}

TEST(WindowFit, AnEmptyViewportShowsTheDesktopAsItIs) {
  const WindowFit fit = fitWindow(view(0, 0, 1), kDesktopWidth, kDesktopHeight, kGame.frame);
  EXPECT_TRUE(fit.wholeDesktop);
  EXPECT_DOUBLE_EQ(fit.scale, 1);
  EXPECT_EQ(fit.placed.w, kDesktopWidth);
  EXPECT_EQ(fit.desktopX(5.5), 5);
}

}  // namespace
}  // namespace zelmora
