#pragma once
// A picture stretched to a box of another size, nearest pixel, by the rule the desktop's painter
// follows: both front ends show the same pixels. Plain C++.
#include <cstdint>
#include <span>
#include <vector>

namespace zelmora {

// The source pixel that pixel `i` of `to` shows when `from` pixels are stretched to `to`: the
// step is taken in 16.16 fixed point (truncated) from half a box pixel in, a hair short of the
// middle, so where a middle falls exactly on a source edge the pixel before it is shown.
int stretchSource(int i, int from, int to);

// `argb` (w x h, row by row) stretched to toW x toH by that rule in both directions.
std::vector<std::uint32_t> stretchPixels(std::span<const std::uint32_t> argb, int w, int h, int toW, int toH);

}  // namespace zelmora
