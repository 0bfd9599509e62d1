// The gamepad rules, fed with made-up pad states: which keys go down and up, for which player.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include "front/common/pad_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/player_keys.h"
#include "front/common/held_keys.h"

namespace zelmora {
namespace {

// One step of a stream: a pad connected ('c'), changed to `state` ('s') or pulled out ('x').
struct Step {
  char op;
  int pad;
  PadState state = {};
};

PadState stick(int x) { return {.leftStickX = static_cast<std::int16_t>(x)}; }
constexpr PadState kLeft{.dpadLeft = true}, kRight{.dpadRight = true}, kSouth{.south = true},
    kShoulder{.rightShoulder = true}, kNone{};

// A player's key by the player and L, R or F: "1L" is player 1's left key; "?" is none of theirs.
std::string keyName(int code) {
  for (int p = 0; p < 2; ++p) {
    const PlayerKeySet& keys = kPlayerKeys[static_cast<std::size_t>(p)];
    for (const auto& [key, letter] : {std::pair{keys.left, 'L'}, {keys.right, 'R'}, {keys.fire, 'F'}}) {
      if (code == key) return std::to_string(p + 1) + letter;
    }
  }
  return "?";
}

// The changes as "+1L" (player 1's left key down) and "-1L" (up), in order; a change whose
// physical key is not the pads' own for that code shows as "?".
std::vector<std::string> run(const std::vector<Step>& steps) {
  PadRules rules(kPlayerKeys);
  std::vector<std::string> out;
  for (const Step& s : steps) {
    const auto changes = s.op == 'c'   ? rules.connected(s.pad)
                         : s.op == 's' ? rules.changed(s.pad, s.state)
                                       : rules.disconnected(s.pad);
    for (const PadKeyChange& c : changes) {
      const bool ownKey = c.physicalKey == PadRules::kPhysicalKeyBase + static_cast<unsigned>(c.keyCode);
      out.push_back(ownKey ? (c.down ? "+" : "-") + keyName(c.keyCode) : "?");
    }
  }
  return out;
}

TEST(PadRules, StreamsOfPadStates) {
  struct Case {
    std::string what;
    std::vector<Step> steps;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"d-pad left and right are player 1's steering keys",
       {{'c', 1}, {'s', 1, kLeft}, {'s', 1, kNone}, {'s', 1, kRight}, {'s', 1, kNone}},
       {"+1L", "-1L", "+1R", "-1R"}},
      {"the stick inside the dead zone presses nothing",
       {{'c', 1}, {'s', 1, stick(-11999)}, {'s', 1, stick(11999)}, {'s', 1, stick(0)}}, {}},
      {"the stick past the dead zone presses, and lets go only well back inside it",
       {{'c', 1}, {'s', 1, stick(-12001)}, {'s', 1, stick(-9000)}, {'s', 1, stick(-12500)},
        {'s', 1, stick(-7999)}, {'s', 1, stick(32767)}, {'s', 1, stick(8001)}, {'s', 1, stick(0)}},
       {"+1L", "-1L", "+1R", "-1R"}},
      {"a change of direction lets go of the old key before the new one goes down",
       {{'c', 1}, {'s', 1, stick(-32768)}, {'s', 1, stick(32767)}, {'s', 1, kLeft}},
       {"+1L", "-1L", "+1R", "-1R", "+1L"}},
      {"the south button and the right shoulder are one fire key",
       {{'c', 1}, {'s', 1, kSouth}, {'s', 1, {.south = true, .rightShoulder = true}},
        {'s', 1, kShoulder}, {'s', 1, kNone}},
       {"+1F", "-1F"}},
      {"stick and d-pad pressing the same key count once",
       {{'c', 1}, {'s', 1, kLeft}, {'s', 1, {.leftStickX = -20000, .dpadLeft = true}},
        {'s', 1, stick(-20000)}, {'s', 1, kNone}},
       {"+1L", "-1L"}},
      {"a direction and fire held together",
       {{'c', 1}, {'s', 1, {.dpadRight = true, .south = true}}, {'s', 1, kSouth}, {'s', 1, kNone}},
       {"+1R", "+1F", "-1R", "-1F"}},
      {"the second pad plays with player 2's keys, both at once",
       {{'c', 1}, {'c', 2}, {'s', 2, kRight}, {'s', 1, kRight}, {'s', 2, {.dpadRight = true, .south = true}},
        {'s', 2, stick(-20000)}},
       {"+2R", "+1R", "+2F", "-2R", "-2F", "+2L"}},
      {"a pad pulled out mid-hold lets go of what it held",
       {{'c', 1}, {'c', 2}, {'s', 1, {.leftStickX = -20000, .rightShoulder = true}}, {'s', 2, kLeft},
        {'x', 1}},
       {"+1L", "+1F", "+2L", "-1L", "-1F"}},
      {"a third pad is ignored until one leaves, then takes its place with what it holds",
       {{'c', 1}, {'c', 2}, {'c', 3}, {'s', 3, kRight}, {'s', 3, {.dpadRight = true, .south = true}},
        {'x', 2}, {'s', 3, kNone}},
       {"+2R", "+2F", "-2R", "-2F"}},
      {"a waiting pad that leaves changes nothing",
       {{'c', 1}, {'c', 2}, {'c', 3}, {'s', 3, kSouth}, {'x', 3}, {'x', 1}}, {}},
      {"a place left free goes to the next pad plugged in",
       {{'c', 1}, {'c', 2}, {'x', 1}, {'c', 4}, {'s', 4, kLeft}, {'s', 2, kLeft}},
       {"+1L", "+2L"}},
      {"a pad not connected, or connected twice, changes nothing",
       {{'s', 9, kLeft}, {'x', 9}, {'c', 1}, {'c', 1}, {'c', 2}, {'s', 2, kLeft}},
       {"+2L"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.steps), c.expected) << c.what;
}

// The buttons that move around the screens: one action per press, whatever else is held, and no
// player's key for them.
TEST(PadRules, NavigationButtonsAskForTheirActionOncePerPress) {
  using A = FrontAction;
  constexpr PadState kStart{.start = true}, kBack{.back = true}, kUp{.dpadUp = true}, kDown{.dpadDown = true};
  struct Case {
    std::string what;
    std::vector<Step> steps;
    std::vector<A> expected;
  };
  const Case cases[] = {
      {"Start is Enter, Back is Esc, d-pad down and up are Tab and Shift+Tab",
       {{'c', 1}, {'s', 1, kStart}, {'s', 1, kNone}, {'s', 1, kBack}, {'s', 1, kNone}, {'s', 1, kDown},
        {'s', 1, kNone}, {'s', 1, kUp}, {'s', 1, kNone}},
       {A::Activate, A::Back, A::FocusNext, A::FocusPrevious}},
      {"a button held through other changes asks once",
       {{'c', 1}, {'s', 1, kDown}, {'s', 1, {.dpadLeft = true, .dpadDown = true}}, {'s', 1, kDown}, {'s', 1, kNone},
        {'s', 1, kDown}},
       {A::FocusNext, A::FocusNext}},
      {"two pressed at once, each asks",
       {{'c', 1}, {'s', 1, {.start = true, .dpadUp = true}}}, {A::Activate, A::FocusPrevious}},
      {"the second pad too", {{'c', 1}, {'c', 2}, {'s', 2, kBack}}, {A::Back}},
      {"a waiting pad asks nothing, nor when it takes its place holding the button",
       {{'c', 1}, {'c', 2}, {'c', 3}, {'s', 3, kStart}, {'x', 1}, {'s', 3, kStart}, {'s', 3, kNone}, {'s', 3, kStart}},
       {A::Activate}},
      {"steering and fire ask for nothing",
       {{'c', 1}, {'s', 1, kLeft}, {'s', 1, kRight}, {'s', 1, kSouth}, {'s', 1, kShoulder}, {'s', 1, stick(-30000)}},
       {}},
  };
  for (const Case& c : cases) {
    PadRules rules(kPlayerKeys);
    std::vector<A> actions;
    for (const Step& s : c.steps) {
      if (s.op == 'c') rules.connected(s.pad);
      if (s.op == 'x') rules.disconnected(s.pad);
      if (s.op != 's') continue;
      // The navigation buttons press no key of the players'.
      const auto keys = rules.changed(s.pad, s.state, actions);
      for (const PadKeyChange& k : keys) {
        EXPECT_NE(keyName(k.keyCode), "?") << c.what;
      }
    }
    EXPECT_EQ(actions, c.expected) << c.what;
  }
  // Only the buttons named above press keys: a navigation button alone presses none.
  PadRules rules(kPlayerKeys);
  rules.connected(1);
  std::vector<A> actions;
  EXPECT_TRUE(rules.changed(1, {.start = true, .back = true, .dpadUp = true, .dpadDown = true}, actions).empty());
}

TEST(PadRules, PlayersFollowTheOrderOfConnection) {
  PadRules rules(kPlayerKeys);
  rules.connected(7);
  rules.connected(3);
  rules.connected(5);
  EXPECT_EQ(rules.playerOf(7), 1);
  EXPECT_EQ(rules.playerOf(3), 2);
  EXPECT_FALSE(rules.playerOf(5));
  rules.disconnected(7);
  EXPECT_EQ(rules.playerOf(5), 1);
  EXPECT_EQ(rules.playerOf(3), 2);
  EXPECT_FALSE(rules.playerOf(7));
}

// The keyboard and a pad holding the same key: one key-down, one schedule of repeats, kept
// until the last of the two goes up.
TEST(PadRules, KeyboardAndPadOnTheSameKeyRepeatOnce) {
  constexpr unsigned kKeyboardRight = 114, kPadRight = PadRules::kPhysicalKeyBase + 39;
  struct Case {
    std::string what;
    unsigned first, second, firstUp;
  };
  const Case cases[] = {{"keyboard first, let go first", kKeyboardRight, kPadRight, kKeyboardRight},
                        {"pad first, let go first", kPadRight, kKeyboardRight, kPadRight},
                        {"keyboard first, pad let go first", kKeyboardRight, kPadRight, kPadRight}};
  for (const Case& c : cases) {
    HeldKeys keys({500, 40});
    std::vector<int> sent;  // times of key-downs
    const unsigned lastUp = c.firstUp == c.first ? c.second : c.first;
    auto event = [](unsigned key, std::uint32_t server) {
      return HeldKeys::KeyEvent{key, 39, server, false, key == kPadRight};
    };
    for (int now = 0; now <= 1200; ++now) {
      if (now == 0 && keys.press(event(c.first, 1000), now)) sent.push_back(now);
      if (now == 100 && keys.press(event(c.second, 1100), now)) sent.push_back(now);
      if (now == 610) keys.release(event(c.firstUp, 1610));
      if (now == 710) keys.release(event(lastUp, 1710));
      if (auto due = keys.nextDueMs(); due && *due <= now) {
        for (const auto& d : keys.takeDue(now)) {
          EXPECT_EQ(d.keyCode, 39);
          sent.push_back(now);
        }
      }
    }
    EXPECT_EQ(sent, (std::vector<int>{0, 500, 540, 580, 620, 660, 700})) << c.what;
    EXPECT_FALSE(keys.nextDueMs()) << c.what;
  }
}

// The X server's release-and-press pair of a keyboard key that the pad holds too stays one key.
TEST(PadRules, AKeyboardRepeatPairBesideAPadKeyStaysOneSchedule) {
  constexpr unsigned kKeyboardA = 38, kPadA = PadRules::kPhysicalKeyBase + 65;
  HeldKeys keys({500, 40});
  ASSERT_TRUE(keys.press({kKeyboardA, 65, 5000}, 0));
  EXPECT_FALSE(keys.press({kPadA, 65, 0x80000000u, false, true}, 10));
  keys.release({kKeyboardA, 65, 5300});  // the pad's key carries the schedule on
  EXPECT_FALSE(keys.press({kKeyboardA, 65, 5300}, 300));
  EXPECT_EQ(keys.nextDueMs(), 500);
  EXPECT_EQ(keys.takeDue(500).size(), 1u);
  keys.release({kPadA, 65, 0, false, true});
  EXPECT_EQ(keys.nextDueMs(), 540);  // the keyboard's key, still held, repeats on
  keys.release({kKeyboardA, 65, 5600});
  EXPECT_FALSE(keys.nextDueMs());
}

// Two keyboard keys with one code (left and right Ctrl) stay two keys, each on its own.
TEST(PadRules, TwoKeyboardKeysWithOneCodeStayTwoKeys) {
  constexpr unsigned kLeftCtrl = 37, kRightCtrl = 105;
  HeldKeys keys({500, 40});
  EXPECT_TRUE(keys.press({kLeftCtrl, 17, 1000}, 0));
  EXPECT_TRUE(keys.press({kRightCtrl, 17, 1100}, 100));
  EXPECT_EQ(keys.takeDue(500).size(), 1u);
  EXPECT_EQ(keys.takeDue(600).size(), 2u);
}

}  // namespace
}  // namespace zelmora
