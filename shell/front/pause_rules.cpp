// While paused only resuming, full screen and mute act; the overlay's key list.
#include "shell/front/pause_rules.h"

#include <array>

namespace zelmora {

// The switch has no default, so a compiler's enum warning can point out a FrontAction without a
// case here.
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
  // Reached only by a value that matches no case above; it is dropped, so the pause stands.
  return WhilePaused::Drop;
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

// The span views a constant array with static storage, so callers may keep it.
std::span<const PauseHelpRow> pauseHelp() { return kHelp; }

// Takes the state to announce: true gives "Ton aus".
std::string_view muteNote(bool muted) { return muted ? "Ton aus" : "Ton an"; }

}  // namespace zelmora
