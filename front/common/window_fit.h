#pragma once
// What a page shows of its desktop in the browser's viewport, and where. Where the whole desktop
// fits, it is shown as it is, across the top, centred. Where it does not (a phone, a small
// browser window) and always in full screen, the window in front is shown alone, centred and
// enlarged by the largest whole factor that fits, so that every pixel is an exact block; below
// one device pixel a pixel, it is shrunk by a fraction. The fit counts device pixels: a phone's
// dense screen shows a window at two or three of them a pixel. Plain C++: the page only
// measures and draws, and maps clicks back through the same fit.

namespace zelmora {

struct FitBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// Room along the viewport's edges that the fit leaves free, in CSS pixels (for controls the page
// may lay over it; none by default).
struct FitMargins {
  double left = 0, top = 0, right = 0, bottom = 0;
};

struct Viewport {
  double width = 0, height = 0;  // CSS pixels
  double pixelRatio = 1;         // device pixels per CSS pixel
  bool fullScreen = false;
  FitMargins keepFree;
};

struct WindowFit {
  bool wholeDesktop = true;  // otherwise the window in front alone
  FitBox source;             // the part of the desktop shown, in desktop pixels
  // Device pixels per desktop pixel: a whole factor (pixels as exact blocks) or a fraction below 1.
  double scale = 1;
  FitBox placed;  // where the drawing lies in the viewport, in device pixels

  bool wholeFactor() const { return scale >= 1; }
  // The desktop pixel under a point of the viewport (device pixels), and back: a desktop point
  // to where it lies in the viewport.
  int desktopX(double deviceX) const;
  int desktopY(double deviceY) const;
  double deviceX(double desktopX) const { return placed.x + (desktopX - source.x) * scale; }
  double deviceY(double desktopY) const { return placed.y + (desktopY - source.y) * scale; }
};

// The fit of a desktop of desktopWidth x desktopHeight pixels whose window in front has the frame
// `front` (in desktop pixels; empty when no window is open: the desktop stands in for it).
WindowFit fitWindow(const Viewport& viewport, int desktopWidth, int desktopHeight, const FitBox& front);

}  // namespace zelmora
