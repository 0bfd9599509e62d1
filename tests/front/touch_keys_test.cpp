// The on-screen controls of a touch screen: each holds its own player's key, as a key of its own,
// and a held control repeats on the steering schedule like any held key.
#include "front/common/touch_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "game/player_keys.h"
#include "front/common/held_keys.h"
#include "front/common/steering_repeat.h"
#include "runtime/virtual_keys.h"

namespace zelmora {
namespace {

TEST(TouchKeys, EachControlPressesItsPlayersKey) {
  struct Row {
    int index;
    int keyCode;
  };
  // The page's numbering against the game's own keys: arrows and Ctrl, then A, D and Q.
  const Row rows[] = {{0, vk::kLeft}, {1, vk::kRight}, {2, vk::kControl}, {3, vk::kA}, {4, vk::kD}, {5, vk::kQ}};
  std::set<unsigned> physical;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    const std::optional<TouchControl> control = touchControl(r.index);
    ASSERT_TRUE(control);
    const PadKeyChange down = touchKeyChange(*control, true, kPlayerKeys);
    const PadKeyChange up = touchKeyChange(*control, false, kPlayerKeys);
    EXPECT_EQ(down.keyCode, r.keyCode);
    EXPECT_TRUE(down.down);
    EXPECT_FALSE(up.down);
    EXPECT_EQ(up.physicalKey, down.physicalKey);  // the release finds its press
    // Not a scan code of a keyboard, nor a pad's key.
    EXPECT_GE(down.physicalKey, kTouchPhysicalKeyBase);
    EXPECT_NE(down.physicalKey & ~0xffu, PadRules::kPhysicalKeyBase);
    physical.insert(down.physicalKey);
  }
  EXPECT_EQ(physical.size(), std::size(rows));  // six keys of their own
}

TEST(TouchKeys, NumbersOutsideTheControlsNameNone) {
  for (int index : {-1, kTouchControlCount, 1000}) EXPECT_FALSE(touchControl(index)) << index;
}

// Steering and firing at once (two fingers) holds two keys, and each repeats on the game
// screen's schedule; letting go of one leaves the other repeating.
TEST(TouchKeys, TwoFingersHoldTwoKeysOnTheSteeringSchedule) {
  HeldKeys held(steeringRepeat(kUsualKeyRepeat));
  const auto event = [](const PadKeyChange& c) {
    return HeldKeys::KeyEvent{c.physicalKey, c.keyCode, 0x80000000u, false, true};
  };
  const PadKeyChange left = touchKeyChange(TouchControl::Left1, true, kPlayerKeys);
  const PadKeyChange fire = touchKeyChange(TouchControl::Fire1, true, kPlayerKeys);
  EXPECT_TRUE(held.press(event(left), 0));
  EXPECT_TRUE(held.press(event(fire), 10));
  const RepeatTiming t = held.timing();
  const std::vector<HeldKeys::Due> first = held.takeDue(10 + t.delayMs);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].keyCode, vk::kLeft);
  EXPECT_EQ(first[1].keyCode, vk::kControl);
  held.release(event(touchKeyChange(TouchControl::Fire1, false, kPlayerKeys)));
  const std::vector<HeldKeys::Due> next = held.takeDue(10 + t.delayMs + t.intervalMs);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0].keyCode, vk::kLeft);
}

}  // namespace
}  // namespace zelmora
