#pragma once
// How a screen's content fills a larger area (full screen, a maximised window): enlarged by the
// largest whole factor that fits, so every pixel becomes an exact square block, and centred, the
// rest left black. Plain C++, for the desktop and the browser alike.

namespace zelmora {

struct ZoomFit {
  int factor = 1;  // whole enlargement, at least 1
  int left = 0;    // where the enlarged content's top-left corner lies in the area
  int top = 0;
};

// The fit of content of `contentWidth` x `contentHeight` pixels in an area of `areaWidth` x
// `areaHeight`. Content larger than the area stays at 1x, from the area's top-left corner (the
// window shows what fits, as it always did).
ZoomFit fitZoom(int areaWidth, int areaHeight, int contentWidth, int contentHeight);

}  // namespace zelmora
