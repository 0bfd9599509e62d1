// Which player's key each on-screen control holds.
#include "front/common/touch_keys.h"

namespace zelmora {

std::optional<TouchControl> touchControl(int index) {
  // touchKeyChange() indexes by this value unchecked, so the range is enforced here.
  if (index < 0 || index >= kTouchControlCount) return std::nullopt;
  return static_cast<TouchControl>(index);
}

PadKeyChange touchKeyChange(TouchControl control, bool down, const PlayerKeys& keys) {
  const int index = static_cast<int>(control);
  const PlayerKeySet& player = keys[static_cast<std::size_t>(index / 3)];
  // Same order as TouchControl within a player: Fire2 is 5, so 5 / 3 = 1 picks the second key set,
  // 5 % 3 = 2 picks fire.
  constexpr int PlayerKeySet::*kRoles[3] = {&PlayerKeySet::left, &PlayerKeySet::right, &PlayerKeySet::fire};
  return {kTouchPhysicalKeyBase + static_cast<unsigned>(index), player.*kRoles[index % 3], down};
}

}  // namespace zelmora
