// Which key-down asks for which front-end action.
#include "front/common/front_actions.h"

#include "runtime/virtual_keys.h"

namespace zelmora {

namespace {

// What the modifiers must be for a row to match.
enum class Mods : std::uint8_t { None, Shift, Alt, NoneOrShift };

// A key code may fill several rows as long as their modifiers exclude each other: Return alone
// activates, Alt+Return switches full screen. No two rows match the same key-down, so their order
// carries no meaning.
struct Row {
  int keyCode;
  Mods mods;
  FrontAction action;
};

// clang-format off
constexpr Row kRows[] = {
    {vk::kReturn,        Mods::None,        FrontAction::Activate},
    {vk::kSpace,         Mods::None,        FrontAction::Activate},
    {vk::kTab,           Mods::None,        FrontAction::FocusNext},
    {vk::kTab,           Mods::Shift,       FrontAction::FocusPrevious},
    {vk::kEscape,        Mods::None,        FrontAction::Back},
    {vk::kF1,            Mods::None,        FrontAction::Help},
    {vk::kDigit0 + 1,    Mods::None,        FrontAction::OnePlayer},
    {vk::kNumpad0 + 1,   Mods::None,        FrontAction::OnePlayer},
    {vk::kDigit0 + 2,    Mods::None,        FrontAction::TwoPlayers},
    {vk::kNumpad0 + 2,   Mods::None,        FrontAction::TwoPlayers},
    {'P',                Mods::NoneOrShift, FrontAction::Pause},
    {vk::kPause,         Mods::NoneOrShift, FrontAction::Pause},
    {vk::kF1 + 10,       Mods::None,        FrontAction::FullScreen},
    {vk::kReturn,        Mods::Alt,         FrontAction::FullScreen},
    {'M',                Mods::NoneOrShift, FrontAction::Mute},
};
// clang-format on

bool matches(Mods wanted, KeyModifiers m) {
  switch (wanted) {
    // Shift counts as well as Alt, so Shift+Return or Shift+Esc matches no row.
    case Mods::None: return !m.shift && !m.alt;
    case Mods::Shift: return m.shift && !m.alt;
    case Mods::Alt: return m.alt && !m.shift;
    // Shift is ignored, so P and Shift+P both pause, while Alt+P stays free for a button's access
    // key.
    case Mods::NoneOrShift: return !m.alt;
  }
  // Each enumerator returns above; this covers a value outside them, which matches nothing.
  return false;
}

}  // namespace

std::optional<FrontAction> frontAction(int keyCode, KeyModifiers modifiers) {
  for (const Row& r : kRows) {
    // A row with the right key but the wrong modifiers doesn't end the search: Alt+Return passes
    // the Activate row and matches further down.
    if (r.keyCode == keyCode && matches(r.mods, modifiers)) return r.action;
  }
  return std::nullopt;
}

}  // namespace zelmora
