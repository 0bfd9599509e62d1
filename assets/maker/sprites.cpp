// The small pictures: sprites of the playfield, pointers and button symbols. Drawn on a 32 x 32
// grid (16 x 16 for the small button images), transparent around the shape.
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "assets/maker/art.h"

namespace zelmora::maker {
namespace {

using P = PictureId;

// Paints each small picture on a fresh transparent canvas, from character rows, filled shapes or a
// test made for each pixel. drawIcon() at the end picks the function by id and size and is the
// only entry point. Shading comes from layering: a dark shape goes down first, then smaller and
// lighter ones, often shifted up and left, so what stays uncovered forms the rim. Reordering the
// calls inside a function therefore changes the picture.
struct PlayerColours {
  QRgb hull, hullShade, accent, accentDark;
};
constexpr PlayerColours kPlayer1{kWhite, kLightGrey, kBlue, kDarkBlue};
constexpr PlayerColours kPlayer2{kOrange, kDarkRed, kRed, kDarkRed};

QImage rocket(const PlayerColours& p, bool flame = true) {
  QImage img = blank(32, 32);
  // The rows hold the left half of the rocket, and the final true adds the right half. Digits
  // stand for the player's four colours, so both players share one drawing.
  art(img, 0, 0,
      {
          "................", "...............4", "..............43", "..............33", ".............433",
          ".............333", ".............211", "............2111", "............2111", "............21nn",
          "............21nc", "............21ni", "............21nn", "............2111", "............2111",
          "............2111", "...........42111", "..........432111", ".........4332111", "........43332111",
          "........43332133", "........43332133", "........43332111", "........44..2222", ".............ddd",
      },
      {{'1', p.hull}, {'2', p.hullShade}, {'3', p.accent}, {'4', p.accentDark}}, true);
  if (flame) {
    // The body above fills 25 rows, 0 to 24, so the flame starts at row 25 directly below it.
    // Adding or removing a body row means moving this offset.
    art(img, 0, 25,
        {
            ".............oyy",
            ".............oyY",
            "..............oy",
            "..............oy",
            "...............o",
        },
        {}, true);
  }
  return img;
}

QImage alien() {
  QImage img = blank(32, 32);
  // antennae with glowing tips
  line(img, 11, 7, 8, 3, kDarkGreen);
  line(img, 20, 7, 23, 3, kDarkGreen);
  rect(img, 6, 1, 3, 3, kYellow);
  rect(img, 23, 1, 3, 3, kYellow);
  put(img, 7, 2, kPaleYellow);
  put(img, 24, 2, kPaleYellow);
  // body, arms up (waving), legs
  disc(img, 16, 23, 6, 5, kDarkGreen);
  // Both discs reach up to y = 18, but this one ends at 27 and the dark one at 28, which leaves
  // the shadow only at the sides and below.
  disc(img, 16, 22.5, 5, 4.5, kGreen);
  line(img, 11, 21, 5, 17, kDarkGreen, 2);
  line(img, 21, 21, 27, 17, kDarkGreen, 2);
  disc(img, 4.5, 16, 2, 2, kLightGreen);
  disc(img, 27.5, 16, 2, 2, kLightGreen);
  rect(img, 12, 27, 3, 4, kDarkGreen);
  rect(img, 17, 27, 3, 4, kDarkGreen);
  rect(img, 10, 30, 5, 2, kGreen);
  rect(img, 17, 30, 5, 2, kGreen);
  // head
  disc(img, 16, 12.5, 11, 8.5, kDarkGreen);
  // The half pixel shift upwards makes the dark rim thin on top (4 against 4.5) and thicker at the
  // chin (21 against 19.5).
  disc(img, 16, 12, 10, 7.5, kGreen);
  disc(img, 12, 8, 3, 1.5, kLightGreen);
  // big eyes
  disc(img, 11.5, 12.5, 3, 3.5, kBlack);
  disc(img, 20.5, 12.5, 3, 3.5, kBlack);
  put(img, 10, 11, kWhite);
  put(img, 11, 11, kWhite);
  put(img, 10, 10, kWhite);
  put(img, 19, 11, kWhite);
  put(img, 20, 11, kWhite);
  put(img, 19, 10, kWhite);
  // smile
  rect(img, 14, 18, 4, 1, kDarkGreen);
  put(img, 13, 17, kDarkGreen);
  put(img, 18, 17, kDarkGreen);
  return img;
}

// A lumpy outline: radius varies by angle, seeded.
void lump(QImage& img, double cx, double cy, double r, std::uint32_t seed, double roughness, QRgb colour) {
  // The seed fixes the bumps. Calls with the same seed and roughness get the same shape at
  // different sizes, which lets a caller stack matching layers.
  Dice dice(seed);
  constexpr int kPoints = 14;
  double radius[kPoints];
  // The bumps only cut inwards, so r is the largest radius. With r = 14 and roughness 0.18, a draw
  // of 50 gives 14 * (1 - 0.09) = 12.74.
  for (double& v : radius) v = r * (1.0 - roughness * dice.below(100) / 100.0);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      // Turns the angle into a position among the 14 points. atan2 gives -7 to 7 in these units,
      // and adding 14 to negative values makes it run from 0 to 14.
      double a = std::atan2(dy, dx) / (2 * std::numbers::pi) * kPoints;
      if (a < 0) a += kPoints;
      // A tiny negative angle plus 14 can round to exactly 14, and the remainder brings that back
      // to index 0.
      const int i = static_cast<int>(a) % kPoints;
      const double t = a - std::floor(a);
      // Blends the two nearest radii. At a = 13.25 the edge is 0.75 * radius[13] + 0.25 *
      // radius[0]; wrapping to the first point closes the outline without a step.
      const double edge = radius[i] * (1 - t) + radius[(i + 1) % kPoints] * t;
      if (dx * dx + dy * dy <= edge * edge) put(img, x, y, colour);
    }
  }
}

QImage rockMeteor() {
  QImage img = blank(32, 32);
  // a lumpy body, darker towards the lower right
  lump(img, 16, 16.5, 14, 7, 0.18, kDarkGrey);
  // Seed 7 and roughness 0.18 match the layer below and the one above, so the three outlines run
  // parallel. Change them together, or the rim becomes uneven.
  lump(img, 15.5, 16, 12.5, 7, 0.18, kBrown);
  lump(img, 14.5, 15, 11, 7, 0.18, kGrey);
  // A different seed gives the highlight a shape of its own.
  lump(img, 12.5, 12.5, 6, 19, 0.3, kLightGrey);
  // craters
  disc(img, 19.5, 19.5, 3.5, 3, kDarkGrey);
  // The crater floor sits half a pixel down and to the right of its dark disc, so the shadow is
  // widest at the upper left.
  disc(img, 20, 20, 2.5, 2, kBrown);
  disc(img, 10.5, 20.5, 2, 2, kDarkGrey);
  disc(img, 11, 21, 1.2, 1.2, kBrown);
  disc(img, 20.5, 9.5, 2, 1.5, kDarkGrey);
  disc(img, 21, 10, 1.2, 1, kBrown);
  put(img, 10, 9, kWhite);
  put(img, 11, 9, kWhite);
  return img;
}

QImage fireMeteor() {
  QImage img = blank(32, 32);
  // flames trail upwards: the meteor falls down
  polygon(img, {{6, 22}, {4, 6}, {10, 14}, {12, 1}, {16, 11}, {20, 2}, {22, 13}, {28, 5}, {26, 22}}, kRed);
  // The three flames share the base line y = 22 and get shorter towards the inside, with tips at y
  // = 1, 6 and 10.
  polygon(img, {{9, 22}, {8, 10}, {12, 16}, {15, 6}, {17, 15}, {20, 8}, {21, 16}, {25, 10}, {23, 22}}, kOrange);
  polygon(img, {{11, 22}, {12, 14}, {14, 17}, {16, 10}, {18, 17}, {20, 14}, {21, 22}}, kYellow);
  // the glowing rock
  lump(img, 16, 23, 8.5, 5, 0.15, kDarkRed);
  // The rock is painted after the flames so that it covers the middle of their flat base.
  lump(img, 16, 22.5, 7.5, 5, 0.15, kBrown);
  disc(img, 14, 21, 3.5, 3, kOrange);
  disc(img, 13.5, 20.5, 1.8, 1.5, kPaleYellow);
  disc(img, 19.5, 26, 1.5, 1.2, kDarkRed);
  return img;
}

QImage iceMeteor() {
  QImage img = blank(32, 32);
  // a trail of ice sparkles above it
  for (auto [x, y] : {std::pair{9, 3}, {14, 1}, {21, 2}, {25, 7}, {6, 8}, {17, 5}}) {
    put(img, x, y, kIce);
    // Four arms around the centre make a small cross. The smallest y in the list is 1, so the top
    // arm still lands on row 0.
    put(img, x - 1, y, kSky);
    put(img, x + 1, y, kSky);
    put(img, x, y - 1, kSky);
    put(img, x, y + 1, kSky);
  }
  // a faceted crystal chunk
  polygon(img, {{16, 7}, {26, 13}, {27, 23}, {18, 30}, {7, 26}, {5, 15}}, kDarkBlue);
  polygon(img, {{16, 8.5}, {25, 14}, {25.5, 22.5}, {17.5, 28.5}, {8, 25}, {6.5, 15.5}}, kBlue);
  // The facets meet at shared corners such as (16, 18) and (6.5, 15.5). Moving one of these points
  // means moving it in each polygon and line that uses it, or gaps open.
  polygon(img, {{16, 8.5}, {25, 14}, {16, 18}, {6.5, 15.5}}, kSky);
  polygon(img, {{16, 8.5}, {20, 11}, {16, 14}, {10, 12.5}}, kIce);
  polygon(img, {{6.5, 15.5}, {16, 18}, {17.5, 28.5}, {8, 25}}, kSky);
  line(img, 16, 18, 17, 28, kDarkBlue);
  line(img, 16, 18, 25, 14, kWhite);
  put(img, 15, 10, kWhite);
  put(img, 16, 10, kWhite);
  return img;
}

QImage satellite() {
  QImage img = blank(32, 32);
  // struts
  rect(img, 9, 15, 14, 2, kLightGrey);
  // solar panels with cells
  for (int side = 0; side < 2; ++side) {
    // The panels cover columns 0 to 8 and 23 to 31, and the 14 pixel strut from column 9 fills the
    // gap between them exactly.
    const int x0 = side == 0 ? 0 : 23;
    rect(img, x0, 10, 9, 12, kLightGrey);
    rect(img, x0 + 1, 11, 7, 10, kDarkBlue);
    for (int y = 11; y < 21; y += 3) rect(img, x0 + 1, y, 7, 1, kBlue);
    // Gives grid lines at x0 + 2 and x0 + 5, crossing the horizontal ones at y = 11, 14, 17 and
    // 20.
    for (int x = x0 + 2; x < x0 + 8; x += 3) rect(img, x, 11, 1, 10, kBlue);
    put(img, x0 + 2, 12, kSky);
    put(img, x0 + 5, 15, kSky);
  }
  // golden body
  rect(img, 11, 10, 10, 12, kBrown);
  // One pixel narrower and shorter than the brown box from the same corner, which leaves a shaded
  // edge on the right and at the bottom.
  rect(img, 11, 10, 9, 11, kOrange);
  rect(img, 12, 11, 7, 9, kYellow);
  rect(img, 12, 11, 2, 9, kPaleYellow);
  line(img, 12, 15, 18, 15, kOrange);
  // antenna dish on top
  rect(img, 15, 6, 2, 4, kLightGrey);
  polygon(img, {{10, 2}, {22, 2}, {19, 6}, {13, 6}}, kWhite);
  rect(img, 13, 5, 6, 1, kLightGrey);
  rect(img, 15, 0, 2, 2, kRed);
  // a leg with a blinking light
  rect(img, 15, 22, 2, 5, kLightGrey);
  rect(img, 14, 27, 4, 2, kRed);
  put(img, 15, 27, kPink);
  return img;
}

QImage burst() {
  QImage img = blank(32, 32);
  // Fills a star by comparing each pixel's distance from the centre with an edge that swings
  // between inner and outer as the angle changes.
  auto star = [&](double outer, double inner, int spikes, double turn, QRgb colour) {
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
        const double a = std::atan2(dy, dx) + turn;
        // Distance from the nearest spike, 0 at its tip and 1 midway between two. At a = 0 the sum
        // is 1000.5, whose fraction 0.5 gives t = 0 and so the full outer radius. The added 1000
        // keeps the value positive, because fmod keeps the sign of its argument.
        const double t = std::fabs(std::fmod(a / (2 * std::numbers::pi) * spikes + 1000.5, 1.0) - 0.5) * 2;
        const double edge = inner + (outer - inner) * (1 - t);
        if (std::hypot(dx, dy) <= edge) put(img, x, y, colour);
      }
    }
  };
  star(15.8, 6.5, 10, 0.0, kRed);
  // Ten spikes are 0.628 radians apart, so a turn of 0.31 puts the orange ones about midway
  // between the red ones.
  star(12.5, 5.5, 10, 0.31, kOrange);
  star(9, 4.5, 8, 0.1, kYellow);
  disc(img, 16, 16, 3.5, 3.5, kPaleYellow);
  disc(img, 16, 16, 2, 2, kWhite);
  // flying sparks
  for (auto [x, y] : {std::pair{3, 4}, {28, 3}, {29, 27}, {2, 28}, {16, 0}, {31, 15}}) put(img, x, y, kYellow);
  return img;
}

QImage shot(QRgb edge, QRgb body, QRgb core) {
  // Shown squeezed to 2 px wide: every column carries the bolt, the middle ones brighter.
  QImage img = blank(32, 32);
  rect(img, 0, 2, 32, 28, body);
  rect(img, 0, 27, 32, 3, edge);
  rect(img, 10, 4, 12, 21, core);
  rect(img, 13, 2, 6, 25, kWhite);
  // The top and bottom two rows start two columns in, which leaves only the 2 x 2 corners
  // transparent.
  rect(img, 2, 0, 28, 2, body);
  rect(img, 2, 30, 28, 2, edge);
  return img;
}

QImage heart() {
  QImage img = blank(32, 32);
  // Two discs and a triangle form the heart. The grown dark red copy goes first and leaves an
  // outline around the plain red one; with grow = 1.2 its tip reaches y = 30.18 instead of 28.5.
  auto shape = [&](double grow, QRgb colour) {
    disc(img, 10, 11, 7.5 + grow, 7.5 + grow, colour);
    disc(img, 22, 11, 7.5 + grow, 7.5 + grow, colour);
    polygon(img, {{2.8 - grow, 13}, {29.2 + grow, 13}, {16, 28.5 + grow * 1.4}}, colour);
  };
  shape(1.2, kDarkRed);
  shape(0, kRed);
  disc(img, 9, 9, 3, 2.5, kPink);
  put(img, 8, 8, kWhite);
  put(img, 9, 8, kWhite);
  return img;
}

QImage ringedDigit(char digit, QRgb ringColour, QRgb ringShade) {
  QImage img = blank(32, 32);
  disc(img, 16, 16, 16, 16, ringShade);
  // Radii 16, 15 and 12.5 leave a 1 pixel shaded rim and a 2.5 pixel coloured ring around the dark
  // centre.
  disc(img, 16, 16, 15, 15, ringColour);
  disc(img, 16, 16, 12.5, 12.5, kNavy);
  // Wraps the single character in a terminated string for text().
  const char s[2] = {digit, 0};
  text(img, 9, 6, s, 3, TextStyle{.fill = {kWhite}});
  return img;
}

QImage playTriangle() {
  QImage img = blank(32, 32);
  polygon(img, {{8, 3}, {8, 29}, {29, 16}}, kWhite);
  polygon(img, {{10, 6.5}, {10, 25.5}, {25.5, 16}}, kGreen);
  polygon(img, {{10, 6.5}, {10, 16}, {25.5, 16}}, kLightGreen);
  // Comes last because it works on the image as drawn so far, after the whole triangle is in
  // place.
  outline(img, kDarkGreen);
  return img;
}

// The round info symbol at 32 or 16 pixels.
QImage info(int size) {
  QImage img = blank(size, size);
  const double c = size / 2.0;
  disc(img, c, c, c, c, kDarkBlue);
  disc(img, c, c, c - (size > 16 ? 1.5 : 1), c - (size > 16 ? 1.5 : 1), kBlue);
  // Each size has its own symbol in whole pixels, since halving the 3 pixel bars of the large one
  // would give 1.5.
  if (size > 16) {
    disc(img, 11, 9, 4, 2.5, kSky);
    rect(img, 14, 5, 4, 4, kWhite);
    rect(img, 12, 12, 6, 3, kWhite);
    rect(img, 14, 12, 4, 13, kWhite);
    rect(img, 12, 24, 8, 3, kWhite);
  } else {
    put(img, 5, 4, kSky);
    put(img, 4, 5, kSky);
    rect(img, 7, 3, 2, 2, kWhite);
    rect(img, 6, 6, 3, 1, kWhite);
    rect(img, 7, 6, 2, 6, kWhite);
    rect(img, 6, 12, 4, 1, kWhite);
  }
  return img;
}

// A fat right arrow at 32 or 16 pixels.
QImage arrow(int size, QRgb fill, QRgb light, QRgb dark) {
  QImage img = blank(size, size);
  // The corner points are given on the 32 grid and scaled: at size 16 the tip at 29.5 becomes
  // 14.75.
  const double s = size / 32.0;
  polygon(img,
          {{3 * s, 11 * s},
           {16 * s, 11 * s},
           {16 * s, 3 * s},
           {29.5 * s, 16 * s},
           {16 * s, 29 * s},
           {16 * s, 21 * s},
           {3 * s, 21 * s}},
          dark);
  polygon(img,
          {{4.5 * s, 12.5 * s},
           {17.5 * s, 12.5 * s},
           {17.5 * s, 6.5 * s},
           {27 * s, 16 * s},
           {17.5 * s, 25.5 * s},
           {17.5 * s, 19.5 * s},
           {4.5 * s, 19.5 * s}},
          fill);
  // Covers only the upper part of the fill, down to the tip's height at y = 16, so the light seems
  // to come from above.
  polygon(img,
          {{4.5 * s, 12.5 * s},
           {17.5 * s, 12.5 * s},
           {17.5 * s, 6.5 * s},
           {27 * s, 16 * s},
           {24 * s, 16 * s},
           {19 * s, 10.5 * s},
           {19 * s, 15 * s},
           {4.5 * s, 15 * s}},
          light);
  return img;
}

QImage handCursor() {
  QImage img = blank(32, 32);
  // These rows hold the whole hand, as there is no final true to add a second half. The empty
  // first row puts the fingertip on row 1. The hot spot is set apart from the drawing, by
  // constants that makePicture() passes on, so check them if the finger moves.
  art(img, 0, 0,
      {
          "",
          "...........kkk",
          "..........kwwwk",
          "..........kwwwk",
          "..........kwwwk",
          "..........kwwwk",
          "..........kwwwk",
          "..........kwwwkkkk",
          "..........kwwwkwwkkkk",
          "..........kwwwkwwkwwkkkk",
          "..........kwwwkwwkwwkwwk",
          "......kkk.kwwwkwwkwwkwwk",
          "......kwwkkwwwlwwlwwlwwk",
          "......kwwwkwwwwwwwwwwwwk",
          ".......kwwkwwwwwwwwwwwwk",
          ".......kwwwwwwwwwwwwwwwk",
          "........kwwwwwwwwwwwwwwk",
          "........kwwwwwwwwwwwwwk",
          ".........kwwwwwwwwwwwwk",
          ".........kwwwwwwwwwwwk",
          "..........kwwwwwwwwwwk",
          "..........klllllllllk",
          "..........kkkkkkkkkkk",
      },
      {});
  return img;
}

QImage programIcon() {
  QImage img = blank(32, 32);
  // the ringed planet of the logo: back half of the ring, the planet, the front half
  const double cx = 14, cy = 19;
  // Draws one half of a tilted ellipse, column by column, two pixels thick.
  auto ring = [&](bool front) {
    for (int x = 0; x < 29; ++x) {
      const double t = (x + 0.5 - cx) / 14.0;
      // Column 28 gives t = 1.036; without this test the square root below would get a negative
      // number.
      if (std::fabs(t) > 1) continue;
      const double dy = 4.5 * std::sqrt(1 - t * t);
      // The term t * 3 tilts the ring, lowering its right end and raising its left. At x = 14 the
      // front half lands on y = 24 and the back half on y = 15.
      const int y = static_cast<int>(std::lround(cy + (front ? dy : -dy) + t * 3));
      put(img, x, y, front ? kYellow : kOrange);
      put(img, x, y + 1, kOrange);
    }
  };
  ring(false);
  // Painted between the two halves, so the planet hides the middle of the back half while the
  // front half crosses over it.
  disc(img, cx, cy, 10, 10, kPurple);
  disc(img, cx - 1, cy - 1, 8.5, 8.5, kMagenta);
  disc(img, cx - 4, cy - 5, 2.5, 1.8, kPink);
  ring(true);
  // a rocket leaving it, with a dotted trail
  art(img, 23, 0,
      {
          "...R",
          "..RR",
          "..ww",
          "..wc",
          "..ww",
          "..ww",
          ".Rww",
          "RRww",
          "R.dd",
          "..oy",
          "...y",
      },
      {}, true);
  for (auto [x, y] : {std::pair{26, 13}, {25, 15}, {24, 17}}) put(img, x, y, kLightGrey);
  return img;
}

QImage loudspeaker() {
  QImage img = blank(32, 32);
  rect(img, 3, 11, 7, 10, kDarkGrey);
  rect(img, 4, 12, 5, 8, kLightGrey);
  polygon(img, {{9, 11}, {18, 3}, {18, 29}, {9, 21}}, kDarkGrey);
  polygon(img, {{10, 12}, {17, 5.5}, {17, 26.5}, {10, 20}}, kGrey);
  polygon(img, {{10, 12}, {17, 5.5}, {17, 12}}, kLightGrey);
  // sound waves
  for (int y = 0; y < 32; ++y) {
    for (int x = 19; x < 32; ++x) {
      const double dx = x + 0.5 - 17, dy = y + 0.5 - 16;
      const double r = std::hypot(dx, dy);
      // Keeps only a wedge opening to the right from (17, 16), a little under 48 degrees to either
      // side.
      if (std::fabs(dy) > dx * 1.1) continue;
      // Three arcs at radii 6, 10.5 and 14.5, each just under 2 pixels thick. The last one reaches
      // the right edge of the canvas.
      if (std::fabs(r - 6) < 0.9 || std::fabs(r - 10.5) < 0.9 || std::fabs(r - 14.5) < 0.8) put(img, x, y, kYellow);
    }
  }
  return img;
}

}  // namespace

QImage drawIcon(PictureId id, int size) {
  // The small size has its own list of ids. makePicture() asks for it only for IconWith16 entries,
  // so giving another picture that format also needs a case here, or the run stops with the
  // exception below.
  if (size == 16) {
    switch (id) {
      case P::InfoButton: return info(16);
      case P::ContinueButton: return arrow(16, kGreen, kLightGreen, kDarkGreen);
      case P::BackButton: return mirrored(arrow(16, kOrange, kYellow, kDarkRed));
      default: throw std::invalid_argument("no 16 x 16 image");
    }
  }
  switch (id) {
    case P::ProgramIcon: return programIcon();
    case P::InfoButton: return info(32);
    case P::HandPointer: return handCursor();
    case P::StartPointer: return playTriangle();
    case P::ContinueButton: return arrow(32, kGreen, kLightGreen, kDarkGreen);
    case P::TwoPlayerPointer: return ringedDigit('2', kRed, kDarkRed);
    case P::OnePlayerPointer: return ringedDigit('1', kBlue, kDarkBlue);
    case P::FallingObject12: return alien();
    case P::Shot2: return shot(kDarkRed, kRed, kYellow);
    case P::Marker: return burst();
    case P::Rocket2: return rocket(kPlayer2);
    case P::Satellite: return satellite();
    case P::FallingObject16: return fireMeteor();
    case P::LifeIcon: return heart();
    case P::FallingObject4: return rockMeteor();
    case P::FallingObject6: return iceMeteor();
    case P::Shot1: return shot(kDarkBlue, kBlue, kSky);
    case P::Rocket1: return rocket(kPlayer1);
    // The back button is the continue arrow mirrored and recoloured, so a change in arrow() shows
    // up in both buttons.
    case P::BackButton: return mirrored(arrow(32, kOrange, kYellow, kDarkRed));
    case P::SoundObject: return loudspeaker();
    default: throw std::invalid_argument("not an icon");
  }
}

}  // namespace zelmora::maker
