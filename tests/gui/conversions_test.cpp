#include "front/desktop/input/key_map.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

#include "front/desktop/platform/display_check.h"
#include "front/desktop/window/fonts.h"
#include "front/desktop/window/geometry.h"

namespace zelmora {
namespace {

struct KeyCase {
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  quint32 scanCode;
  int vk;
};

TEST(KeyMap, QtKeysBecomeWindowsCodes) {
  const KeyCase cases[] = {
      {Qt::Key_Control, Qt::ControlModifier, 0, 17},
      {Qt::Key_Shift, Qt::ShiftModifier, 0, 16},
      {Qt::Key_Alt, Qt::AltModifier, 0, 18},
      {Qt::Key_Left, Qt::NoModifier, 0, 37},
      {Qt::Key_Up, Qt::NoModifier, 0, 38},
      {Qt::Key_Right, Qt::NoModifier, 0, 39},
      {Qt::Key_Down, Qt::NoModifier, 0, 40},
      {Qt::Key_Space, Qt::NoModifier, 0, 32},
      {Qt::Key_Return, Qt::NoModifier, 0, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, 0, 13},
      {Qt::Key_Escape, Qt::NoModifier, 0, 27},
      {Qt::Key_Backspace, Qt::NoModifier, 0, 8},
      {Qt::Key_Tab, Qt::NoModifier, 0, 9},
      {Qt::Key_A, Qt::NoModifier, 0, 65},
      {Qt::Key_A, Qt::ShiftModifier, 0, 65},  // upper case regardless of Shift
      {Qt::Key_Z, Qt::ControlModifier, 0, 90},
      {Qt::Key_0, Qt::NoModifier, 0, 48},
      {Qt::Key_9, Qt::NoModifier, 0, 57},
      {Qt::Key_F1, Qt::NoModifier, 0, 112},
      {Qt::Key_F12, Qt::NoModifier, 0, 123},
      {Qt::Key_Delete, Qt::NoModifier, 0, 46},
      {Qt::Key_Home, Qt::NoModifier, 0, 36},
      {Qt::Key_5, Qt::KeypadModifier, 0, 101},      // keypad digits have their own codes
      {Qt::Key_Exclam, Qt::ShiftModifier, 10, 49},  // Shift+1 is still the key 1
      {Qt::Key_Equal, Qt::ShiftModifier, 19, 48},   // Shift+0 on the German layout
      {Qt::Key_Odiaeresis, Qt::NoModifier, 0, 192},
      {Qt::Key_VolumeUp, Qt::NoModifier, 0, 0},  // the screens never see it
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(windowsKeyCode(c.qtKey, c.modifiers, c.scanCode), c.vk)
        << "Qt key 0x" << std::hex << c.qtKey << " scan " << std::dec << c.scanCode;
  }
}

// The keys of both players on every layout: the layout's Latin letter where the key has one,
// else the US letter of the key's position (X11 key codes: A 38, D 40, Q 24 on the US layout).
TEST(KeyMap, LetterKeysOnEveryLayout) {
  struct LayoutCase {
    const char* layout;
    int qtKey;
    quint32 scanCode;
    int vk;
  };
  const LayoutCase cases[] = {
      {"us", Qt::Key_A, 38, 65},      {"us", Qt::Key_D, 40, 68},
      {"us", Qt::Key_Q, 24, 81},      {"de", Qt::Key_Z, 29, 90},  // Z where US has Y
      {"de", Qt::Key_Y, 52, 89},      {"fr", Qt::Key_A, 24, 65},  // AZERTY: A where US has Q
      {"fr", Qt::Key_Q, 38, 81},      {"fr", Qt::Key_D, 40, 68},
      {"fr", Qt::Key_Comma, 58, 188},  // a symbol keeps its own code, not the US M
      {"ru", 0x424, 38, 65},           // Cyrillic EF on the A key
      {"ru", 0x412, 40, 68},           // VE on the D key
      {"ru", 0x419, 24, 81},           // SHORT I on the Q key
      {"ru", 0x42c, 58, 77},           // SOFT SIGN on the M key
      {"ru", 0x416, 47, 0},            // ZHE on the US semicolon: no letter there
      {"gr", 0x391, 38, 65},           // Greek ALPHA on the A key
      {"offscreen", 0x424, 0, 0},      // no scan code, no position to go by
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(windowsKeyCode(c.qtKey, Qt::NoModifier, c.scanCode), c.vk)
        << c.layout << ": Qt key 0x" << std::hex << c.qtKey << " scan " << std::dec << c.scanCode;
    EXPECT_EQ(windowsKeyCode(c.qtKey, Qt::ShiftModifier, c.scanCode), c.vk) << c.layout << " with Shift";
  }
}

TEST(Fonts, PointsBecomeWholePixels) {
  const std::pair<double, int> cases[] = {{11.25, 15}, {12, 16},    {14.25, 19}, {9.75, 13},
                                          {8.25, 11},  {27.75, 37}, {60, 80}};
  for (auto [points, pixels] : cases) EXPECT_EQ(fontPixelSize(points), pixels) << points;
}

TEST(Fonts, QtFontCarriesFaceSizeAndWeightAndIsMadeOnce) {
  const QFont& bold = qtFont(Font{"Arial", 11.25, true});
  EXPECT_EQ(bold.family(), QStringLiteral("Arial"));
  EXPECT_EQ(bold.pixelSize(), 15);
  EXPECT_TRUE(bold.bold());
  const QFont& plain = qtFont(Font{"Arial", 11.25, false});
  EXPECT_FALSE(plain.bold());
  EXPECT_NE(&bold, &plain);
  EXPECT_EQ(&bold, &qtFont(Font{"Arial", 11.25, true}));
}

// A condensed font is a kept font of its own: painting a condensed caption again loads nothing.
TEST(Fonts, CondensedFontIsKeptApartFromTheNormalOne) {
  const Font font{"Arial", 12, false};
  const QFont& normal = qtFont(font);
  const QFont& condensed = qtFont(font, 94);
  EXPECT_EQ(normal.stretch(), QFont::AnyStretch);
  EXPECT_EQ(condensed.stretch(), 94);
  EXPECT_EQ(condensed.pixelSize(), 16);
  EXPECT_NE(&normal, &condensed);
  EXPECT_EQ(&condensed, &qtFont(font, 94));
  EXPECT_EQ(&normal, &qtFont(font, 100));
  const QString text = QStringLiteral("Gesamtpunktzahl");
  EXPECT_LT(QFontMetrics(condensed).horizontalAdvance(text), QFontMetrics(normal).horizontalAdvance(text));
}

TEST(Geometry, TwipsRoundToPixels) {
  const std::pair<int, int> cases[] = {{0, 0},  {15, 1}, {7650, 510}, {7470, 498}, {7, 0},   {8, 1},
                                       {22, 1}, {23, 2}, {-15, -1},   {-480, -32}, {-8, -1}, {10000, 667}};
  for (auto [twips, pixels] : cases) EXPECT_EQ(twipsToPixels(twips), pixels) << twips;
}

TEST(Geometry, WindowFlagsFollowTheBorderStyle) {
  const Qt::WindowFlags sizable = windowFlagsFor(WindowDef{.border = BorderStyle::Sizable});
  EXPECT_EQ(sizable & Qt::WindowType_Mask, Qt::Window);
  EXPECT_TRUE(sizable & Qt::WindowTitleHint);
  EXPECT_TRUE(sizable & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(sizable & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(sizable & Qt::WindowMaximizeButtonHint);

  const Qt::WindowFlags dialog = windowFlagsFor(
      WindowDef{.border = BorderStyle::FixedDialog, .closeBox = false, .minButton = false, .inTaskbar = false});
  EXPECT_EQ(dialog & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(dialog & Qt::WindowTitleHint);
  EXPECT_TRUE(dialog & Qt::CustomizeWindowHint);
  EXPECT_FALSE(dialog & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));

  const Qt::WindowFlags bare = windowFlagsFor(WindowDef{.border = BorderStyle::None, .inTaskbar = false});
  EXPECT_TRUE(bare & Qt::FramelessWindowHint);
  EXPECT_EQ(bare & Qt::WindowType_Mask, Qt::Tool);
}

TEST(DisplayCheck, NamesAMissingDisplay) {
  struct Case {
    const char* platform;
    const char* display;
    const char* wayland;
    bool problem;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, true},      {"", "", "", true},
      {"xcb", nullptr, "wayland-0", true},    {"xcb:foo=1", nullptr, nullptr, true},
      {"xcb", ":0", nullptr, false},          {nullptr, ":1", nullptr, false},
      {nullptr, nullptr, "wayland-0", false}, {"offscreen", nullptr, nullptr, false},
      {"minimal", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    const std::string problem = displayProblem(c.platform, c.display, c.wayland);
    EXPECT_EQ(!problem.empty(), c.problem)
        << (c.platform ? c.platform : "(unset)") << " " << (c.display ? c.display : "(unset)");
  }
  EXPECT_EQ(displayProblemMessage(displayProblem(nullptr, nullptr, nullptr)),
            "kein Fenster möglich: keine Anzeige (DISPLAY ist nicht gesetzt)");
}

}  // namespace
}  // namespace zelmora
