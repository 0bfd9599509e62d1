// The steering schedule of held game keys: at once after the press, then never stalled longer
// than the bounds, whatever the desktop's own repeat; a short tap is one step.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include "front/common/steering_repeat.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/spiel.h"
#include "info/erklaerung.h"
#include "title/start.h"
#include "credits/ende.h"

namespace zelmora {
namespace {

struct TimingCase {
  RepeatTiming desktop;
  RepeatTiming steering;
};

TEST(SteeringRepeat, TakesTheQuickerOfTheDesktopAndTheBounds) {
  const std::vector<TimingCase> cases{
      // desktop        steering
      {{660, 40},      {150, 40}},  // a default X server: the long delay goes, the rate stays
      {{500, 33},      {150, 33}},  // a desktop quicker than 25 a second keeps its rate
      {{250, 100},     {150, 40}},  // a slow rate is raised to 25 a second
      {{100, 20},      {100, 20}},  // a desktop quicker in both keeps both
      {{150, 40},      {150, 40}},  // exactly at the bounds
      {{0, 0},         {150, 40}},  // nothing usable from the desktop: the bounds
      {{-5, -1},       {150, 40}},
  };
  for (const TimingCase& c : cases) {
    const RepeatTiming got = steeringRepeat(c.desktop);
    EXPECT_EQ(got.delayMs, c.steering.delayMs) << "desktop " << c.desktop.delayMs << "/" << c.desktop.intervalMs;
    EXPECT_EQ(got.intervalMs, c.steering.intervalMs) << "desktop " << c.desktop.delayMs << "/" << c.desktop.intervalMs;
  }
}

TEST(SteeringRepeat, OnlyTheDeclaredWindowsLeaveTheDesktopsRepeat) {
  const RepeatTiming desktop{660, 50};
  const RepeatTiming steered = repeatTimingFor(KeyRepeat::Steering, desktop);
  EXPECT_EQ(steered.delayMs, 150);
  EXPECT_EQ(steered.intervalMs, 40);
  const RepeatTiming plain = repeatTimingFor(KeyRepeat::Desktop, desktop);
  EXPECT_EQ(plain.delayMs, 660);
  EXPECT_EQ(plain.intervalMs, 50);
  // The game screen steers; the title, help and credits screens keep the desktop's repeat.
  EXPECT_EQ(kSpielForm.window.keyRepeat, KeyRepeat::Steering);
  for (const FormDef* other : {&kStartForm, &kErklaerungForm, &kEndeForm}) {
    EXPECT_EQ(other->window.keyRepeat, KeyRepeat::Desktop) << other->name;
  }
}

// The key-downs a key held from 0 to `releaseAt` gives on the held-keys rules at the steering
// timing of a default X server, the window's timer run millisecond by millisecond.
std::vector<int> keyDowns(int releaseAt) {
  HeldKeys keys(steeringRepeat({660, 40}));
  constexpr unsigned kRightArrow = 114;
  std::vector<int> sent;
  for (int now = 0; now <= 1000; ++now) {
    if (now == 0 && keys.press({kRightArrow, 39, 1000, false}, now)) sent.push_back(now);
    if (now == releaseAt) keys.release({kRightArrow, 39, static_cast<std::uint32_t>(1000 + now), false});
    if (auto due = keys.nextDueMs(); due && *due <= now) {
      for (const auto& d : keys.takeDue(now)) {
        (void)d;
        sent.push_back(now);
      }
    }
  }
  return sent;
}

TEST(SteeringRepeat, AHeldKeyStepsOnTheScheduleAndATapStepsOnce) {
  struct HoldCase {
    int releaseAt;
    std::vector<int> steps;
  };
  const std::vector<HoldCase> cases{
      {100, {0}},                                   // a 100 ms tap: one step
      {149, {0}},                                   // just short of the first repeat
      {151, {0, 150}},                              // just past it
      {400, {0, 150, 190, 230, 270, 310, 350, 390}},  // then every 40 ms
  };
  for (const HoldCase& c : cases) EXPECT_EQ(keyDowns(c.releaseAt), c.steps) << "held " << c.releaseAt << " ms";
}

}  // namespace
}  // namespace zelmora
