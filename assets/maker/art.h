#pragma once
// Drawing helpers of the asset maker: one fixed palette, crisp pixels (no anti-aliasing), a
// blocky pixel font and seeded star fields, so every run draws the same pixels.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/picture_id.h"

namespace zelmora::maker {

// The Zelmora palette. Every picture uses only these colours.
inline constexpr QRgb kBlack = 0xFF000000, kNavy = 0xFF101C40, kDarkBlue = 0xFF2040A0, kBlue = 0xFF3C7CE8,
                      kSky = 0xFF80CCFF, kIce = 0xFFD0F4FF, kWhite = 0xFFFFFFFF, kLightGrey = 0xFFC0C0C0,
                      kGrey = 0xFF808080, kDarkGrey = 0xFF404040, kDarkRed = 0xFF901C1C, kRed = 0xFFE83030,
                      kOrange = 0xFFF88020, kYellow = 0xFFF8D838, kPaleYellow = 0xFFFFF4A8, kDarkGreen = 0xFF1C7028,
                      kGreen = 0xFF40C040, kLightGreen = 0xFFA0F070, kBrown = 0xFF7C4820, kTan = 0xFFC88C50,
                      kPurple = 0xFF642C9C, kMagenta = 0xFFD058D0, kPink = 0xFFFF8080, kPureBlue = 0xFF0000FF,
                      kAqua = 0xFF00FFFF, kPureRed = 0xFFFF0000;
inline constexpr QRgb kClear = 0x00000000;

// The palette in a fixed order (the 256-colour bitmaps' palette starts with it).
const std::vector<QRgb>& palette();

// The nearest palette colour (opaque), by squared RGB distance; ties go to the earlier entry.
QRgb nearest(QRgb colour);

// Every pixel snapped to the palette; with `opaque`, transparent pixels become black.
void snapToPalette(QImage& image, bool opaque);

QImage blank(int width, int height, QRgb fill = kClear);

void put(QImage& image, int x, int y, QRgb colour);
void rect(QImage& image, int x, int y, int w, int h, QRgb colour);
void frame(QImage& image, int x, int y, int w, int h, QRgb colour, int thickness = 1);
// Pixels whose centres lie inside the ellipse.
void disc(QImage& image, double cx, double cy, double rx, double ry, QRgb colour);
void line(QImage& image, int x0, int y0, int x1, int y1, QRgb colour, int thickness = 1);
// Pixels whose centres lie inside the polygon (even-odd).
void polygon(QImage& image, std::initializer_list<std::pair<double, double>> points, QRgb colour);
// Transparent pixels next to opaque ones take `colour` (4 neighbours, or 8 with `diagonal`).
void outline(QImage& image, QRgb colour, bool diagonal = false);
// Opaque pixels of `src` copied onto `dst` at (x, y).
void blit(QImage& dst, const QImage& src, int x, int y);
// Nearest-neighbour scaling, the way the screens stretch pictures.
QImage scaled(const QImage& src, int width, int height);
QImage mirrored(const QImage& src);

// Pixel art: one character per pixel; '.' and ' ' leave the pixel alone. Keys map characters to
// colours; with `mirror` each row is the left half and is completed by its mirror image.
using Keys = std::initializer_list<std::pair<char, QRgb>>;
void art(QImage& image, int x, int y, std::initializer_list<std::string_view> rows, Keys keys, bool mirror = false);

// A seeded star field inside `area`.
void stars(QImage& image, std::uint32_t seed, int count, QRect area);

// Deterministic pseudo-random numbers for the drawings.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : state_(seed) {}
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

 private:
  std::uint32_t state_;
};

// The blocky capital font: 5 x 7 cells, one blank column between letters.
struct TextStyle {
  std::vector<QRgb> fill{kWhite};  // top to bottom bands across the letter height
  QRgb outline = kClear;
  int outlineWidth = 0;
  QRgb shadow = kClear;
  int shadowOffset = 0;
  QRgb highlight = kClear;  // the top edge of every stroke
};
int textWidth(std::string_view text, int scale);
inline int textHeight(int scale) { return 7 * scale; }
void text(QImage& image, int x, int y, std::string_view text, int scale, const TextStyle& style);
// Centred horizontally in [0, image width) at top y.
void centredText(QImage& image, int y, std::string_view text, int scale, const TextStyle& style);

// Sprites (32 x 32 or 16 x 16, transparent around the shape) and bitmaps (opaque).
QImage drawIcon(PictureId id, int size);
QImage drawBitmap(PictureId id);

}  // namespace zelmora::maker
