#pragma once
// The on-screen controls of a touch screen as keys the players hold: each control presses its
// player's key, as a key of another device (a pad's) does, so that a held control repeats on
// the same steering schedule as a held key. Plain C++, for the page and its tests.
#include <cstdint>
#include <optional>

#include "runtime/player_keys.h"
#include "front/common/pad_rules.h"

namespace zelmora {

// Player 1's three controls, then player 2's, in the order the page numbers them.
enum class TouchControl : std::uint8_t { Left1, Right1, Fire1, Left2, Right2, Fire2 };
inline constexpr int kTouchControlCount = 6;

// The control numbered `index` by the page; none for a number out of range.
std::optional<TouchControl> touchControl(int index);

// The key change a control's touch or release makes: the player's key, with a physical key of
// the control's own that no keyboard or pad uses (two controls held at once stay two keys).
PadKeyChange touchKeyChange(TouchControl control, bool down, const PlayerKeys& keys);

inline constexpr unsigned kTouchPhysicalKeyBase = 0x30000;

}  // namespace zelmora
