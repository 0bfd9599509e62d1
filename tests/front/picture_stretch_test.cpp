// Stretching by nearest pixels: which source pixel each box pixel shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "front/common/picture_stretch.h"

namespace zelmora {
namespace {

struct Case {
  int from, to;
  std::vector<int> sources;  // for each box pixel
};

// clang-format off
const Case kCases[] = {
    {4, 4,  {0, 1, 2, 3}},
    {2, 5,  {0, 0, 0, 1, 1}},           // the middle pixel falls on the edge: the first wins
    {3, 7,  {0, 0, 1, 1, 1, 2, 2}},     // 2.5 lands on source 1, not 2
    {4, 2,  {0, 2}},                     // middles at 1.0 and 3.0: the pixels before them
    {32, 21, {0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 19, 20, 22, 23, 25, 26, 28, 29, 31}},
    {1, 3,  {0, 0, 0}},
};
// clang-format on

TEST(PictureStretch, EachBoxPixelShowsTheSourcePixelBeforeItsMiddle) {
  for (const Case& c : kCases) {
    std::vector<int> got;
    for (int i = 0; i < c.to; ++i) got.push_back(stretchSource(i, c.from, c.to));
    EXPECT_EQ(got, c.sources) << c.from << " -> " << c.to;
  }
}

TEST(PictureStretch, RowsAndColumnsFollowTheSameRule) {
  // 3 x 2 pixels numbered row by row, stretched to 7 x 3.
  const std::vector<std::uint32_t> pixels{0, 1, 2, 10, 11, 12};
  const std::vector<std::uint32_t> expected{0,  0,  1,  1,  1,  2,  2,  // row 0
                                            0,  0,  1,  1,  1,  2,  2,  // middle 1.0: row 0
                                            10, 10, 11, 11, 11, 12, 12};
  EXPECT_EQ(stretchPixels(pixels, 3, 2, 7, 3), expected);
  EXPECT_TRUE(stretchPixels(pixels, 3, 2, 0, 3).empty());
}

}  // namespace
}  // namespace zelmora
