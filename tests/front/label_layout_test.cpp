// Captions in their boxes, measured with a made-up font whose every character is half its
// height wide (times the width in percent): wrapping, one-line boxes, condensing before
// shrinking, alignment, and the shift that keeps ink inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/common/label_layout.h"

namespace zelmora {
namespace {

class EvenFont : public LabelFontMetrics {
 public:
  void use(int pixels, int stretch) override { pixels_ = pixels, stretch_ = stretch; }
  double ascent() const override { return 0.8 * pixels_; }
  double descent() const override { return 0.2 * pixels_; }
  double advance(std::string_view text) const override {
    return static_cast<double>(text.size()) * pixels_ / 2.0 * stretch_ / 100.0;
  }
  // Ink from the first to the last non-blank, up to the ascent, down to the baseline; a
  // leading "j" reaches a pixel left of the baseline's start.
  InkBox ink(std::string_view text) const override {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    const double left = advance(text.substr(0, first)) - (text[first] == 'j' ? 1 : 0);
    return {left, -ascent(), advance(text.substr(0, last + 1)), 0};
  }

 private:
  int pixels_ = 0, stretch_ = 100;
};

std::vector<std::string> textsOf(const LaidOutLabel& l) {
  std::vector<std::string> out;
  for (const LaidOutLine& line : l.lines) out.push_back(line.text);
  return out;
}

struct Case {
  const char* what;
  const char* text;
  int width, height;
  Align align;
  bool wrap;
  std::vector<std::string> lines;
  int pixels, stretch;
  double firstX;
};

// 10-pixel font: 5 px a character, lines 10 px apart.
// clang-format off
const Case kCases[] = {
    {"wraps at blanks",               "aa bb cc",       25, 40, Align::Left,   true,  {"aa bb", "cc"},     10, 100, 0},
    {"blanks at a break dropped",     "aa   bb",        10, 40, Align::Left,   true,  {"aa", "bb"},        10, 100, 0},
    {"long word alone on its line",   "a bbbbbb c",     20, 60, Align::Left,   true,  {"a", "bbbbbb", "c"}, 7,  94, 0},
    {"line feeds kept",               "aa\nbb",         50, 40, Align::Left,   false, {"aa", "bb"},        10, 100, 0},
    {"no wrap: one line per feed",    "aa bb cc",       50, 40, Align::Left,   false, {"aa bb cc"},        10, 100, 0},
    {"low box keeps one line",        "aa bb",          20, 19, Align::Left,   true,  {"aa bb"},           9,  88, 0},
    {"condensed before smaller",      "aaaaa",          24, 19, Align::Left,   true,  {"aaaaa"},           10, 94, 0},
    {"smaller when condensing fails", "aaaaa",          20, 19, Align::Left,   true,  {"aaaaa"},           9,  88, 0},
    {"centred",                       "aa",             30, 19, Align::Center, true,  {"aa"},              10, 100, 10},
    {"right-aligned",                 "aa",             30, 19, Align::Right,  true,  {"aa"},              10, 100, 20},
    {"ink left of the box shifted",   "ja",             30, 19, Align::Left,   true,  {"ja"},              10, 100, 1},
};
// clang-format on

TEST(LabelLayout, LaysCaptionsOutAsTheDesktopDoes) {
  for (const Case& c : kCases) {
    EvenFont font;
    const LaidOutLabel l = layOutLabelText(c.text, c.width, c.height, c.align, c.wrap, 10, font);
    EXPECT_EQ(textsOf(l), c.lines) << c.what;
    EXPECT_EQ(l.pixels, c.pixels) << c.what;
    EXPECT_EQ(l.stretch, c.stretch) << c.what;
    EXPECT_TRUE(l.fits) << c.what;
    ASSERT_FALSE(l.lines.empty()) << c.what;
    EXPECT_EQ(l.lines.front().x, c.firstX) << c.what;
    // Lines one font height apart, all of the ink inside the box.
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
      EXPECT_EQ(l.lines[i].baseline - l.lines.front().baseline, static_cast<double>(i) * l.pixels) << c.what << i;
    }
    EXPECT_GE(l.ink.left, 0) << c.what;
    EXPECT_GE(l.ink.top, 0) << c.what;
    EXPECT_LE(l.ink.right, c.width) << c.what;
    EXPECT_LE(l.ink.bottom, c.height) << c.what;
  }
}

TEST(LabelLayout, ReturnsTheSmallestTryWhenNothingFits) {
  EvenFont font;
  const LaidOutLabel l = layOutLabelText("aaaaaaaaaa", 10, 19, Align::Left, true, 10, font);
  EXPECT_FALSE(l.fits);
  EXPECT_EQ(l.pixels, 6);
  EXPECT_EQ(l.stretch, 85);
}

TEST(LabelLayout, EmptyCaptionFitsWithoutInk) {
  EvenFont font;
  const LaidOutLabel l = layOutLabelText("", 10, 19, Align::Left, true, 10, font);
  EXPECT_TRUE(l.fits);
  EXPECT_TRUE(l.ink.empty());
  EXPECT_EQ(l.pixels, 10);
}

}  // namespace
}  // namespace zelmora
