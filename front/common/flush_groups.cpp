// Changed rectangles gathered into flushes: near ones together, far ones apart.
#include "front/common/flush_groups.h"

#include <algorithm>

namespace zelmora {
namespace {

long area(const FlushRect& r) { return static_cast<long>(r.width) * r.height; }

FlushRect united(const FlushRect& a, const FlushRect& b) {
  const int left = std::min(a.left, b.left);
  const int top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

std::vector<FlushGroup> flushGroups(std::span<const FlushRect> rects, long flushCostPixels) {
  std::vector<FlushGroup> groups;
  for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
    if (rects[i].width > 0 && rects[i].height > 0) groups.push_back({rects[i], {i}});
  }
  // Joins the first pair worth joining and looks again: a joined box may now be worth joining
  // with one that was too far from either part. A frame has a few dozen rectangles at most.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t a = 0; a < groups.size() && !joined; ++a) {
      for (std::size_t b = a + 1; b < groups.size() && !joined; ++b) {
        const FlushRect both = united(groups[a].box, groups[b].box);
        if (area(both) - area(groups[a].box) - area(groups[b].box) > flushCostPixels) continue;
        groups[a].box = both;
        groups[a].members.insert(groups[a].members.end(), groups[b].members.begin(), groups[b].members.end());
        std::sort(groups[a].members.begin(), groups[a].members.end());
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(b));
        joined = true;
      }
    }
  }
  return groups;
}

}  // namespace zelmora
