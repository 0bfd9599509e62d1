// The asset maker's drawing helpers: palette, shapes, pixel font and star fields, all
// deterministic.
#include "assets/maker/art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zelmora::maker {
namespace {

// The entry order matters: palette() copies the colours in this order, and nearest() settles ties
// by it. Keys are case-sensitive, so 'b' is kDarkBlue and 'B' is kBlue. The array size must equal
// the number of entries, because a larger one would silently append a zero key with a transparent
// colour to the palette.
constexpr std::array<std::pair<char, QRgb>, 26> kKeyed{{
    {'k', kBlack},  {'n', kNavy},      {'b', kDarkBlue},   {'B', kBlue},      {'c', kSky},     {'i', kIce},
    {'w', kWhite},  {'l', kLightGrey}, {'g', kGrey},       {'d', kDarkGrey},  {'r', kDarkRed}, {'R', kRed},
    {'o', kOrange}, {'y', kYellow},    {'Y', kPaleYellow}, {'e', kDarkGreen}, {'G', kGreen},   {'L', kLightGreen},
    {'u', kBrown},  {'t', kTan},       {'p', kPurple},     {'m', kMagenta},   {'P', kPink},    {'Q', kPureBlue},
    {'A', kAqua},   {'F', kPureRed},
}};

// Alpha is treated as on or off here: any value above zero counts as opaque, so a half-transparent
// pixel is copied, snapped and outlined like a solid one.
bool opaque(QRgb c) { return qAlpha(c) != 0; }

// The capital font, 5 x 7; '#' is ink.
struct Glyph {
  char c;
  // Each string must have five characters, since text() reads columns 0 to 4 without checking the
  // length.
  std::array<const char*, 7> rows;
};
// Lower-case 'v' is the down arrow and distinct from the letter 'V'. The other lower-case letters
// have no glyph, so captions using them make glyph() throw.
constexpr std::array<Glyph, 46> kGlyphs{{
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#..##", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {':', {".....", "..#..", "..#..", ".....", "..#..", "..#..", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'<', {"...#.", "..##.", ".####", "#####", ".####", "..##.", "...#."}},  // arrow left
    {'>', {".#...", ".##..", "####.", "#####", "####.", ".##..", ".#..."}},  // arrow right
    {'^', {"..#..", ".###.", "#####", "..#..", "..#..", "..#..", "..#.."}},  // arrow up
    {'v', {"..#..", "..#..", "..#..", "..#..", "#####", ".###.", "..#.."}},  // arrow down
}};

// text() looks up each character while building its mask, before it paints, so an unknown
// character throws with the target image still unchanged.
const Glyph& glyph(char c) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return g;
  }
  throw std::invalid_argument(std::string("no glyph for ") + c);
}

}  // namespace

// The list is built on the first call and kept until the program ends, so callers may hold on to
// the reference.
const std::vector<QRgb>& palette() {
  static const std::vector<QRgb> colours = [] {
    std::vector<QRgb> out;
    for (const auto& [key, rgb] : kKeyed) out.push_back(rgb);
    return out;
  }();
  return colours;
}

// The alpha of the argument is ignored, and the result is a solid palette colour.
QRgb nearest(QRgb colour) {
  QRgb best = kBlack;
  long bestDistance = -1;
  for (QRgb c : palette()) {
    const long dr = qRed(c) - qRed(colour), dg = qGreen(c) - qGreen(colour), db = qBlue(c) - qBlue(colour);
    const long d = dr * dr + dg * dg + db * db;
    // A negative distance means no candidate yet, and the strict comparison keeps the earlier of
    // two equals. For 0x606060, kGrey and kDarkGrey both give 3 * 32 * 32 = 3072; kGrey stands
    // first in the table and wins.
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

void snapToPalette(QImage& image, bool opaqueOnly) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = image.pixel(x, y);
      if (!opaque(c)) {
        // Writing kClear rather than skipping the pixel also wipes any colour bits left under a
        // zero alpha.
        image.setPixel(x, y, opaqueOnly ? kBlack : kClear);
      } else {
        image.setPixel(x, y, nearest(c));
      }
    }
  }
}

// The ARGB32 format keeps an alpha per pixel, which the kClear default and the opaque() tests rely
// on.
QImage blank(int width, int height, QRgb fill) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(fill);
  return image;
}

// Clipping happens here, so shapes built on this function may overhang the image. The pixel is
// replaced, not blended; passing kClear erases it.
void put(QImage& image, int x, int y, QRgb colour) {
  if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, colour);
}

// The right and bottom ends are exclusive, and a width or height of zero or less draws nothing.
void rect(QImage& image, int x, int y, int w, int h, QRgb colour) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) put(image, i, j, colour);
  }
}

// The border grows inwards, so the outer size stays w by h: with y = 432, h = 30 and thickness 2,
// the bottom bar fills rows 460 and 461.
void frame(QImage& image, int x, int y, int w, int h, QRgb colour, int thickness) {
  rect(image, x, y, w, thickness, colour);
  rect(image, x, y + h - thickness, w, thickness, colour);
  rect(image, x, y, thickness, h, colour);
  rect(image, x + w - thickness, y, thickness, h, colour);
}

void disc(QImage& image, double cx, double cy, double rx, double ry, QRgb colour) {
  for (int y = static_cast<int>(std::floor(cy - ry)) - 1; y <= static_cast<int>(std::ceil(cy + ry)) + 1; ++y) {
    for (int x = static_cast<int>(std::floor(cx - rx)) - 1; x <= static_cast<int>(std::ceil(cx + rx)) + 1; ++x) {
      // Pixel x spans x to x + 1, so its centre is x + 0.5. With cx = 58 and rx = 20 the middle
      // rows run from pixel 38 (38.5 is 19.5 away) to 77, which is 40 pixels. Both radii must be
      // nonzero because they divide.
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) put(image, x, y, colour);
    }
  }
}

// Bresenham's algorithm in integers, with both end points drawn. From (0, 0) to (3, 1) err starts
// at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
void line(QImage& image, int x0, int y0, int x1, int y1, QRgb colour, int thickness) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // The square brush spans lo to hi around the point. Thickness 3 gives -1 to 1; an even thickness
  // puts its extra pixel right and below, so 2 gives 0 to 1.
  const int lo = -(thickness - 1) / 2, hi = thickness / 2;
  while (true) {
    rect(image, x0 + lo, y0 + lo, hi - lo + 1, hi - lo + 1, colour);
    if (x0 == x1 && y0 == y1) break;
    // The doubled error is saved before either update, so both tests judge the same position and
    // one pass can step in x and y together.
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Each row is filled between pairs of edge crossings at its centre height. The last point joins
// the first, so callers need not repeat it. For (0, 0), (4, 0), (0, 4), row 1 is cut at 0 and 2.5,
// which fills pixels 0 and 1.
void polygon(QImage& image, std::initializer_list<std::pair<double, double>> points, QRgb colour) {
  const std::vector<std::pair<double, double>> p(points);
  for (int y = 0; y < image.height(); ++y) {
    const double cy = y + 0.5;
    std::vector<double> xs;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const auto [ax, ay] = p[i];
      const auto [bx, by] = p[(i + 1) % p.size()];
      // An edge includes its upper end but not its lower one. A vertex lying exactly on the scan
      // line therefore keeps the crossings even, and a horizontal edge is skipped, so by - ay is
      // never zero here.
      if ((ay <= cy && by > cy) || (by <= cy && ay > cy)) xs.push_back(ax + (cy - ay) / (by - ay) * (bx - ax));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      for (int x = 0; x < image.width(); ++x) {
        const double cx = x + 0.5;
        if (cx >= xs[i] && cx < xs[i + 1]) image.setPixel(x, y, colour);
      }
    }
  }
}

void outline(QImage& image, QRgb colour, bool diagonal) {
  // Neighbours are read from this copy. Reading the image being changed would let new outline
  // pixels count as shape and spread the colour to the right and downwards.
  const QImage before = image;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (opaque(before.pixel(x, y))) continue;
      bool touch = false;
      for (int j = -1; j <= 1 && !touch; ++j) {
        for (int i = -1; i <= 1 && !touch; ++i) {
          if ((i == 0 && j == 0) || (!diagonal && i != 0 && j != 0)) continue;
          const int nx = x + i, ny = y + j;
          if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() && opaque(before.pixel(nx, ny))) {
            touch = true;
          }
        }
      }
      if (touch) image.setPixel(x, y, colour);
    }
  }
}

void blit(QImage& dst, const QImage& src, int x, int y) {
  for (int j = 0; j < src.height(); ++j) {
    for (int i = 0; i < src.width(); ++i) {
      const QRgb c = src.pixel(i, j);
      if (opaque(c)) put(dst, x + i, y + j, c);
    }
  }
}

// Each target pixel takes the source pixel at its rounded-down proportional position, which stays
// inside the source. Shrinking 32 columns to 2 picks columns 0 and 16, so narrow details between
// them vanish.
QImage scaled(const QImage& src, int width, int height) {
  QImage out = blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      out.setPixel(x, y, src.pixel(x * src.width() / width, y * src.height() / height));
    }
  }
  return out;
}

QImage mirrored(const QImage& src) {
  QImage out = blank(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) out.setPixel(src.width() - 1 - x, y, src.pixel(x, y));
  }
  return out;
}

void art(QImage& image, int x, int y, std::initializer_list<std::string_view> rows, Keys keys, bool mirror) {
  auto colourOf = [&](char c) -> QRgb {
    // The caller's keys are searched first, so they can override a built-in letter for one
    // drawing.
    for (const auto& [k, rgb] : keys) {
      if (k == c) return rgb;
    }
    for (const auto& [k, rgb] : kKeyed) {
      if (k == c) return rgb;
    }
    // Rows are painted as they are read, so pixels before the unknown key have already been
    // written when this throws.
    throw std::invalid_argument(std::string("no colour for key ") + c);
  };
  int j = 0;
  for (std::string_view row : rows) {
    const int n = static_cast<int>(row.size());
    for (int i = 0; i < n; ++i) {
      const char c = row[static_cast<std::size_t>(i)];
      if (c == '.' || c == ' ') continue;
      const QRgb rgb = colourOf(c);
      put(image, x + i, y + j, rgb);
      // The mirror axis follows the row's own length: with n = 4, column 3 lands on 4 and column 0
      // on 7. Rows of different lengths would have different axes, so mirrored art needs equal
      // rows, padded with '.'.
      if (mirror) put(image, x + 2 * n - 1 - i, y + j, rgb);
    }
    ++j;
  }
}

// Each star takes three draws in the order x, y, kind. Changing that order or adding a draw alters
// the fields for existing seeds. The area must not be empty, since below() divides by its size.
void stars(QImage& image, std::uint32_t seed, int count, QRect area) {
  Dice dice(seed);
  for (int n = 0; n < count; ++n) {
    const int x = area.left() + dice.below(area.width());
    const int y = area.top() + dice.below(area.height());
    // Of 16 values, 8 give grey, 4 light grey, 2 white, and one each a sky or pale yellow cross.
    // The arms of a cross may reach one pixel outside the area.
    const int kind = dice.below(16);
    if (kind < 8) {
      put(image, x, y, kGrey);
    } else if (kind < 12) {
      put(image, x, y, kLightGrey);
    } else if (kind < 14) {
      put(image, x, y, kWhite);
    } else {
      // a twinkling star: a small cross
      const QRgb tint = kind == 14 ? kSky : kPaleYellow;
      put(image, x - 1, y, tint);
      put(image, x + 1, y, tint);
      put(image, x, y - 1, tint);
      put(image, x, y + 1, tint);
      put(image, x, y, kWhite);
    }
  }
}

// A blank is half a letter wide: captions are tight in their plates.
int advance(char c, int scale) { return (c == ' ' ? 3 : 6) * scale; }

int textWidth(std::string_view s, int scale) {
  if (s.empty()) return 0;
  int w = 0;
  for (char c : s) w += advance(c, scale);
  // The blank column after the last letter is dropped: "HILFE" at scale 5 is 5 * 30 - 5 = 145
  // wide.
  return w - scale;
}

// The mask is completed first; then shadow, outline and letters are painted in that order, each
// covering the one before. The position x, y is the top left of the letters, so outline and shadow
// extend beyond it. The fill needs at least one colour.
void text(QImage& image, int x, int y, std::string_view s, int scale, const TextStyle& style) {
  // Ink mask of the whole string, with room for outline and shadow.
  const int pad = style.outlineWidth + style.shadowOffset + 1;
  const int w = textWidth(s, scale) + 2 * pad, h = textHeight(scale) + 2 * pad;
  std::vector<char> ink(static_cast<std::size_t>(w * h), 0);
  // Positions outside the mask read as blank, so near() and the highlight test can probe past its
  // edges.
  auto inked = [&](int i, int j) {
    return i >= 0 && j >= 0 && i < w && j < h && ink[static_cast<std::size_t>(j * w + i)];
  };
  int penX = pad;
  for (std::size_t n = 0; n < s.size(); ++n) {
    const Glyph& g = glyph(s[n]);
    const int left = penX;
    penX += advance(s[n], scale);
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (g.rows[static_cast<std::size_t>(row)][col] != '#') continue;
        for (int j = 0; j < scale; ++j) {
          for (int i = 0; i < scale; ++i) {
            const int px = left + col * scale + i;
            ink[static_cast<std::size_t>((pad + row * scale + j) * w + px)] = 1;
          }
        }
      }
    }
  }
  // Diagonal steps of a stroke become one slanted stroke: the block swept to its diagonal
  // neighbour, so a "V" or a rounded corner reads as one line and not as blocks touching at
  // their corners.
  penX = pad;
  auto cell = [](const Glyph& g, int row, int col) {
    return row >= 0 && row < 7 && col >= 0 && col < 5 && g.rows[static_cast<std::size_t>(row)][col] == '#';
  };
  for (std::size_t n = 0; n < s.size(); ++n) {
    const Glyph& g = glyph(s[n]);
    const int left = penX;
    penX += advance(s[n], scale);
    for (int row = 0; row + 1 < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (!cell(g, row, col)) continue;
        for (const int dir : {-1, 1}) {
          // Only blocks that meet at a bare corner are joined; if either cell beside that corner
          // is inked, the stroke is already connected.
          if (!cell(g, row + 1, col + dir) || cell(g, row, col + dir) || cell(g, row + 1, col)) continue;
          const int x0 = left + std::min(col, col + dir) * scale, y0 = pad + row * scale;
          for (int j = 0; j < 2 * scale; ++j) {
            for (int i = 0; i < 2 * scale; ++i) {
              // For a stroke running down to the left, u is measured from the right, so one band
              // test serves both directions. At scale 2 the four rows of the 4 x 4 square ink
              // columns 0-1, 0-2, 1-3 and 2-3; at scale 1 nothing new is added.
              const double u = dir > 0 ? i + 0.5 : 2 * scale - (i + 0.5), v = j + 0.5;
              if (std::abs(u - v) < scale) ink[static_cast<std::size_t>((y0 + j) * w + x0 + i)] = 1;
            }
          }
        }
      }
    }
  }
  // The search covers a square of side 2r + 1, which gives outlines square corners. Radius 0 tests
  // just the pixel itself.
  auto near = [&](int i, int j, int r) {
    for (int b = -r; b <= r; ++b) {
      for (int a = -r; a <= r; ++a) {
        if (inked(i + a, j + b)) return true;
      }
    }
    return false;
  };
  const int ox = x - pad, oy = y - pad;
  if (qAlpha(style.shadow) != 0 && style.shadowOffset > 0) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        // Looking up and to the left moves the shadow down and to the right. Using the outline's
        // width makes it the shadow of the outlined letter, not of the bare ink.
        if (near(i - style.shadowOffset, j - style.shadowOffset, style.outlineWidth))
          put(image, ox + i, oy + j, style.shadow);
      }
    }
  }
  if (qAlpha(style.outline) != 0 && style.outlineWidth > 0) {
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        if (near(i, j, style.outlineWidth)) put(image, ox + i, oy + j, style.outline);
      }
    }
  }
  const int bands = static_cast<int>(style.fill.size());
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (!inked(i, j)) continue;
      // Bands split the letter height evenly: at scale 2 with three colours, rows 0-4, 5-9 and
      // 10-13 take the first, second and third.
      const int band = std::clamp((j - pad) * bands / textHeight(scale), 0, bands - 1);
      QRgb c = style.fill[static_cast<std::size_t>(band)];
      // Ink with a blank pixel directly above takes the highlight instead of its band colour, one
      // pixel deep at any scale.
      if (qAlpha(style.highlight) != 0 && !inked(i, j - 1)) c = style.highlight;
      put(image, ox + i, oy + j, c);
    }
  }
}

// Only the letters are centred, not outline or shadow: "INFOS" at scale 5 in a 177 wide image
// starts at (177 - 145) / 2 = 16. Text wider than the image starts left of it and is clipped on
// both sides.
void centredText(QImage& image, int y, std::string_view s, int scale, const TextStyle& style) {
  text(image, (image.width() - textWidth(s, scale)) / 2, y, s, scale, style);
}

}  // namespace zelmora::maker
