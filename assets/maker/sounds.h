#pragma once
// The title tune and the game's "get ready" jingle, synthesised from square, triangle and noise
// voices with only basic arithmetic, so every run gives the same samples.
#include <cstdint>
#include <vector>

#include "assets/picture_id.h"

namespace zelmora::maker {

// 8-bit unsigned samples, channels interleaved, exactly the catalogue's frame count.
std::vector<std::uint8_t> makeSound(SoundId id);

}  // namespace zelmora::maker
