// What still acts while the game is paused, and what the paused window tells the player.
#include <gtest/gtest.h>

#include <string>

#include "shell/front/pause_rules.h"

namespace zelmora {
namespace {

struct Case {
  FrontAction action;
  WhilePaused expected;
};

// clang-format off
const Case kCases[] = {
    {FrontAction::Pause,         WhilePaused::Resume},
    {FrontAction::Activate,      WhilePaused::Resume},
    {FrontAction::FullScreen,    WhilePaused::Act},
    {FrontAction::Mute,          WhilePaused::Act},
    {FrontAction::FocusNext,     WhilePaused::Drop},
    {FrontAction::FocusPrevious, WhilePaused::Drop},
    {FrontAction::Back,          WhilePaused::Drop},
    {FrontAction::Help,          WhilePaused::Drop},
    {FrontAction::OnePlayer,     WhilePaused::Drop},
    {FrontAction::TwoPlayers,    WhilePaused::Drop},
};
// clang-format on

TEST(PauseRules, OnlyResumingFullScreenAndMuteActWhilePaused) {
  for (const Case& c : kCases) {
    EXPECT_EQ(whilePaused(c.action), c.expected) << static_cast<int>(c.action);
  }
}

// Characters, not bytes: the arrows and umlauts take one place each on screen.
std::size_t shownLength(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char ch : text) n += (ch & 0xC0) != 0x80;
  return n;
}

// The overlay stands on a window 510 pixels wide at its smallest: a row must fit on one line.
TEST(PauseRules, HelpNamesEveryoneAndEachRowFitsTheSmallestWindow) {
  std::string whos;
  for (const PauseHelpRow& row : pauseHelp()) {
    EXPECT_LE(shownLength(row.who) + 2 + shownLength(row.keys), 48u) << row.who;
    whos += std::string(row.who) + ";";
  }
  EXPECT_EQ(whos, "Spieler 1;Spieler 2;Gamepad;Pause;Vollbild;Ton;");
}

TEST(PauseRules, MuteNoteSaysWhatTheSoundIsNow) {
  EXPECT_EQ(muteNote(true), "Ton aus");
  EXPECT_EQ(muteNote(false), "Ton an");
}

}  // namespace
}  // namespace zelmora
