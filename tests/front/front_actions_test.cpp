// The keys the front ends answer themselves, and the keys they must leave to the game.
#include <gtest/gtest.h>

#include "game/player_keys.h"
#include "front/common/front_actions.h"
#include "runtime/virtual_keys.h"

namespace zelmora {
namespace {

// Checks frontAction, which turns a key code and the held modifiers into an action or into
// nothing. The table fixes single combinations, both answered and unanswered. The second test
// takes the players' own keys from the game and makes sure none of them is answered as an action.
struct Case {
  const char* what;
  // Letters are given as their upper-case character. Other keys may be counted from the first of
  // their row: F11 is kF1 + 10, keypad 2 is kNumpad0 + 2.
  int keyCode;
  // Shift first, then Alt: {true, false} is Shift alone, {} is neither.
  KeyModifiers mods;
  // Empty when the front end leaves the key alone.
  std::optional<FrontAction> expected;
};

// clang-format off
const Case kCases[] = {
    {"Return",            vk::kReturn,       {},              FrontAction::Activate},
    {"Space",             vk::kSpace,        {},              FrontAction::Activate},
    {"Tab",               vk::kTab,          {},              FrontAction::FocusNext},
    {"Shift+Tab",         vk::kTab,          {true, false},   FrontAction::FocusPrevious},
    {"Esc",               vk::kEscape,       {},              FrontAction::Back},
    {"F1",                vk::kF1,           {},              FrontAction::Help},
    {"1",                 vk::kDigit0 + 1,   {},              FrontAction::OnePlayer},
    {"keypad 1",          vk::kNumpad0 + 1,  {},              FrontAction::OnePlayer},
    {"2",                 vk::kDigit0 + 2,   {},              FrontAction::TwoPlayers},
    {"keypad 2",          vk::kNumpad0 + 2,  {},              FrontAction::TwoPlayers},
    {"P",                 'P',               {},              FrontAction::Pause},
    {"Shift+P",           'P',               {true, false},   FrontAction::Pause},
    {"Pause",             vk::kPause,        {},              FrontAction::Pause},
    {"F11",               vk::kF1 + 10,      {},              FrontAction::FullScreen},
    {"Alt+Return",        vk::kReturn,       {false, true},   FrontAction::FullScreen},
    {"M",                 'M',               {},              FrontAction::Mute},
    // Alt with a letter presses a button's access key; these stay the screens'.
    {"Alt+P",             'P',               {false, true},   std::nullopt},
    {"Alt+M",             'M',               {false, true},   std::nullopt},
    {"Shift+Return",      vk::kReturn,       {true, false},   std::nullopt},
    {"3",                 vk::kDigit0 + 3,   {},              std::nullopt},
    {"F2",                vk::kF1 + 1,       {},              std::nullopt},
    {"Alt+F4",            vk::kF1 + 3,       {false, true},   std::nullopt},
};
// clang-format on

TEST(FrontActions, EachKeyNamesItsAction) {
  for (const Case& c : kCases) {
    EXPECT_EQ(frontAction(c.keyCode, c.mods), c.expected) << c.what;
  }
}

TEST(FrontActions, NoPlayerKeyNamesAnActionWhateverIsHeld) {
  for (const PlayerKeySet& player : kPlayerKeys) {
    // Read from the game's own table, so a changed player key is checked without touching this
    // test.
    for (int code : {player.left, player.right, player.fire}) {
      for (bool shift : {false, true}) {
        for (bool alt : {false, true}) {
          // Each key is tried with all four combinations of Shift and Alt, twelve checks a player.
          // The bare key alone would not do, since modifiers change the answer: Return activates,
          // while Alt+Return switches to full screen.
          EXPECT_EQ(frontAction(code, {shift, alt}), std::nullopt) << "key " << code;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelmora
