#pragma once
// A wave's 8-bit samples as the page's audio buffers hold them.
#include <cstdint>
#include <span>
#include <vector>

namespace zelmora {

// Interleaved unsigned 8-bit samples (128 the silence) to floats from -1 to just under 1, one
// channel after the other: each channel is copied into its audio buffer in one piece. A trailing
// partial frame is dropped.
std::vector<float> planarSamples(int channels, std::span<const std::uint8_t> interleaved);

}  // namespace zelmora
