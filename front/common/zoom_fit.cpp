// The whole-factor fit of a screen's content in an area.
#include "front/common/zoom_fit.h"

#include <algorithm>

namespace zelmora {

ZoomFit fitZoom(int areaWidth, int areaHeight, int contentWidth, int contentHeight) {
  if (contentWidth <= 0 || contentHeight <= 0) return {};
  const int factor = std::max(1, std::min(areaWidth / contentWidth, areaHeight / contentHeight));
  // Centred where there is room to spare; never pushed off the area's top-left corner.
  const int left = std::max(0, (areaWidth - contentWidth * factor) / 2);
  const int top = std::max(0, (areaHeight - contentHeight * factor) / 2);
  return {factor, left, top};
}

}  // namespace zelmora
