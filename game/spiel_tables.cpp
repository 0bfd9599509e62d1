// The game screen's behaviour tables, bound to the controls by name.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include "game/spiel_tables.h"

#include "runtime/form.h"

namespace zelmora::spiel {
namespace {

// Fills the crash slots that have no wording of their own, 16 of the 20. The rows keep only the
// pointer, which stays valid because a string literal lives as long as the program.
constexpr const char* kLostLife = "Du hast ein Leben verloren und das heißt die Level nochmal";

}  // namespace

// Looks up controls by name and stores their addresses, so the screen must outlive the tables and
// its controls must already exist when this runs. The rows are filled by assignment in the body,
// rockets before shots, since a shot row takes the address of a rocket. Row position carries
// meaning: handlers index the arrays directly, as tables_.levels[n - 1] does for level n.
Tables::Tables(Form& screen) {
  auto c = [&screen](const char* name) { return &screen.control(name); };

  // A hit adds its points to the score of the shot's owner, so the second column decides who is
  // paid: Text6 for Image1, Text20 for Image28.
  rockets = {{
      {c("Image1"), c("Text6"), c("Image10")},
      {c("Image28"), c("Text20"), c("Image29")},
  }};

  // Timer1_Timer runs row 0 and Timer13_Timer row 1, so the rows cannot swap without their
  // handlers. The last field matters at a shot's first tick: with Text19 at 1, Image30 goes to
  // kShot2AwayTop; with 2 it goes to kShotTop, as Image2 does.
  shots = {{
      {c("Image2"), c("Timer1"), c("Text1"), &rockets[0], false},
      {c("Image30"), c("Timer13"), c("Text18"), &rockets[1], true},
  }};

  // shotTick does not stop at the first hit: a corner inside both Image6 and Image4 destroys both
  // in one tick, in row order, for 50 + 75 = 125 points if the first hit does not complete the
  // level.
  objects = {{
      {c("Image6"), c("Timer2"), c("Text2"), c("Image3"), c("Timer3"), 50,
       {kLostLife, kLostLife, kLostLife, kLostLife}},
      {c("Image4"), c("Timer4"), c("Text4"), c("Image5"), c("Timer5"), 75,
       {kLostLife, kLostLife, "Spieler2 wurde getroffen und das heißt die Level nochmal", kLostLife}},
      {c("Image12"), c("Timer8"), c("Text11"), c("Image11"), c("Timer7"), 90,
       {kLostLife, kLostLife, kLostLife, kLostLife}},
      {c("Image16"), c("Timer10"), c("Text14"), c("Image15"), c("Timer9"), 90,
       {kLostLife, kLostLife, "Spieler 2 ist schuld und das heißt die Level nochmal", kLostLife}},
      {c("Image17"), c("Timer11"), c("Text15"), c("Image18"), c("Timer12"), 100,
       {"Tja der Satelit hat dich getroffen und das heißt die Level nochmal",
        "Hast du den Sateliten nicht gesehen? Pech und das heißt die Level nochmal", kLostLife, kLostLife}},
  }};

  // Level 1 clears and shows its objects in another order than it places them.
  intros = {{
      {c("TimerL1"), c("Image19"), {},
       {c("Image4"), c("Image6"), c("Image12"), c("Image16"), c("Image17")},
       {c("Text2"), c("Text4"), c("Text11"), c("Text14"), c("Text15")},
       {c("Image6"), c("Image4"), c("Image12"), c("Image16"), c("Image17")},
       {c("Image4"), c("Image6"), c("Image12"), c("Image16"), c("Image17")},
       60, {c("Timer2"), c("Timer4"), c("Timer6"), c("Timer8"), c("Timer10"), c("Timer11")}},
      {c("TimerL2"), c("Image23"), {c("Image4"), c("Image5")},
       {c("Image6"), c("Image12"), c("Image16"), c("Image17")},
       {c("Text2"), c("Text11"), c("Text14"), c("Text15")},
       {c("Image6"), c("Image12"), c("Image16"), c("Image17")},
       {c("Image6"), c("Image12"), c("Image16"), c("Image17")},
       60, {c("Timer2"), c("Timer6"), c("Timer8"), c("Timer10"), c("Timer11")}},
      {c("TimerL3"), c("Image22"), {c("Image4"), c("Image5")},
       {c("Image6"), c("Image12"), c("Image16"), c("Image17")},
       {c("Text2"), c("Text11"), c("Text14"), c("Text15")},
       {c("Image6"), c("Image12"), c("Image16"), c("Image17")},
       {c("Image6"), c("Image12"), c("Image16"), c("Image17")},
       50, {c("Timer6"), c("Timer2"), c("Timer8"), c("Timer10"), c("Timer11")}},
      {c("TimerL4"), c("Image21"), {c("Image4"), c("Image5"), c("Image12"), c("Image11")},
       {c("Image6"), c("Image16"), c("Image17")},
       {c("Text2"), c("Text14"), c("Text15")},
       {c("Image6"), c("Image16"), c("Image17")},
       {c("Image6"), c("Image16"), c("Image17")},
       45, {c("Timer2"), c("Timer6"), c("Timer10"), c("Timer11")}},
      {c("TimerL5"), c("Image20"), {c("Image4"), c("Image5"), c("Image12"), c("Image11"), c("Image17"), c("Image18")},
       {c("Image6"), c("Image16")},
       {c("Text2"), c("Text14")},
       {c("Image6"), c("Image16")},
       {c("Image6"), c("Image16")},
       50, {c("Timer2"), c("Timer6"), c("Timer10")}},
  }};

  // Row n: the message when level n is done, and what reaching level n sets. Level 1 is reached
  // only by the restart, which sets its intervals alone: no bonus, clock or intro.
  levels = {{
      {"Gut du hast die erste Level geschafft", 0, 0, nullptr,
       {{c("Timer2"), 100}, {c("Timer4"), 100}, {c("Timer8"), 50}, {c("Timer10"), 40}, {c("Timer11"), 50}}},
      {"Gut du hast auch die 2. Level geschafft", 500, 60, c("TimerL2"),
       {{c("Timer2"), 80}, {c("Timer4"), 80}, {c("Timer10"), 30}, {c("Timer11"), 40}}},
      {"Gut du hast die 3. Level geschafft", 500, 50, c("TimerL3"),
       {{c("Timer2"), 70}, {c("Timer10"), 40}, {c("Timer11"), 30}}},
      {"Gut du hast die 4. Level geschafft", 500, 45, c("TimerL4"),
       {{c("Timer2"), 50}, {c("Timer10"), 30}, {c("Timer11"), 40}}},
      {"Nicht Schlecht du hast alle Level geschafft; Kompliment", 500, 50, c("TimerL5"),
       {{c("Timer2"), 30}, {c("Timer10"), 40}}},
  }};

  // Rows follow the order of objects and must repeat its timer and marker pairs, for instance
  // Timer7 with Image11 for Image12; a mismatch would tie a marker to another object's timer. The
  // counters are separate from the fall counters, which a hit sets to 0.
  explosions = {{
      {c("Timer3"), c("Text3"), c("Image3")},
      {c("Timer5"), c("Text5"), c("Image5")},
      {c("Timer7"), c("Text10"), c("Image11")},
      {c("Timer9"), c("Text13"), c("Image15")},
      {c("Timer12"), c("Text16"), c("Image18")},
  }};

  // One list serves every level, although level 5 starts just Timer2, Timer6 and Timer10:
  // disabling a stopped timer changes nothing. Shot and explosion timers are not in it, so
  // completeLevel itself leaves them ticking.
  gameTimers = {c("Timer2"), c("Timer4"), c("Timer6"), c("Timer8"), c("Timer10"), c("Timer11")};
}

}  // namespace zelmora::spiel
