#pragma once
// The pause as both front ends keep it: which keys still act while the game stands, what the
// paused window shows, and the note that mute leaves on screen. Plain C++.
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "runtime/control_def.h"
#include "front/common/front_actions.h"

namespace zelmora {

enum class WhilePaused : std::uint8_t {
  Resume,  // the game goes on
  Act,     // the action does what it always does; the game stays paused
  Drop,    // nothing happens
};

// What a front-end action does while the game is paused. Keys and clicks that are no front-end
// action are dropped as well.
WhilePaused whilePaused(FrontAction action);

// What a front end does for each action, each its own way.
struct FrontActionCalls {
  std::function<void()> resume;
  std::function<bool(FrontAction)> navigate;  // focus, press, back, help, player count
  std::function<bool()> pause;
  std::function<bool()> toggleFullScreen;
  std::function<void()> toggleMute;
};

// Carries out an action as both front ends do, the pause's rules first. True when the action
// was taken (or dropped while paused); false lets the key go on to the screen.
bool runFrontAction(const FrontActionCalls& calls, bool paused, FrontAction action);

// The overlay on the paused window: a title over one line a row, who and which keys.
struct PauseHelpRow {
  std::string_view who;
  std::string_view keys;
};
inline constexpr std::string_view kPauseTitle = "PAUSE";
std::span<const PauseHelpRow> pauseHelp();

// How the overlay looks: the game darkened beneath (black at this opacity out of 255, so that
// the player still sees where things stand), white text in these fonts.
inline constexpr int kPauseShade = 176;
inline constexpr Font kPauseTitleFont{"Arial", 28, true};
inline constexpr Font kPauseWhoFont{"Arial", 10, true};
inline constexpr Font kPauseKeysFont{"Arial", 10, false};

// Where the overlay's lines go in a window of `width` x `height` pixels, from what each front
// end measures with its own fonts: the title's line height, the rows' line height, and the
// widest "who" and widest key list. Title and rows are centred as one block.
struct PauseLayout {
  int titleTop = 0, titleHeight = 0;  // the title, centred across the window
  int whoLeft = 0, whoWidth = 0;      // the rows' first column
  int keysLeft = 0;                   // the second column, to the window's right edge
  int firstRowTop = 0, rowHeight = 0;
};
PauseLayout pauseLayout(int width, int height, int titleLineHeight, int rowLineHeight, int whoWidth, int keysWidth);

// The short note after M, and how long it stays.
std::string_view muteNote(bool muted);
inline constexpr int kMuteNoteMs = 2000;
inline constexpr Font kNoteFont = kPauseWhoFont;
inline constexpr int kNoteShade = 200;  // black at this opacity behind the white text

// The note's box in a window `windowWidth` pixels wide: centred near the top, where it covers no
// number of the status bar, a margin around the text.
struct NoteBox {
  int x = 0, y = 0, w = 0, h = 0;
};
NoteBox noteBox(int windowWidth, int textWidth, int textLineHeight);

}  // namespace zelmora
