// Nearest-pixel stretching in 16.16 fixed point.
#include "front/common/picture_stretch.h"

#include <cmath>
#include <cstddef>

namespace zelmora {

int stretchSource(int i, int from, int to) {
  const double step = static_cast<double>(from) / to;
  // Truncating here and starting below the middle keep the last `i` under `from`, as long as the
  // sum fits 32 bits.
  const auto fixedStep = static_cast<std::uint32_t>(65536 * step);
  // The 1 taken off decides ties: from 4 to 2 the start is 65535, not 65536, so box pixels 0 and 1
  // show source pixels 0 and 2, not 1 and 3.
  const auto start = static_cast<std::uint32_t>(static_cast<int>(std::ceil(0.5 * step * 65536)) - 1);
  return static_cast<int>((start + static_cast<std::uint32_t>(i) * fixedStep) >> 16);
}

std::vector<std::uint32_t> stretchPixels(std::span<const std::uint32_t> argb, int w, int h, int toW, int toH) {
  std::vector<std::uint32_t> out;
  // Also keeps a zero `to` out of the division in stretchSource.
  if (w <= 0 || h <= 0 || toW <= 0 || toH <= 0) return out;
  out.reserve(static_cast<std::size_t>(toW) * static_cast<std::size_t>(toH));
  std::vector<int> columns(static_cast<std::size_t>(toW));
  // Each row uses the same columns, so they are worked out once.
  for (int x = 0; x < toW; ++x) columns[static_cast<std::size_t>(x)] = stretchSource(x, w, toW);
  for (int y = 0; y < toH; ++y) {
    const std::size_t row = static_cast<std::size_t>(stretchSource(y, h, toH)) * static_cast<std::size_t>(w);
    for (const int x : columns) out.push_back(argb[row + static_cast<std::size_t>(x)]);
  }
  return out;
}

}  // namespace zelmora
