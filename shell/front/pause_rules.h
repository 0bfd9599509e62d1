#pragma once
// The pause as both front ends keep it: which keys still act while the game stands, what the
// paused window shows, and the note that mute leaves on screen. Plain C++.
#include <cstdint>
#include <span>
#include <string_view>

#include "shell/front/front_actions.h"

namespace zelmora {

enum class WhilePaused : std::uint8_t {
  Resume,  // the game goes on
  Act,     // the action does what it always does; the game stays paused
  Drop,    // nothing happens
};

// What a front-end action does while the game is paused. Keys and clicks that are no front-end
// action are dropped as well.
WhilePaused whilePaused(FrontAction action);

// The overlay on the paused window: a title over one line a row, who and which keys.
struct PauseHelpRow {
  std::string_view who;
  std::string_view keys;
};
inline constexpr std::string_view kPauseTitle = "PAUSE";
std::span<const PauseHelpRow> pauseHelp();

// The short note after M, and how long it stays.
std::string_view muteNote(bool muted);
inline constexpr int kMuteNoteMs = 2000;

}  // namespace zelmora
