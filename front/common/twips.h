#pragma once
// Twips of the stored screens to the pixels of the windows (15 twips per logical pixel), the same
// on the desktop and on the page: a place that is no whole pixel lands on the same one in both.
namespace zelmora {

inline constexpr int kTwipsPerPixel = 15;

// Rounds half away from zero, so negative places (objects above the window) stay symmetric.
constexpr int twipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

}  // namespace zelmora
