// Input reaches the program at the game time it arrives, after the ticks due before it.
#include <gtest/gtest.h>

#include "front/common/input_moment.h"
#include "tests/unit/test_support.h"

namespace zelmora::testing {
namespace {

class InputMoment : public ::testing::Test, public RuntimeFixture {
 protected:
  // Each test compares the whole event log, so whatever showing the form put in it is cleared
  // last. The click handler enables T50 at the click's own moment, which lets a test read from
  // T50's first tick where its interval began.
  void SetUp() override {
    program.show(form);
    for (const char* name : {"T100", "T50", "Stored"}) logTicks(name);
    c("Button").onClick = [this] {
      note("click@" + std::to_string(program.now()));
      c("T50").enable();
    };
    host.events.clear();
  }
};

TEST_F(InputMoment, TheHandlerRunsAtTheInputsMomentAfterWhatFellDueAndItsTimerCountsFromThere) {
  c("T100").enable();
  // By 180 only the tick at 100 has run. The one due at 200 is still pending when input arrives at
  // 250, so it must be logged before the click.
  program.advanceTo(180);  // the front end's last wake-up
  ASSERT_TRUE(bringToInputMoment(program, 250));
  ASSERT_TRUE(program.click(c("Button")));
  // T50 counts from the click: 250 + 50 = 300, not 180 + 50 = 230.
  program.advanceTo(400);
  EXPECT_EQ(host.events, (std::vector<std::string>{"T100@100", "T100@200", "click@250", "T100@300", "T50@300",
                                                   "T50@350", "T100@400", "T50@400"}));
}

TEST_F(InputMoment, AStalledFrontEndGivesALateTimerOneTickThenItsSchedule) {
  c("T100").enable();
  ASSERT_TRUE(bringToInputMoment(program, 1050));
  EXPECT_EQ(host.events, (std::vector<std::string>{"T100@100", "Stored@1000"}));
  EXPECT_EQ(program.now(), 1050);
  // Still on the old grid of hundreds; counting from the late tick would give 1050 + 100 = 1150.
  EXPECT_EQ(program.nextDue(), 1100);
}

TEST_F(InputMoment, AnEarlierReadingLeavesTheClockWhereItIs) {
  program.advanceTo(500);
  ASSERT_TRUE(bringToInputMoment(program, 300));
  ASSERT_TRUE(program.click(c("Button")));
  EXPECT_EQ(host.events, (std::vector<std::string>{"click@500"}));
}

TEST_F(InputMoment, NoInputWhileAHandlerWaitsForABoxNorAfterTheEnd) {
  c("T100").enable();
  // Starts true, so that false shows both that the callback ran and that the input was refused.
  bool taken = true;
  host.duringMessageBox = [this, &taken] { taken = bringToInputMoment(program, 900); };
  c("Button").onClick = [this] { program.msgBox("box"); };
  program.advanceTo(50);
  ASSERT_TRUE(program.click(c("Button")));
  EXPECT_FALSE(taken);
  EXPECT_EQ(program.now(), 50);
  EXPECT_EQ(host.events, (std::vector<std::string>{"msgbox box", "ok"}));
  program.end();
  EXPECT_FALSE(bringToInputMoment(program, 900));
  EXPECT_EQ(program.now(), 50);
}

}  // namespace
}  // namespace zelmora::testing
