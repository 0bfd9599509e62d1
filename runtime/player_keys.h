#pragma once
// What a player's keys are, as the virtual-key codes a screen's key handler receives. The game
// decides the codes; the front end is handed them at program start, so that its other ways of
// pressing a player's keys (gamepads) press exactly those.
#include <array>

namespace zelmora {

struct PlayerKeySet {
  int left;
  int right;
  int fire;
};

// Player 1's keys, then player 2's.
using PlayerKeys = std::array<PlayerKeySet, 2>;

}  // namespace zelmora
