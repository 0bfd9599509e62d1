// The conversion runs here, compiled, rather than sample by sample in the page's script.
#include "front/browser/wave_samples.h"

namespace zelmora {

std::vector<float> planarSamples(int channels, std::span<const std::uint8_t> interleaved) {
  if (channels <= 0) return {};
  const std::size_t n = static_cast<std::size_t>(channels);
  const std::size_t frames = interleaved.size() / n;
  std::vector<float> planar(frames * n);
  for (std::size_t ch = 0; ch < n; ++ch) {
    float* out = planar.data() + ch * frames;
    for (std::size_t i = 0; i < frames; ++i) out[i] = (static_cast<float>(interleaved[i * n + ch]) - 128.0f) / 128.0f;
  }
  return planar;
}

}  // namespace zelmora
