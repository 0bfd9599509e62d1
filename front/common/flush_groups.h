#pragma once
// Which of a frame's changed rectangles reach the window system together. A window system copies
// a flush as the box around all of its rectangles, so two changes far apart would send
// everything between them; each flush costs a request or two of its own besides, so changes
// close together share one. Plain C++, for any front end.
#include <span>
#include <vector>

namespace zelmora {

struct FlushRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The box around the changed rectangles of a group, and which of them it holds (their indices,
// ascending).
struct FlushGroup {
  FlushRect box;
  std::vector<int> members;
};

// What one more flush costs, in pixels sent: two groups join when the box around both is no
// more than this larger than their two boxes together.
inline constexpr long kFlushCostPixels = 4096;

// The rectangles gathered into groups, in the order of each group's first rectangle. Empty
// rectangles join no group.
std::vector<FlushGroup> flushGroups(std::span<const FlushRect> rects, long flushCostPixels = kFlushCostPixels);

}  // namespace zelmora
