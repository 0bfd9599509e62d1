#pragma once
// The players' keys, one row a player: the game's key handler steers and fires by them, program
// start hands them to the front end's gamepads, and the tests read them from here.
#include "runtime/player_keys.h"
#include "runtime/virtual_keys.h"

namespace zelmora {

inline constexpr PlayerKeys kPlayerKeys = {{
    //  left       right       fire
    {vk::kLeft, vk::kRight, vk::kControl},  // player 1
    {vk::kA, vk::kD, vk::kQ},               // player 2
}};

}  // namespace zelmora
