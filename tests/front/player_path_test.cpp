// The player's path through the page's adapter, natively: every case of the table.
#include <gtest/gtest.h>

#include "game/player_keys.h"
#include "tests/front/page_rig.h"

namespace zelmora::testing {

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "calls {";
  for (const std::string& c : o.calls) *os << " " << c;
  *os << " } game " << o.gameNow << " paused " << o.paused << " muted " << o.muted << " note " << o.noteShown
      << " full screen " << o.fullScreen;
}

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

bool operator==(const Outcome& a, const Outcome& b) {
  return a.calls == b.calls && a.gameNow == b.gameNow && a.paused == b.paused && a.muted == b.muted &&
         a.noteShown == b.noteShown && a.fullScreen == b.fullScreen;
}

namespace {

class PagePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PagePath, GivesTheProgramWhatTheTableSays) {
  PageRig rig(kPlayerKeys, GetParam().inPlay);
  for (const Step& s : GetParam().steps) rig.run(s);
  EXPECT_EQ(rig.outcome(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PagePath, ::testing::ValuesIn(pathCases()),
                         [](const ::testing::TestParamInfo<PathCase>& i) { return std::string(i.param.name); });

// A box opened from within an open one hands the keyboard back only once, after the outer one.
TEST(PlayerPathBoxes, TheKeyboardComingBackLateAfterNestedBoxesPausesNothing) {
  PageRig rig(kPlayerKeys, true);
  rig.path.boxOpened();
  rig.input.focusLost();
  rig.path.boxOpened();
  rig.clockMs += 100;
  rig.path.boxAnswered();
  rig.input.focusLost();
  EXPECT_FALSE(rig.path.paused());
  rig.clockMs += 100;
  rig.path.boxAnswered();
  rig.input.focusLost();
  EXPECT_FALSE(rig.path.paused());
  EXPECT_EQ(rig.path.gameNow(), 0);  // both boxes' time stood still
  rig.input.focusBack();
  rig.input.focusLost();
  EXPECT_TRUE(rig.path.paused());
}

// A box that never took the keyboard (the page's own dialog) leaves the next leaving the player's.
TEST(PlayerPathBoxes, ABoxThatKeptTheKeyboardInTheWindowLeavesLeavingAsItWas) {
  PageRig rig(kPlayerKeys, true);
  rig.path.boxOpened();
  rig.path.boxAnswered();
  rig.input.focusLost();
  EXPECT_TRUE(rig.path.paused());
}

}  // namespace
}  // namespace zelmora::testing
