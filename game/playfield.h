#pragma once
// The playfield's geometry in twips, which the game's handlers and its tests rely on. The
// stored places of the other controls are in the screen's control table.
namespace zelmora::playfield {

inline constexpr int kWidth = 6480;   // x of the wall line
inline constexpr int kHeight = 6600;  // y of the floor line; the status bar lies below it

// Rockets, falling objects, explosion and crash markers are all this wide and high.
inline constexpr int kSpriteSize = 480;

inline constexpr int kRocketTop = 5760;  // the rocket row; a rocket's bottom edge is at 6240
inline constexpr int kRocket1Left = 3720;
inline constexpr int kRocket2Left = 2640;
inline constexpr int kSteeringStep = 120;
inline constexpr int kRocketRightmost = 5880;  // a rocket's right edge then stays inside the wall
// Steering moves a rocket a whole step or not at all: it stops exactly on the wall and on the
// right bound, never past them, only while its start place and the bound lie on the steps' grid.
static_assert(kRocket1Left % kSteeringStep == 0 && kRocket2Left % kSteeringStep == 0 &&
                  kRocketRightmost % kSteeringStep == 0,
              "the start places and the right bound are whole steering steps from the left wall");

inline constexpr int kShotWidth = 30;
inline constexpr int kShotHeight = 240;
inline constexpr int kShotTop = kRocketTop - kShotHeight;  // bottom edge on the rocket's top
inline constexpr int kShotOffset = kSpriteSize / 2;        // from the rocket's left to its middle
inline constexpr int kShotClimb = 240;                     // per tick

inline constexpr int kFallStep = 120;  // per tick
// A fresh column is a whole number 1 ... kColumns, so that an object's right edge stays at or
// left of the wall.
inline constexpr int kColumns = 6000;

// Places out of sight.
inline constexpr int kParkedTop = 8000;        // objects and markers a level leaves out
inline constexpr int kRocket2AwayTop = 10000;  // player 2's rocket in a one-player game
inline constexpr int kShot2AwayTop = 20000;    // player 2's shot in a one-player game

}  // namespace zelmora::playfield
