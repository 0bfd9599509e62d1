#pragma once
// The pictures and sounds stored with the screens. Each picture exists once; several places may
// show it (a falling object on the game screen and on the help page, for example).
#include <cstdint>

namespace zelmora {

enum class PictureId : std::uint8_t {
  None = 0,
  ProgramIcon,        // 1  window icon of title, game and info screens
  Anim1,              // 2  title animation frames
  Anim2,              // 3
  Anim3,              // 4
  InfoButton,         // 5
  HandPointer,        // 6  cursor, hot spot at the fingertip
  StartButton,        // 7
  StartPointer,       // 8
  TitlePicture,       // 9
  ContinueButton,     // 10
  PrintButton,        // 11
  EndButton,          // 12
  RestartButton,      // 13
  Logo,               // 14
  TwoPlayerChoice,    // 15
  TwoPlayerPointer,   // 16 ringed digit 2
  OnePlayerChoice,    // 17
  OnePlayerPointer,   // 18 ringed digit 1
  FallingObject12,    // 19 the object moved by Timer8
  TwoPlayerPicture,   // 20
  OnePlayerPicture,   // 21
  Shot2,              // 22
  Marker,             // 23 explosion and crash marker
  Rocket2,            // 24
  Banner5,            // 25
  Banner4,            // 26
  Banner3,            // 27
  Banner2,            // 28
  Banner1,            // 29
  Satellite,          // 30
  FallingObject16,    // 31 the object moved by Timer10
  DecorationStrip,    // 32
  LifeIcon,           // 33
  FallingObject4,     // 34 the object moved by Timer4
  FallingObject6,     // 35 the object moved by Timer2
  Shot1,              // 36
  Rocket1,            // 37
  GameOver,           // 38
  Victory,            // 39
  Winner2,            // 40
  Winner1,            // 41
  StartPicture,       // 42
  BackButton,         // 43
  KeyPage,            // 44
  GameScreenPicture,  // 45
  IntroPicture,       // 46
  HeaderPicture,      // 47
  SoundObject,        // the small picture of a sound object's box
};

inline constexpr int kPictureCount = 47;

enum class SoundId : std::uint8_t { Title, Game };

inline constexpr int kSoundCount = 2;  // the sound catalogue has a row for each, in id order

}  // namespace zelmora
