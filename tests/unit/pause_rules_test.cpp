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

// Title and rows centred as one block, the two columns side by side; a window too small for the
// block keeps its top and left edges in sight.
TEST(PauseRules, OverlayBlockIsCentredAndStaysInSight) {
  struct LayoutCase {
    int width, height;
    int titleTop, firstRowTop, whoLeft, keysLeft;
  };
  // The title 40 pixels high, rows of 15 (19 with their spacing), columns 60 and 250 wide:
  // the block is 40 + 16 + 6 * 19 = 170 high and 60 + 12 + 250 = 322 wide.
  // clang-format off
  const LayoutCase cases[] = {
      {510, 400, 115, 171, 94, 166},
      {322, 170,   0,  56,  4,  76},  // exactly the block: its own margins only
      {200, 100,   0,  56,  4,  76},  // smaller than the block
      {1024, 768, 299, 355, 351, 423},
  };
  // clang-format on
  for (const LayoutCase& c : cases) {
    const PauseLayout l = pauseLayout(c.width, c.height, 40, 15, 60, 250);
    EXPECT_EQ(l.titleTop, c.titleTop) << c.width << "x" << c.height;
    EXPECT_EQ(l.titleHeight, 40);
    EXPECT_EQ(l.firstRowTop, c.firstRowTop) << c.width << "x" << c.height;
    EXPECT_EQ(l.rowHeight, 19);
    EXPECT_EQ(l.whoLeft, c.whoLeft) << c.width << "x" << c.height;
    EXPECT_EQ(l.whoWidth, 60);
    EXPECT_EQ(l.keysLeft, c.keysLeft) << c.width << "x" << c.height;
  }
}

TEST(PauseRules, NoteSitsCentredNearTheTopWithAMarginAroundItsText) {
  const NoteBox box = noteBox(510, 56, 16);
  EXPECT_EQ(box.w, 80);
  EXPECT_EQ(box.h, 28);
  EXPECT_EQ(box.x, 215);
  EXPECT_EQ(box.y, 12);
}

TEST(PauseRules, MuteNoteSaysWhatTheSoundIsNow) {
  EXPECT_EQ(muteNote(true), "Ton aus");
  EXPECT_EQ(muteNote(false), "Ton an");
}

}  // namespace
}  // namespace zelmora
