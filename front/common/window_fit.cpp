// What of the page's desktop the viewport shows, at what factor and where.
#include "front/common/window_fit.h"

#include <algorithm>
#include <cmath>

namespace zelmora {
namespace {

// The viewport's free area in device pixels: whole pixels only, the margins' partly covered ones
// given to the margins.
FitBox freeArea(const Viewport& v) {
  const double r = v.pixelRatio > 0 ? v.pixelRatio : 1;
  const int left = static_cast<int>(std::ceil(v.keepFree.left * r));
  const int top = static_cast<int>(std::ceil(v.keepFree.top * r));
  const int right = static_cast<int>(std::floor((v.width - v.keepFree.right) * r));
  const int bottom = static_cast<int>(std::floor((v.height - v.keepFree.bottom) * r));
  return FitBox{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Device pixels a pixel for content of w x h in the area: the largest whole factor, or the
// fraction that just fits where not even one device pixel each does.
double scaleIn(const FitBox& area, int w, int h) {
  const int whole = std::min(area.w / w, area.h / h);
  if (whole >= 1) return whole;
  return std::min(static_cast<double>(area.w) / w, static_cast<double>(area.h) / h);
}

}  // namespace

int WindowFit::desktopX(double deviceX) const {
  return source.x + static_cast<int>(std::floor((deviceX - placed.x) / scale));
}

int WindowFit::desktopY(double deviceY) const {
  return source.y + static_cast<int>(std::floor((deviceY - placed.y) / scale));
}

WindowFit fitWindow(const Viewport& viewport, int desktopWidth, int desktopHeight, const FitBox& front) {
  const FitBox area = freeArea(viewport);
  const FitBox desktop{0, 0, desktopWidth, desktopHeight};
  if (desktopWidth <= 0 || desktopHeight <= 0 || area.w <= 0 || area.h <= 0)
    return WindowFit{true, desktop, 1, desktop};

  // Whether the desktop fits is a matter of CSS pixels: that is the size the page has to lay out.
  const double r = viewport.pixelRatio > 0 ? viewport.pixelRatio : 1;
  const bool desktopFits = !viewport.fullScreen && desktopWidth <= area.w / r && desktopHeight <= area.h / r;
  const FitBox shown = desktopFits || front.w <= 0 || front.h <= 0 ? desktop : front;

  WindowFit fit;
  fit.wholeDesktop = desktopFits;
  fit.source = shown;
  fit.scale = scaleIn(area, shown.w, shown.h);
  // A fraction that fits exactly may land a hair below the whole pixel.
  const int w = std::min(area.w, static_cast<int>(std::floor(shown.w * fit.scale + 1e-9)));
  const int h = std::min(area.h, static_cast<int>(std::floor(shown.h * fit.scale + 1e-9)));
  // The whole desktop across the top, as a page lays out; a window alone in the middle.
  fit.placed = FitBox{area.x + (area.w - w) / 2, desktopFits ? area.y : area.y + (area.h - h) / 2, w, h};
  return fit;
}

}  // namespace zelmora
