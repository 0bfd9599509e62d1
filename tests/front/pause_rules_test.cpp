// What still acts while the game is paused, and what the paused window tells the player.
#include <gtest/gtest.h>

#include <string>

#include "front/common/pause_rules.h"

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

// Each front end's calls, recorded; navigation and full screen answer `answers`.
struct Recorder {
  std::string called;
  bool answers = true;
  FrontActionCalls calls() {
    return {
        [this] { called += "resume"; },
        [this](FrontAction a) { called += "navigate " + std::to_string(static_cast<int>(a)); return answers; },
        [this] { called += "pause"; return true; },
        [this] { called += "full screen"; return answers; },
        [this] { called += "mute"; },
    };
  }
};

struct RunCase {
  FrontAction action;
  bool paused;
  std::string called;
  bool taken;
};

// clang-format off
const RunCase kRunCases[] = {
    {FrontAction::Activate,   false, "navigate 0",  false},
    {FrontAction::FocusNext,  false, "navigate 1",  false},
    {FrontAction::Back,       false, "navigate 3",  false},
    {FrontAction::TwoPlayers, false, "navigate 6",  false},
    {FrontAction::Pause,      false, "pause",       true},
    {FrontAction::FullScreen, false, "full screen", false},
    {FrontAction::Mute,       false, "mute",        true},
    {FrontAction::Pause,      true,  "resume",      true},
    {FrontAction::Activate,   true,  "resume",      true},
    {FrontAction::Help,       true,  "",            true},
    {FrontAction::OnePlayer,  true,  "",            true},
    {FrontAction::FullScreen, true,  "full screen", false},
    {FrontAction::Mute,       true,  "mute",        true},
};
// clang-format on

TEST(PauseRules, EachActionReachesItsFrontEndCallThePauseFirst) {
  for (const RunCase& c : kRunCases) {
    // Navigation and full screen say themselves whether they did anything.
    for (bool answers : {false, true}) {
      Recorder r;
      r.answers = answers;
      const bool taken = runFrontAction(r.calls(), c.paused, c.action);
      SCOPED_TRACE(std::to_string(static_cast<int>(c.action)) + (c.paused ? " paused" : "") +
                   (answers ? ", calls answer true" : ", calls answer false"));
      EXPECT_EQ(r.called, c.called);
      const bool answered = c.called.rfind("navigate", 0) == 0 || c.called == "full screen";
      EXPECT_EQ(taken, answered ? answers : c.taken);
    }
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
