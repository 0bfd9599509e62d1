#pragma once
// The virtual-key codes of key-down events: the numbers the screens' key handlers receive, the
// front end produces from its key events and the scripted driver sends. Names after the
// Windows key they stand for.
namespace zelmora::vk {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kClear = 12;
inline constexpr int kReturn = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kPause = 19;
inline constexpr int kCapsLock = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kPrintScreen = 44;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kHelp = 47;
inline constexpr int kDigit0 = 48;  // the digit row: '0' ... '9' follow on
inline constexpr int kA = 65;       // the letters: 'A' ... 'Z' follow on
inline constexpr int kD = 68;
inline constexpr int kQ = 81;
inline constexpr int kLeftWindows = 91;
inline constexpr int kRightWindows = 92;
inline constexpr int kMenu = 93;
inline constexpr int kNumpad0 = 96;  // keypad digits: '0' ... '9' follow on
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;  // F1 ... F24 follow on
inline constexpr int kNumLock = 144;
inline constexpr int kScrollLock = 145;
// Punctuation keys, by their place on the keyboard; the characters are the German layout's.
inline constexpr int kOem1 = 186;       // Ü
inline constexpr int kOemPlus = 187;    // +
inline constexpr int kOemComma = 188;   // ,
inline constexpr int kOemMinus = 189;   // -
inline constexpr int kOemPeriod = 190;  // .
inline constexpr int kOem2 = 191;       // #
inline constexpr int kOem3 = 192;       // Ö
inline constexpr int kOem4 = 219;       // ß
inline constexpr int kOem5 = 220;       // ^
inline constexpr int kOem6 = 221;       // ´
inline constexpr int kOem7 = 222;       // Ä
inline constexpr int kOem102 = 226;     // < and >

// The range of codes a key-down can carry.
inline constexpr int kLowest = 1;
inline constexpr int kHighest = 254;

}  // namespace zelmora::vk
