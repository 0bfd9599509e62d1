// A frame's changed rectangles gathered into flushes: what joins, what stays apart, and the box
// each flush sends.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "front/common/flush_groups.h"

namespace zelmora {
namespace {

struct Case {
  const char* what;
  std::vector<FlushRect> rects;
  std::vector<std::vector<int>> members;  // each group's rectangles, groups in order
  std::vector<FlushRect> boxes;           // each group's box
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// In the game window's pixels (510 x 498): the rockets at the bottom, objects near the top.
// clang-format off
const Case kCases[] = {
    {"nothing changed", {}, {}, {}},
    {"one sprite", {{100, 200, 32, 32}}, {{0}}, {{100, 200, 32, 32}}},
    {"a sprite moved a little: old and new place as one",
     {{100, 200, 32, 32}, {104, 203, 32, 32}}, {{0, 1}}, {{100, 200, 36, 35}}},
    {"rocket at the bottom, meteor at the top: apart",
     {{240, 440, 30, 40}, {60, 20, 30, 30}}, {{0}, {1}}, {{240, 440, 30, 40}, {60, 20, 30, 30}}},
    {"two scores on one line, far apart", {{0, 0, 20, 20}, {400, 0, 20, 20}}, {{0}, {1}},
     {{0, 0, 20, 20}, {400, 0, 20, 20}}},
    {"two shots close together", {{0, 0, 10, 10}, {30, 0, 10, 10}}, {{0, 1}}, {{0, 0, 40, 10}}},
    // Alone, the wide one is too far from either square; the two squares joined are not.
    {"a third joins once two have joined",
     {{0, 0, 60, 60}, {70, 0, 60, 60}, {0, 70, 130, 60}}, {{0, 1, 2}}, {{0, 0, 130, 130}}},
    {"groups in the order of their first rectangle, members ascending",
     {{0, 0, 20, 20}, {400, 400, 20, 20}, {25, 0, 20, 20}, {380, 400, 20, 20}}, {{0, 2}, {1, 3}},
     {{0, 0, 45, 20}, {380, 400, 40, 20}}},
    {"empty rectangles join nothing", {{0, 0, 0, 10}, {5, 5, 10, 10}, {9, 9, 10, 0}}, {{1}}, {{5, 5, 10, 10}}},
};
// clang-format on

class FlushGroups : public ::testing::TestWithParam<Case> {};

TEST_P(FlushGroups, JoinNearRectanglesAndKeepFarOnesApart) {
  const Case& c = GetParam();
  const std::vector<FlushGroup> groups = flushGroups(c.rects);
  std::vector<std::vector<int>> members;
  for (const FlushGroup& g : groups) members.push_back(g.members);
  EXPECT_EQ(members, c.members);
  ASSERT_EQ(groups.size(), c.boxes.size());
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const FlushRect& got = groups[i].box;
    const FlushRect& want = c.boxes[i];
    EXPECT_TRUE(got.left == want.left && got.top == want.top && got.width == want.width && got.height == want.height)
        << "group " << i << ": " << got.left << "," << got.top << " " << got.width << "x" << got.height;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, FlushGroups, ::testing::ValuesIn(kCases));

// The cost of a flush decides: the same two squares join when a flush costs more than the
// pixels between them, and stay apart when it costs less.
TEST(FlushGroups, JoinWhenTheirBoxCostsNoMoreThanAFlush) {
  const std::vector<FlushRect> rects{{0, 0, 10, 10}, {110, 0, 10, 10}};  // 1000 pixels between
  EXPECT_EQ(flushGroups(rects, 1000).size(), 1u);
  EXPECT_EQ(flushGroups(rects, 999).size(), 2u);
}

}  // namespace
}  // namespace zelmora
