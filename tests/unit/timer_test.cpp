// The game clock: when timers tick, in which order, and how a stalled front end catches up.
#include <gtest/gtest.h>

#include "tests/unit/test_support.h"

namespace zelmora::testing {
namespace {

// Starts each test at time 0 with the form shown and its three timers logging. Stored is already
// counting towards 1000, so tests that run that far must expect its tick or disable it.
class Timers : public ::testing::Test, public RuntimeFixture {
 protected:
  void SetUp() override {
    program.show(form);
    for (const char* name : {"T100", "T50", "Stored"}) logTicks(name);
    // Drops the load and show lines so that the tests compare ticks alone.
    host.events.clear();
  }
  std::vector<std::string>& ticks() { return host.events; }
};

TEST_F(Timers, TicksAtEveryMultipleOfTheIntervalAfterTheCountdownStarted) {
  program.advanceTo(30);
  c("T100").enable();
  program.advanceTo(330);
  // Enabled at 30, the timer ticks at 30 + 100, then each 100 later. A tick due exactly at the end
  // of the advance, here 330, still runs.
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T100@130", "T100@230", "T100@330"}));
  EXPECT_EQ(program.now(), 330);
  EXPECT_EQ(program.nextDue(), 430);
}

TEST_F(Timers, StoredEnabledTimerCountsFromTheLoad) {
  program.advanceTo(2000);
  EXPECT_EQ(ticks(), (std::vector<std::string>{"Stored@1000", "Stored@2000"}));
}

TEST_F(Timers, EnablingAnEnabledTimerDoesNotRestartIt) {
  c("T100").enable();
  program.advanceTo(60);
  c("T100").enable();
  program.advanceTo(100);
  // A restart at 60 would have moved the tick to 160.
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T100@100"}));
}

TEST_F(Timers, DisableThenEnableRestartsTheCountdown) {
  c("T100").enable();
  program.advanceTo(60);
  c("T100").disable();
  c("T100").enable();
  program.advanceTo(200);
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T100@160"}));
}

TEST_F(Timers, SettingTheIntervalOfAnEnabledTimerRestartsItsCountdown) {
  c("T100").enable();
  program.advanceTo(70);
  // The value is the same as before, yet setting it restarts the countdown: the tick due at 100 is
  // gone and the next comes at 70 + 100 = 170.
  c("T100").setInterval(100);
  program.advanceTo(170);
  c("T50").setInterval(20);  // disabled: only the interval changes
  program.advanceTo(200);
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T100@170"}));
}

TEST_F(Timers, SameMomentTicksRunInTheOrderTheirCountdownsStarted) {
  c("T50").enable();   // due 50, 100, ...
  c("T100").enable();  // due 100, ...
  program.advanceTo(100);
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T50@50", "T50@100", "T100@100"}));
  ticks().clear();
  c("T50").disable();
  c("T50").enable();  // restarted at 100: now it started after T100
  program.advanceTo(200);
  // Both are due at 200. T50 was restarted at 100, after T100 had started at 0, so T100 now goes
  // first, the reverse of the order at 100.
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T50@150", "T100@200", "T50@200"}));
}

TEST_F(Timers, ATimerDisabledByAnEarlierTickAtTheSameMomentDoesNotTick) {
  c("T50").enable();
  c("T100").enable();
  c("T50").onTimer = [this] {
    note("T50@" + std::to_string(program.now()));
    // T50 started first, so at 100 its handler runs before T100's tick, which is already due but
    // must be dropped.
    if (program.now() == 100) c("T100").disable();
  };
  program.advanceTo(300);
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T50@50", "T50@100", "T50@150", "T50@200", "T50@250", "T50@300"}));
}

TEST_F(Timers, DisablingInsideItsOwnTickStopsIt) {
  c("T100").enable();
  c("T100").onTimer = [this] {
    note("tick");
    c("T100").disable();
    note("handler finishes");
  };
  program.advanceTo(1000);
  // Disabling does not cut the running handler short, and the other timer still ticks at the end
  // of the same advance.
  EXPECT_EQ(ticks(), (std::vector<std::string>{"tick", "handler finishes", "Stored@1000"}));
}

TEST_F(Timers, TimersOfAnUnloadedScreenStop) {
  c("T100").enable();
  program.advanceTo(100);
  program.unload(form);
  program.advanceTo(5000);
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T100@100", "unload Test"}));
  // Stored was still enabled at the unload, so its countdown has to go as well.
  EXPECT_EQ(program.nextDue(), std::nullopt);
}

TEST_F(Timers, AStalledFrontEndGetsOneLateTickThenTheSchedule) {
  c("T100").enable();
  c("Stored").disable();
  program.advanceTo(150, CatchUp::OneLateTick);
  program.advanceTo(1234, CatchUp::OneLateTick);  // 200 ... 1200 fell due meanwhile
  program.advanceTo(1400, CatchUp::OneLateTick);
  // By 1234 eleven ticks were due, from 200 to 1200. Only the first runs, with the clock at its
  // due time of 200, and the others are dropped. The next is 1300, not 1334: the schedule stays on
  // multiples of 100.
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T100@100", "T100@200", "T100@1300", "T100@1400"}));
}

TEST_F(Timers, TheDriverRunsEveryTickOfALongWait) {
  c("T50").enable();
  c("Stored").disable();
  program.advanceTo(1000);
  // Without OneLateTick nothing is dropped: 1000 / 50 = 20 ticks, the last exactly at the end.
  EXPECT_EQ(ticks().size(), 20u);
  EXPECT_EQ(ticks().back(), "T50@1000");
}

TEST_F(Timers, HandlersSeeTheClockAtTheirTickAndTheWaitEndsAtItsEnd) {
  c("T100").enable();
  c("Stored").disable();
  program.advanceTo(250);
  EXPECT_EQ(ticks(), (std::vector<std::string>{"T100@100", "T100@200"}));
  // The clock goes on past the last tick at 200 to the requested end, so a timer enabled now would
  // count from 250.
  EXPECT_EQ(program.now(), 250);
}

}  // namespace
}  // namespace zelmora::testing
