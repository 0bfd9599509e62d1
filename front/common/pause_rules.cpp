// While paused only resuming, full screen and mute act; the overlay's key list.
#include "front/common/pause_rules.h"

#include <algorithm>
#include <array>

namespace zelmora {

WhilePaused whilePaused(FrontAction action) {
  switch (action) {
    case FrontAction::Pause:
    case FrontAction::Activate: return WhilePaused::Resume;
    case FrontAction::FullScreen:
    case FrontAction::Mute: return WhilePaused::Act;
    case FrontAction::FocusNext:
    case FrontAction::FocusPrevious:
    case FrontAction::Back:
    case FrontAction::Help:
    case FrontAction::OnePlayer:
    case FrontAction::TwoPlayers: return WhilePaused::Drop;
  }
  // Only a value without a case above gets here, so an action added to the enum but not listed
  // does nothing while the game is paused.
  return WhilePaused::Drop;
}

bool runFrontAction(const FrontActionCalls& calls, bool paused, FrontAction action) {
  if (paused) {
    switch (whilePaused(action)) {
      case WhilePaused::Resume: calls.resume(); return true;
      // True although nothing ran: the key counts as taken and does not go on to the screen under
      // the overlay.
      case WhilePaused::Drop: return true;
      // Leaves only the inner switch, so full screen and mute then run through the same cases as
      // in an unpaused game.
      case WhilePaused::Act: break;
    }
  }
  switch (action) {
    case FrontAction::Activate:
    case FrontAction::FocusNext:
    case FrontAction::FocusPrevious:
    case FrontAction::Back:
    case FrontAction::Help:
    case FrontAction::OnePlayer:
    case FrontAction::TwoPlayers: return calls.navigate(action);
    case FrontAction::Pause: return calls.pause();
    case FrontAction::FullScreen: return calls.toggleFullScreen();
    // The mute call reports nothing, so the key is taken regardless; the cases above pass on what
    // their call returns.
    case FrontAction::Mute: calls.toggleMute(); return true;
  }
  return false;
}

namespace {

// clang-format off
constexpr auto kHelp = std::to_array<PauseHelpRow>({
    {"Spieler 1", "← → lenken, Strg feuert"},
    {"Spieler 2", "A D lenken, Q feuert"},
    {"Gamepad",   "Stick/Kreuz lenkt, A oder R1 feuert"},
    {"Pause",     "P oder Pause; weiter mit P, Enter, Start"},
    {"Vollbild",  "F11 oder Alt+Enter"},
    {"Ton",       "M an und aus"},
});
// clang-format on

}  // namespace

// The span views a constant array that lasts as long as the program, so callers may keep it.
std::span<const PauseHelpRow> pauseHelp() { return kHelp; }

std::string_view muteNote(bool muted) { return muted ? "Ton aus" : "Ton an"; }

PauseLayout pauseLayout(int width, int height, int titleLineHeight, int rowLineHeight, int whoWidth, int keysWidth) {
  constexpr int kGapBelowTitle = 16, kColumnGap = 12, kRowSpacing = 4, kLeastLeft = 4;
  PauseLayout l;
  l.titleHeight = titleLineHeight;
  l.rowHeight = rowLineHeight + kRowSpacing;
  const int rows = static_cast<int>(kHelp.size());
  const int block = titleLineHeight + kGapBelowTitle + l.rowHeight * rows;
  // A block taller than the window starts at 0, so the title stays in sight and the last rows run
  // out below.
  l.titleTop = std::max(0, (height - block) / 2);
  l.firstRowTop = l.titleTop + titleLineHeight + kGapBelowTitle;
  l.whoWidth = whoWidth;
  // A window too narrow for the block keeps its left edge in sight.
  l.whoLeft = std::max(kLeastLeft, (width - whoWidth - kColumnGap - keysWidth) / 2);
  l.keysLeft = l.whoLeft + whoWidth + kColumnGap;
  return l;
}

// The margins count both sides together: a text 60 wide gives a box 84 wide with 12 pixels left
// and right, at x 278 in a window of 640.
NoteBox noteBox(int windowWidth, int textWidth, int textLineHeight) {
  constexpr int kMarginX = 24, kMarginY = 12, kTop = 12;
  const int w = textWidth + kMarginX, h = textLineHeight + kMarginY;
  return NoteBox{(windowWidth - w) / 2, kTop, w, h};
}

}  // namespace zelmora
