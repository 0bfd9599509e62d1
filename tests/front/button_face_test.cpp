// Where a button's picture and caption go: the game screen's result row stands level, the
// continue button's caption keeps clear of its picture, a caption alone sits in the middle.
#include <gtest/gtest.h>

#include "front/common/button_face.h"

namespace zelmora {
namespace {

struct Case {
  const char* what;
  int width, height;                // the button
  int pictureWidth, pictureHeight;  // 0 x 0: none
  int lineHeight, inkRows;          // the caption's line, and its rows down to the last ink
  ButtonFace expected;
};

// clang-format off
const Case kCases[] = {
    // The results row: 121 x 41 buttons with pictures of 24 x 23 and 16 x 16, 13-pixel lines.
    {"print, 24 x 23",              121, 41, 24, 23, 13, 13, {48, 2, 26}},
    {"end, 16 x 16: level caption", 121, 41, 16, 16, 13, 10, {52, 6, 26}},
    {"restart, 24 x 23",            121, 41, 24, 23, 13, 10, {48, 2, 26}},
    // The continue button, 65 x 41, its 32 x 32 picture taller than the room above the line:
    // the caption drops its empty rows below the ink, down to the border.
    {"continue, no descenders",      65, 41, 32, 32, 13, 10, {16, 2, 29}},
    {"continue, with descenders",    65, 41, 32, 32, 13, 13, {16, 2, 26}},
    {"a caption alone",              80, 25,  0,  0, 13, 10, { 0, 0,  6}},
    {"a picture alone",              40, 40, 20, 20,  0,  0, {10, 10, 38}},
};
// clang-format on

TEST(ButtonFace, PictureAboveACaptionLineAtTheBottom) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const ButtonFace face =
        layOutButtonFace(c.width, c.height, c.pictureWidth, c.pictureHeight, c.lineHeight, c.inkRows);
    EXPECT_EQ(face.pictureLeft, c.expected.pictureLeft);
    EXPECT_EQ(face.pictureTop, c.expected.pictureTop);
    EXPECT_EQ(face.captionTop, c.expected.captionTop);
    // The caption's ink never reaches the border.
    EXPECT_LE(face.captionTop + c.inkRows, c.height - kButtonBorder);
  }
}

}  // namespace
}  // namespace zelmora
