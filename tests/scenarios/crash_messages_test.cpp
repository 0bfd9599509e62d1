// A falling object reaching the rocket row: each motion handler's message for each of its four
// crash tests (own message where it has one, the common one otherwise, the last-life message
// whenever one life is left), the life taken and the motion stopped. Two players, rocket 1 at
// 3720, rocket 2 at 2640; a case puts the object one tick above the rocket row with only the one
// edge inside the rocket's span, starts its motion timer and lets it tick once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "sim/sim_host.h"
#include "tests/scenarios/headless_game.h"

namespace zelmora::testing {
namespace {

struct FallingObject {
  const char* timer;  // its motion
  const char* image;
  const char* fallCounter;  // how far it has fallen
  int tick;                 // its motion timer's interval
};
constexpr FallingObject kTimer2{"Timer2", "Image6", "Text2", 100};
constexpr FallingObject kTimer4{"Timer4", "Image4", "Text4", 100};
constexpr FallingObject kTimer8{"Timer8", "Image12", "Text11", 50};
constexpr FallingObject kTimer10{"Timer10", "Image16", "Text14", 40};
constexpr FallingObject kTimer11{"Timer11", "Image17", "Text15", 50};

// The object's left for each crash test: one twip right of a rocket's left, only the object's
// left edge over the rocket; or one twip left of it, only its right edge over the rocket.
struct Edge {
  const char* name;
  int left;
};
constexpr Edge kRocket1LeftEdge{"rocket1_leftEdge", 3721};
constexpr Edge kRocket1RightEdge{"rocket1_rightEdge", 3719};
constexpr Edge kRocket2LeftEdge{"rocket2_leftEdge", 2641};
constexpr Edge kRocket2RightEdge{"rocket2_rightEdge", 2639};

constexpr const char* kLifeLost = "Du hast ein Leben verloren und das heißt die Level nochmal";
constexpr const char* kLastLife = "Das war dein letztes Leben und das heißt ..";
constexpr const char* kSatelliteHit = "Tja der Satelit hat dich getroffen und das heißt die Level nochmal";
constexpr const char* kSatelliteUnseen = "Hast du den Sateliten nicht gesehen? Pech und das heißt die Level nochmal";
constexpr const char* kPlayer2Hit = "Spieler2 wurde getroffen und das heißt die Level nochmal";
constexpr const char* kPlayer2Blamed = "Spieler 2 ist schuld und das heißt die Level nochmal";

struct CrashCase {
  FallingObject object;
  Edge edge;
  int lives;
  const char* message;
  const char* livesAfter;
};

std::string rowName(const CrashCase& c) {
  return std::string(c.object.timer) + "_" + c.edge.name + "_" + std::to_string(c.lives) + "lives";
}
void PrintTo(const CrashCase& c, std::ostream* os) { *os << rowName(c); }

const CrashCase kCrashes[] = {
    {kTimer2, kRocket1LeftEdge, 3, kLifeLost, "2"},       {kTimer2, kRocket1RightEdge, 3, kLifeLost, "2"},
    {kTimer2, kRocket2LeftEdge, 3, kLifeLost, "2"},       {kTimer2, kRocket2RightEdge, 3, kLifeLost, "2"},
    {kTimer4, kRocket1LeftEdge, 3, kLifeLost, "2"},       {kTimer4, kRocket1RightEdge, 3, kLifeLost, "2"},
    {kTimer4, kRocket2LeftEdge, 3, kPlayer2Hit, "2"},     {kTimer4, kRocket2RightEdge, 3, kLifeLost, "2"},
    {kTimer8, kRocket1LeftEdge, 3, kLifeLost, "2"},       {kTimer8, kRocket1RightEdge, 3, kLifeLost, "2"},
    {kTimer8, kRocket2LeftEdge, 3, kLifeLost, "2"},       {kTimer8, kRocket2RightEdge, 3, kLifeLost, "2"},
    {kTimer10, kRocket1LeftEdge, 3, kLifeLost, "2"},      {kTimer10, kRocket1RightEdge, 3, kLifeLost, "2"},
    {kTimer10, kRocket2LeftEdge, 3, kPlayer2Blamed, "2"}, {kTimer10, kRocket2RightEdge, 3, kLifeLost, "2"},
    {kTimer11, kRocket1LeftEdge, 3, kSatelliteHit, "2"},  {kTimer11, kRocket1RightEdge, 3, kSatelliteUnseen, "2"},
    {kTimer11, kRocket2LeftEdge, 3, kLifeLost, "2"},      {kTimer11, kRocket2RightEdge, 3, kLifeLost, "2"},
    {kTimer2, kRocket1LeftEdge, 2, kLifeLost, "1"},       {kTimer2, kRocket1RightEdge, 2, kLifeLost, "1"},
    {kTimer2, kRocket2LeftEdge, 2, kLifeLost, "1"},       {kTimer2, kRocket2RightEdge, 2, kLifeLost, "1"},
    {kTimer4, kRocket1LeftEdge, 2, kLifeLost, "1"},       {kTimer4, kRocket1RightEdge, 2, kLifeLost, "1"},
    {kTimer4, kRocket2LeftEdge, 2, kPlayer2Hit, "1"},     {kTimer4, kRocket2RightEdge, 2, kLifeLost, "1"},
    {kTimer8, kRocket1LeftEdge, 2, kLifeLost, "1"},       {kTimer8, kRocket1RightEdge, 2, kLifeLost, "1"},
    {kTimer8, kRocket2LeftEdge, 2, kLifeLost, "1"},       {kTimer8, kRocket2RightEdge, 2, kLifeLost, "1"},
    {kTimer10, kRocket1LeftEdge, 2, kLifeLost, "1"},      {kTimer10, kRocket1RightEdge, 2, kLifeLost, "1"},
    {kTimer10, kRocket2LeftEdge, 2, kPlayer2Blamed, "1"}, {kTimer10, kRocket2RightEdge, 2, kLifeLost, "1"},
    {kTimer11, kRocket1LeftEdge, 2, kSatelliteHit, "1"},  {kTimer11, kRocket1RightEdge, 2, kSatelliteUnseen, "1"},
    {kTimer11, kRocket2LeftEdge, 2, kLifeLost, "1"},      {kTimer11, kRocket2RightEdge, 2, kLifeLost, "1"},
    {kTimer2, kRocket1LeftEdge, 1, kLastLife, "0"},       {kTimer2, kRocket1RightEdge, 1, kLastLife, "0"},
    {kTimer2, kRocket2LeftEdge, 1, kLastLife, "0"},       {kTimer2, kRocket2RightEdge, 1, kLastLife, "0"},
    {kTimer4, kRocket1LeftEdge, 1, kLastLife, "0"},       {kTimer4, kRocket1RightEdge, 1, kLastLife, "0"},
    {kTimer4, kRocket2LeftEdge, 1, kLastLife, "0"},       {kTimer4, kRocket2RightEdge, 1, kLastLife, "0"},
    {kTimer8, kRocket1LeftEdge, 1, kLastLife, "0"},       {kTimer8, kRocket1RightEdge, 1, kLastLife, "0"},
    {kTimer8, kRocket2LeftEdge, 1, kLastLife, "0"},       {kTimer8, kRocket2RightEdge, 1, kLastLife, "0"},
    {kTimer10, kRocket1LeftEdge, 1, kLastLife, "0"},      {kTimer10, kRocket1RightEdge, 1, kLastLife, "0"},
    {kTimer10, kRocket2LeftEdge, 1, kLastLife, "0"},      {kTimer10, kRocket2RightEdge, 1, kLastLife, "0"},
    {kTimer11, kRocket1LeftEdge, 1, kLastLife, "0"},      {kTimer11, kRocket1RightEdge, 1, kLastLife, "0"},
    {kTimer11, kRocket2LeftEdge, 1, kLastLife, "0"},      {kTimer11, kRocket2RightEdge, 1, kLastLife, "0"},
};

class CrashMessage : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashMessage, OnTheTickThatReachesTheRocketRow) {
  const CrashCase& c = GetParam();
  HeadlessGame game;
  game.showSpiel();
  game.click("Image32");  // two players
  game.click("Image14");  // start
  ASSERT_FALSE(HasFatalFailure());

  game.setText("Text8", std::to_string(c.lives));
  game.setTop(c.object.image, 5160);
  game.setText(c.object.fallCounter, "43");
  game.setLeft(c.object.image, c.edge.left);
  game.setEnabled(c.object.timer, true);
  const std::size_t linesBefore = game.logLines().size();
  game.wait(c.object.tick);

  // The crash's message is the first box of the tick, stamped with the tick's moment (on the
  // last life the game-over box follows it).
  const std::vector<std::string> lines = game.logLines();
  std::vector<std::string> boxes;
  std::copy_if(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end(), std::back_inserter(boxes),
               [](const std::string& line) { return line.find(" msgbox ") != std::string::npos; });
  ASSERT_FALSE(boxes.empty()) << "no message box";
  EXPECT_EQ(boxes.front(), std::to_string(c.object.tick) + " msgbox " + quoted(c.message));
  EXPECT_EQ(game.control("Text8").text(), c.livesAfter) << "lives";
  EXPECT_FALSE(game.control(c.object.timer).enabled()) << c.object.timer << " (motion) still running";
}

INSTANTIATE_TEST_SUITE_P(CrashMessages, CrashMessage, ::testing::ValuesIn(kCrashes),
                         [](const ::testing::TestParamInfo<CrashCase>& row) { return rowName(row.param); });

}  // namespace
}  // namespace zelmora::testing
