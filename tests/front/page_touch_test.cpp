// The page's on-screen touch controls on the player's path: a held control is a held key of its
// own, on the steering schedule; two at once both repeat; nothing goes in while paused; the
// pause control pauses and goes on as P does.
#include <gtest/gtest.h>

#include "front/common/steering_repeat.h"
#include "game/player_keys.h"
#include "runtime/virtual_keys.h"
#include "tests/front/page_rig.h"

namespace zelmora::testing {
namespace {

constexpr int kLeft1 = 0, kFire1 = 2, kRight2 = 4;

std::string key(int code, std::int64_t at) { return "key " + std::to_string(code) + "@" + std::to_string(at); }

TEST(PageTouch, AHeldControlRepeatsOnTheSteeringSchedule) {
  PageRig rig(kPlayerKeys, true);
  const RepeatTiming steer = steeringRepeat(kUsualKeyRepeat);
  rig.input.touch(kLeft1, true);
  rig.clockMs = steer.delayMs;
  rig.path.wake();
  rig.clockMs = steer.delayMs + steer.intervalMs;
  rig.path.wake();
  rig.input.touch(kLeft1, false);
  rig.clockMs += 10 * steer.intervalMs;
  rig.path.wake();
  EXPECT_EQ(rig.calls, (std::vector<std::string>{key(vk::kLeft, 0), key(vk::kLeft, steer.delayMs),
                                                 key(vk::kLeft, steer.delayMs + steer.intervalMs)}));
}

TEST(PageTouch, TwoFingersSteerAndFireTogetherAndEachPlayerHasHisKeys) {
  PageRig rig(kPlayerKeys, true);
  const RepeatTiming steer = steeringRepeat(kUsualKeyRepeat);
  rig.input.touch(kLeft1, true);
  rig.input.touch(kFire1, true);
  rig.input.touch(kRight2, true);
  rig.clockMs = steer.delayMs;
  rig.path.wake();
  EXPECT_EQ(rig.calls, (std::vector<std::string>{key(vk::kLeft, 0), key(vk::kControl, 0), key(vk::kD, 0),
                                                 key(vk::kLeft, steer.delayMs), key(vk::kControl, steer.delayMs),
                                                 key(vk::kD, steer.delayMs)}));
}

TEST(PageTouch, ThePauseControlPausesAndGoesOnAndNoTouchGoesInMeanwhile) {
  PageRig rig(kPlayerKeys, true);
  rig.clockMs = 100;
  rig.path.wake();
  rig.input.touchPause();
  ASSERT_TRUE(rig.path.paused());
  rig.input.touch(kLeft1, true);
  rig.clockMs = 5000;
  rig.path.wake();
  EXPECT_TRUE(rig.calls.empty()) << rig.calls.front();
  EXPECT_EQ(rig.path.gameNow(), 100);  // the game clock stood
  rig.input.touch(kLeft1, false);
  rig.input.touchPause();
  EXPECT_FALSE(rig.path.paused());
  rig.input.touch(kLeft1, true);
  EXPECT_EQ(rig.calls, std::vector<std::string>{key(vk::kLeft, 100)});
}

TEST(PageTouch, NumbersOfNoControlGoNowhere) {
  PageRig rig(kPlayerKeys, true);
  for (int n : {-1, 6, 99}) rig.input.touch(n, true);
  rig.clockMs = 1000;
  rig.path.wake();
  EXPECT_TRUE(rig.calls.empty());
}

}  // namespace
}  // namespace zelmora::testing
