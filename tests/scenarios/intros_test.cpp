// Each level's intro, tick by tick (one tick every 300 ms): tick 1 shows the banner, parks what
// the level leaves out at top 8000, clears the objects in play; ticks 2 to 4 change nothing;
// tick 5 puts the objects in play at fresh columns (drawn in table order), refills quota and
// clock, starts the motion and the clock; tick 6 stops the intro.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scenarios/headless_game.h"

namespace zelmora::testing {
namespace {

struct InPlay {
  const char* image;
  const char* fallCounter;
  int left;  // its column at tick 5, from the pinned random draws 0.1, 0.2, ...
};

struct IntroCase {
  const char* name;
  const char* level;   // Text7
  const char* timer;   // the level's intro
  const char* banner;  // "Level n"
  std::vector<InPlay> inPlay;
  std::vector<const char*> parked;       // objects and markers this level leaves out
  // Of those, the ones the level before left in play: shown when the intro starts, and parking
  // leaves them shown.
  std::vector<const char*> parkedShown;
  const char* clock;                     // Text9 from tick 5
  std::vector<const char*> motionRunning;
};
void PrintTo(const IntroCase& c, std::ostream* os) { *os << c.name; }

const char* const kMotionTimers[] = {"Timer2", "Timer4", "Timer6", "Timer8", "Timer10", "Timer11"};

const IntroCase kIntros[] = {
    {"level1", "1", "TimerL1", "Image19",
     {{"Image6", "Text2", 601}, {"Image4", "Text4", 1201}, {"Image12", "Text11", 1801}, {"Image16", "Text14", 2401},
      {"Image17", "Text15", 3001}},
     {}, {}, "60", {"Timer2", "Timer4", "Timer6", "Timer8", "Timer10", "Timer11"}},
    {"level2", "2", "TimerL2", "Image23",
     {{"Image6", "Text2", 601}, {"Image12", "Text11", 1201}, {"Image16", "Text14", 1801}, {"Image17", "Text15", 2401}},
     {"Image4", "Image5"}, {"Image4"}, "60", {"Timer2", "Timer6", "Timer8", "Timer10", "Timer11"}},
    {"level3", "3", "TimerL3", "Image22",
     {{"Image6", "Text2", 601}, {"Image12", "Text11", 1201}, {"Image16", "Text14", 1801}, {"Image17", "Text15", 2401}},
     {"Image4", "Image5"}, {"Image4"}, "50", {"Timer2", "Timer6", "Timer8", "Timer10", "Timer11"}},
    {"level4", "4", "TimerL4", "Image21",
     {{"Image6", "Text2", 601}, {"Image16", "Text14", 1201}, {"Image17", "Text15", 1801}},
     {"Image4", "Image5", "Image12", "Image11"}, {"Image4"}, "45", {"Timer2", "Timer6", "Timer10", "Timer11"}},
    {"level5", "5", "TimerL5", "Image20",
     {{"Image6", "Text2", 601}, {"Image16", "Text14", 1201}},
     {"Image4", "Image5", "Image12", "Image11", "Image17", "Image18"}, {"Image4"}, "50",
     {"Timer2", "Timer6", "Timer10"}},
};

// A one-player game chosen but not started: no intro and no motion runs yet.
class IntroFixture {
 protected:
  IntroFixture() {
    game.showSpiel();
    game.click("Image31");  // one player
  }
  std::string text(const char* name) { return game.control(name).text(); }
  bool visible(const char* name) { return game.control(name).visible(); }
  bool enabled(const char* name) { return game.control(name).enabled(); }

  HeadlessGame game;
};

class LevelIntro : public ::testing::TestWithParam<IntroCase>, public IntroFixture {};

TEST_P(LevelIntro, TickByTick) {
  ASSERT_FALSE(HasFatalFailure());
  const IntroCase& c = GetParam();
  game.random().setCycle({0.1, 0.2, 0.3, 0.4, 0.5});
  game.setText("Text7", c.level);
  game.setText("Text12", "7");  // quota
  game.setText("Text9", "3");   // clock
  for (const InPlay& o : c.inPlay) game.setTop(o.image, 2400);
  for (const char* p : c.parked) game.setTop(p, 2400);
  for (const InPlay& o : c.inPlay) game.setVisible(o.image, true);
  for (const char* p : c.parkedShown) game.setVisible(p, true);
  for (const InPlay& o : c.inPlay) game.setText(o.fallCounter, "12");
  game.setVisible("Image10", true);  // crash marker
  game.setEnabled("Timer6", true);
  game.setEnabled(c.timer, true);

  game.wait(300);
  {
    SCOPED_TRACE("tick 1");
    EXPECT_EQ(text("Text17"), "1");
    EXPECT_TRUE(visible(c.banner)) << "banner " << c.banner;
    EXPECT_FALSE(enabled("Timer6"));
    for (const char* p : c.parked) EXPECT_EQ(game.control(p).top(), 8000) << p;
    for (const char* p : c.parkedShown) EXPECT_TRUE(visible(p)) << p;
    for (const InPlay& o : c.inPlay) {
      EXPECT_EQ(game.control(o.image).top(), 0) << o.image;
      EXPECT_FALSE(visible(o.image)) << o.image;
      EXPECT_EQ(text(o.fallCounter), "0") << o.fallCounter;
    }
  }
  game.wait(900);
  {
    SCOPED_TRACE("tick 4");
    EXPECT_EQ(text("Text17"), "4");
    EXPECT_TRUE(visible(c.banner)) << "banner " << c.banner;
    for (const InPlay& o : c.inPlay) EXPECT_FALSE(visible(o.image)) << o.image;
    EXPECT_EQ(text("Text12"), "7") << "quota";
  }
  game.wait(300);
  {
    SCOPED_TRACE("tick 5");
    EXPECT_EQ(text("Text17"), "5");
    EXPECT_FALSE(visible(c.banner)) << "banner " << c.banner;
    EXPECT_FALSE(visible("Image10")) << "crash marker";
    for (const InPlay& o : c.inPlay) {
      EXPECT_EQ(game.control(o.image).left(), o.left) << o.image;
      EXPECT_TRUE(visible(o.image)) << o.image;
    }
    EXPECT_EQ(text("Text12"), "30") << "quota";
    EXPECT_EQ(text("Text9"), c.clock) << "clock";
    for (const char* t : kMotionTimers) {
      const bool running = std::any_of(c.motionRunning.begin(), c.motionRunning.end(),
                                       [t](const char* r) { return std::string(r) == t; });
      EXPECT_EQ(enabled(t), running) << t;
    }
    EXPECT_TRUE(visible("Image1")) << "rocket";
    EXPECT_FALSE(visible("Image14")) << "start picture";
  }
  game.wait(300);
  {
    SCOPED_TRACE("tick 6");
    EXPECT_EQ(text("Text17"), "0");
    EXPECT_FALSE(enabled(c.timer)) << c.timer;
  }
}

INSTANTIATE_TEST_SUITE_P(Intros, LevelIntro, ::testing::ValuesIn(kIntros),
                         [](const ::testing::TestParamInfo<IntroCase>& row) { return std::string(row.param.name); });

class IntroWithoutLives : public ::testing::Test, public IntroFixture {};

TEST_F(IntroWithoutLives, CounterStandsStillAndNothingHappens) {
  ASSERT_FALSE(HasFatalFailure());
  game.setText("Text8", "0");  // lives
  game.setText("Text7", "1");
  game.setVisible("Image19", false);
  game.setEnabled("TimerL1", true);
  game.wait(3000);
  EXPECT_EQ(text("Text17"), "0");
  EXPECT_FALSE(visible("Image19")) << "banner";
  EXPECT_TRUE(enabled("TimerL1"));
}

}  // namespace
}  // namespace zelmora::testing
