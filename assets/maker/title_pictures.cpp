// The title screen's, the game's and the credits' pictures: the title, the level and player
// banners, the buttons, game over, victory and the winners' cups, the logo and the animation.
#include "assets/maker/pictures.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "assets/maker/picture_kit.h"

namespace zelmora::maker {

using P = PictureId;

// The name and the rocket are drawn last, so they lie on top of the stars and the horizon. The 476
// x 150 canvas and all positions are fixed numbers that belong together.
QImage titlePicture() {
  // The horizon is the top of a huge ellipse centred far below the canvas: 1050 - 920 puts its
  // crest at row 130, and it sinks past the bottom edge about 199 pixels either side of the
  // middle. The next two discs crest at rows 135 and 142, which leaves thin bands of colour.
  QImage img = space(476, 150, 9, 260);
  // a planet's horizon along the bottom
  disc(img, 238, 150 + 900, 960, 920, kNavy);
  disc(img, 238, 150 + 905, 960, 920, kDarkBlue);
  disc(img, 238, 150 + 912, 960, 920, kNavy);
  // a ringed planet and a rocket on either side of the name
  disc(img, 30, 28, 14, 14, kPurple);
  disc(img, 27, 25, 10, 10, kMagenta);
  for (int x = 6; x < 56; ++x) {
    // t maps the column to -1..1 across the ring's 25-pixel half width. Adding the root draws only
    // the near half of the ellipse, so the ring passes in front of the planet: row 33 in the
    // middle, row 29 at the ends.
    const double t = (x - 30.5) / 25.0;
    const int y = static_cast<int>(std::lround(28 + 5 * std::sqrt(std::max(0.0, 1 - t * t))));
    put(img, x, y, kYellow);
    put(img, x, y + 1, kOrange);
  }
  miniRocket(img, 440, 14, 2, kP1);
  centredText(img, 40, "ZELMORA", 9, kGold);
  return img;
}

// The level must be 0 to 9, because it is shown as one character. Frames and stars are inset from
// w and h, but the lettering has a fixed scale and the badge a fixed radius, so a much smaller
// banner would not hold them.
QImage levelBanner(int level, int w, int h) {
  QImage img = blank(w, h, kBlack);
  rect(img, 2, 2, w - 4, h - 4, kNavy);
  frame(img, 2, 2, w - 4, h - 4, kBlue, 2);
  frame(img, 6, 6, w - 12, h - 12, kDarkBlue, 1);
  // The level is part of the star seed, for example 53 for level 3, so each level passes its own
  // value.
  stars(img, static_cast<std::uint32_t>(50 + level), 30, QRect(8, 8, w - 16, h - 16));
  const int top = (h - textHeight(5)) / 2;
  text(img, 18, top, "LEVEL", 5, kGold);
  // the number in a round badge
  const int cx = w - 44, cy = h / 2;
  disc(img, cx, cy, 25, 25, kDarkRed);
  disc(img, cx, cy, 23, 23, kRed);
  // Shifted 2 pixels up and left, this disc reaches at most 22.9 pixels from the badge's centre,
  // so the red disc of radius 23 still shows as a rim, thicker at the lower right.
  disc(img, cx - 2, cy - 2, 20, 20, kOrange);
  const std::string digit(1, static_cast<char>('0' + level));
  text(img, cx - textWidth(digit, 5) / 2, cy - textHeight(5) / 2, digit, 5,
       TextStyle{.fill = {kWhite, kWhite, kPaleYellow, kPaleYellow, kYellow, kYellow, kYellow},
                 .outline = kDarkRed,
                 .outlineWidth = 1});
  return img;
}

// Only the value 1 selects the blue one-player look; every other value gives the red banner for
// two.
QImage playerBanner(int players, int w, int h) {
  QImage img = blank(w, h, kBlack);
  frame(img, 0, 0, w, h, players == 1 ? kBlue : kRed, 2);
  frame(img, 4, 4, w - 8, h - 8, players == 1 ? kDarkBlue : kDarkRed, 1);
  const std::string s = players == 1 ? "1 SPIELER" : "2 SPIELER";
  centredText(img, (h - textHeight(6)) / 2 - 1, s, 6, players == 1 ? kBlueLetters : kRedLetters);
  return img;
}

QImage choiceButton(int players) {
  QImage img = blank(172, 63, kBlack);
  plate(img, QRect(0, 0, 172, 63), kBlack, kSky, kDarkBlue, kNavy);
  centredText(img, 7, players == 1 ? "1 SPIELER" : "2 SPIELER", 3,
              TextStyle{.fill = {kWhite, kWhite, kIce, kIce, kSky, kSky, kSky}, .outline = kNavy, .outlineWidth = 1});
  // The pair stands 16 pixels either side of x = 78, the place of the single rocket, so both
  // buttons are balanced around the same point.
  if (players == 1) {
    miniRocket(img, 78, 33, 2, kP1);
  } else {
    miniRocket(img, 62, 33, 2, kP1);
    miniRocket(img, 94, 33, 2, kP2);
  }
  return img;
}

QImage startButton() {
  QImage img = blank(190, 63, kBlack);
  plate(img, QRect(0, 0, 190, 63), kBlack, kLightGreen, kGreen, kDarkGreen, 4);
  centredText(img, (63 - textHeight(5)) / 2, "START", 5,
              TextStyle{.fill = {kWhite, kWhite, kPaleYellow, kPaleYellow, kYellow, kYellow, kYellow},
                        .outline = kDarkGreen,
                        .outlineWidth = 2});
  return img;
}

QImage startPlate() {
  QImage img = blank(249, 85, kBlack);
  plate(img, QRect(0, 0, 249, 85), kBlack, kLightGreen, kDarkGreen, kBlack, 4);
  frame(img, 8, 8, 233, 69, kGreen, 1);
  miniRocket(img, 16, 20, 4, kP1);
  // The text starts at a fixed x instead of being centred, to leave the left part of the plate to
  // the rocket.
  text(img, 64, (85 - textHeight(8)) / 2, "LOS!", 8, kGold);
  return img;
}

QImage gameOver() {
  QImage img = space(292, 155, 38, 90);
  // A light rim keeps the letters apart from their shadow and from the night sky.
  const TextStyle red{.fill = {kPink, kRed, kRed, kRed, kDarkRed, kDarkRed, kDarkRed},
                      .outline = kPaleYellow,
                      .outlineWidth = 1,
                      .shadow = kDarkGrey,
                      .shadowOffset = 4,
                      .highlight = kWhite};
  centredText(img, 10, "GAME", 9, red);
  centredText(img, 82, "OVER", 9, red);
  return img;
}

QImage victory() {
  QImage img = planetPicture(222, 183, 111, 72, 46, 39);
  // sparkles of joy around the saved planet
  for (auto [x, y] : {std::pair{40, 20}, {182, 26}, {30, 100}, {190, 110}, {60, 130}, {165, 132}}) {
    rect(img, x - 4, y, 9, 1, kYellow);
    rect(img, x, y - 4, 1, 9, kYellow);
    rect(img, x - 1, y - 1, 3, 3, kPaleYellow);
    put(img, x, y, kWhite);
  }
  centredText(img, 144, "GEWONNEN!", 4, kGold);
  return img;
}

namespace {

// Filled by position in winner(), so the order of the four tones matters.
struct CupColours {
  QRgb light, main, shade, dark;
};

// All parts hang on cx and top: the rim begins at top - 8 and the foot ends at top + 145. Parts
// overlap and later ones cover earlier ones, so the order of the blocks is part of the shape.
void trophy(QImage& img, int cx, int top, CupColours c, char digit) {
  // handles first, the bowl covers their inner halves
  for (int side : {-1, 1}) {
    disc(img, cx + side * 52, top + 36, 22, 28, c.dark);
    disc(img, cx + side * 52, top + 36, 17, 23, c.main);
    // The handle's opening is painted black, not cut out, so it also hides stars behind it.
    disc(img, cx + side * 52, top + 36, 11, 17, kBlack);
  }
  // bowl: the lower half of an ellipse
  for (int y = top; y <= top + 92; ++y) {
    // Dividing by 94 while the loop ends at 92 keeps t below 1. The bowl is therefore still about
    // 25 pixels wide at its foot, enough to meet the 18-pixel stem, and the division by half below
    // never meets zero.
    const double t = (y - top) / 94.0;
    const double half = 62 * std::sqrt(1 - t * t);
    for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
      // u is the position within this row's own width, so the bands of light and shade narrow with
      // the bowl and follow its curve.
      const double u = (x - (cx - half)) / (2 * half);  // 0 left .. 1 right
      QRgb col = c.main;
      if (u < 0.06 || u > 0.94 || y > top + 88)
        col = c.dark;
      else if (u > 0.2 && u < 0.32)
        col = c.light;
      else if (u > 0.74)
        col = c.shade;
      put(img, x, y, col);
    }
  }
  // The rim is drawn after the bowl and covers its first two rows.
  rect(img, cx - 66, top - 8, 132, 10, c.dark);
  rect(img, cx - 64, top - 7, 128, 4, c.light);
  rect(img, cx - 64, top - 3, 128, 3, c.main);
  // stem, knot and base
  rect(img, cx - 9, top + 92, 18, 28, c.dark);
  // Set off centre on the dark stem, this leaves 3 dark pixels on the left and 6 on the right,
  // which reads as light from the left.
  rect(img, cx - 6, top + 92, 9, 28, c.main);
  disc(img, cx, top + 104, 14, 6, c.dark);
  disc(img, cx - 1, top + 103, 12, 4, c.light);
  rect(img, cx - 38, top + 118, 76, 12, c.dark);
  rect(img, cx - 36, top + 119, 72, 4, c.light);
  rect(img, cx - 36, top + 123, 72, 6, c.main);
  rect(img, cx - 50, top + 130, 100, 16, c.dark);
  rect(img, cx - 48, top + 131, 96, 3, c.light);
  rect(img, cx - 48, top + 134, 96, 10, c.shade);
  // the winner's number on the bowl, in a star-white disc
  disc(img, cx, top + 38, 20, 20, c.dark);
  disc(img, cx, top + 38, 18, 18, kWhite);
  // The zero ends the one-character string that textWidth and text receive.
  const char s[2] = {digit, 0};
  text(img, cx - textWidth(s, 4) / 2, top + 38 - textHeight(4) / 2, s, 4, TextStyle{.fill = {c.dark}});
}

}  // namespace

// Any player other than 1 gets the second cup. That picture is narrower, 262 against 330 pixels,
// so its name is set at scale 4 instead of 5.
QImage winner(int player) {
  const bool one = player == 1;
  const int w = one ? 330 : 262;
  QImage img = space(w, 273, one ? 41u : 40u, 160);
  const CupColours colours =
      one ? CupColours{kIce, kSky, kBlue, kDarkBlue} : CupColours{kPaleYellow, kOrange, kRed, kDarkRed};
  trophy(img, w / 2, 36, colours, one ? '1' : '2');
  const std::string name = one ? "SPIELER 1" : "SPIELER 2";
  const int scale = one ? 5 : 4;
  // Measured from the bottom, so 20 rows stay free below the name at either scale.
  centredText(img, 273 - textHeight(scale) - 20, name, scale, one ? kBlueLetters : kRedLetters);
  return img;
}

QImage logo() {
  QImage img = blank(100, 90, kBlack);
  const int cx = 50, cy = 38;
  // back half of the ring, the planet, then the front half
  auto ring = [&](bool front) {
    for (int x = 4; x < 96; ++x) {
      const double t = (x + 0.5 - cx) / 46.0;
      if (std::fabs(t) > 1) continue;
      const double dy = 9 * std::sqrt(1 - t * t);
      const int y = static_cast<int>(std::lround(cy + (front ? dy : -dy)));
      // Three pixels thick around the curve; the lowest is then repainted orange, which gives the
      // yellow front half a shaded underside.
      rect(img, x, y - 1, 1, 3, front ? kYellow : kOrange);
      put(img, x, y + 1, kOrange);
    }
  };
  // The planet must come between the two calls: it hides the middle of the far half, and the near
  // half then crosses over it.
  ring(false);
  disc(img, cx, cy, 28, 28, kPurple);
  disc(img, cx - 3, cy - 3, 24, 24, kMagenta);
  disc(img, cx - 10, cy - 12, 6, 4, kPink);
  ring(true);
  text(img, cx - textWidth("Z", 5) / 2, cy - textHeight(5) / 2, "Z", 5,
       TextStyle{.fill = {kWhite}, .outline = kPurple, .outlineWidth = 2});
  centredText(img, 75, "ZELMORA", 2, TextStyle{.fill = {kYellow}});
  return img;
}

QImage printer() {
  QImage img = blank(24, 23, kBlack);
  // One string is a row and one character a pixel, so the shape is edited here as text.
  art(img, 0, 0,
      {
          "",
          "......dddddddddddd",
          "......dwwwwwwwwwwd",
          "......dwggggggggwd",
          "......dwwwwwwwwwwd",
          "......dwggggggwwwd",
          "..ddddddddddddddddddddd",
          ".dllllllllllllllllllllld",
          ".dlwwwwwwwwwwwwwwwwwwwgd",
          ".dlllllllllllllllllGLlgd",
          ".dlllllllllllllllllllggd",
          ".dlgggggggggggggggggggd",
          ".dlkkkkkkkkkkkkkkkkkkgd",
          ".dgggggggggggggggggggggd",
          "..ddddwwwwwwwwwwwwwddddd",
          "......dwwwwwwwwwwwd",
          "......dwBBBBBBBBBwd",
          "......dwwwwwwwwwwwd",
          "......dwBBBBBBwwwwd",
          "......dwwwwwwwwwwwd",
          "......ddddddddddddd",
      },
      {});
  return img;
}

QImage restartArrow() {
  QImage img = blank(24, 23, kBlack);
  // a ring open at the upper right, with an arrow head closing it clockwise
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 24; ++x) {
      // The half pixel measures from the pixel's centre. For example (17, 5) gives dx 5.5 and dy
      // -7, an angle of about -0.9, which falls in the gap and stays black.
      const double dx = x + 0.5 - 12, dy = y + 0.5 - 12.5;
      const double r = std::hypot(dx, dy);
      const double a = std::atan2(dy, dx);  // 0 right, negative up
      if (a > -1.45 && a < -0.35) continue;
      // The ring runs from radius 5.6 to 9.8; beyond 8.6 it is a dark rim, and inside that the
      // upper half is lighter than the lower.
      if (r <= 9.8 && r >= 5.6) put(img, x, y, r > 8.6 ? kDarkGreen : (dy < 0 ? kLightGreen : kGreen));
    }
  }
  polygon(img, {{11, 0.5}, {19, 4.5}, {11, 9.5}}, kLightGreen);
  polygon(img, {{11, 5}, {19, 4.5}, {11, 9.5}}, kGreen);
  return img;
}

QImage endCross() {
  QImage img = blank(16, 16, kBlack);
  // Both dark strokes come before both red ones; otherwise the second stroke's dark edge would cut
  // through the first red one at the crossing.
  line(img, 3, 3, 12, 12, kDarkRed, 4);
  line(img, 12, 3, 3, 12, kDarkRed, 4);
  line(img, 3, 3, 12, 12, kRed, 2);
  line(img, 12, 3, 3, 12, kRed, 2);
  put(img, 3, 3, kPink);
  put(img, 12, 3, kPink);
  return img;
}

// The frame must be 0, 1 or 2, since it indexes the tables of flame lengths and sparks directly.
QImage animationFrame(int frame) {
  QImage img = blank(66, 80, kBlack);
  // Stars in a 24-pixel tile stream down 8 pixels a frame, so the three frames loop.
  QImage tile = blank(66, 24, kBlack);
  stars(tile, 24, 14, QRect(0, 0, 66, 24));
  // Starting one tile above the picture fills the rows that the shift opens at the top. A fourth
  // frame would shift by 24, a whole tile, and look like frame 0.
  for (int y = -24; y < 80 + 24; y += 24) blit(img, tile, 0, y + frame * 8);
  // Turns what is still kClear into black before the rocket goes on top, so the sky is solid.
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 66; ++x) {
      if (img.pixel(x, y) == kClear) img.setPixel(x, y, kBlack);
    }
  }
  QImage body = drawIcon(P::Rocket1, 32);
  rect(body, 0, 25, 32, 7, kClear);  // its own flame: redrawn below, flickering
  // Doubled in size and moved by (1, -2), the cleared part of the icon begins at row 25 * 2 - 2 =
  // 48 and its middle lies at x = 33. The flame's top and tip below rely on these numbers.
  blit(img, scaled(body, 64, 64), 1, -2);
  const int lengths[3] = {16, 24, 20};
  const int len = lengths[frame];
  const int top = 48;
  polygon(img, {{25, top}, {41, top}, {33, top + len + 4.0}}, kRed);
  // Adding 0.0 makes the sum a double; len is not a compile-time constant, so a plain int would be
  // a narrowing conversion inside the braces.
  polygon(img, {{27, top}, {39, top}, {33, top + len + 0.0}}, kOrange);
  polygon(img, {{29, top}, {37, top}, {33, top + len * 0.7}}, kYellow);
  polygon(img, {{31, top}, {35, top}, {33, top + len * 0.4}}, kPaleYellow);
  // sparks off the flame, different each frame
  const int sparks[3][2] = {{24, 70}, {42, 74}, {30, 77}};
  put(img, sparks[frame][0], sparks[frame][1], kYellow);
  // The second spark borrows the next frame's position, moved 2 right and 6 up; the remainder
  // wraps frame 2 round to entry 0, giving (26, 64).
  put(img, sparks[(frame + 1) % 3][0] + 2, sparks[(frame + 1) % 3][1] - 6, kOrange);
  return img;
}

QImage decorationStrip() {
  QImage img = blank(67, 529, kBlack);
  rect(img, 0, 0, 67, 529, kNavy);
  stars(img, 32, 160, QRect(3, 3, 61, 523));
  frame(img, 0, 0, 67, 529, kDarkBlue, 2);
  frame(img, 3, 3, 61, 523, kBlue, 1);
  // a ringed planet
  disc(img, 33, 52, 17, 17, kPurple);
  disc(img, 31, 50, 14, 14, kMagenta);
  disc(img, 27, 45, 4, 3, kPink);
  for (int x = 8; x < 59; ++x) {
    const double t = (x + 0.5 - 33.5) / 25.5;
    const int y = static_cast<int>(std::lround(55 + 4 * std::sqrt(std::max(0.0, 1 - t * t))));
    put(img, x, y, kYellow);
    put(img, x, y + 1, kOrange);
  }
  // a moon with craters
  disc(img, 36, 138, 11, 11, kGrey);
  disc(img, 34, 136, 9, 9, kLightGrey);
  disc(img, 38, 141, 3, 2.5, kGrey);
  disc(img, 31, 133, 2, 2, kGrey);
  // the satellite
  blit(img, drawIcon(P::Satellite, 32), 17, 200);
  // a comet streaking down-left
  for (int i = 0; i < 22; ++i) put(img, 52 - i, 280 + i, i < 6 ? kWhite : (i < 13 ? kSky : kBlue));
  for (int i = 0; i < 14; ++i) put(img, 52 - i, 281 + i, i < 5 ? kIce : kDarkBlue);
  disc(img, 30, 302, 3, 3, kWhite);
  // the two rockets
  miniRocket(img, 10, 340, 2, kP1);
  miniRocket(img, 40, 360, 2, kP2);
  // the name, top to bottom
  const std::string name = "ZELMORA";
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Letters are placed one by one, 12 rows apart, from row 400 to row 472, clear of the planet
    // that begins at row 499.
    text(img, 28, 400 + static_cast<int>(i) * 12, std::string(1, name[i]), 1, TextStyle{.fill = {kYellow}});
  }
  // a blue planet rising at the foot
  disc(img, 33, 529 + 10, 40, 40, kDarkBlue);
  disc(img, 33, 529 + 12, 38, 38, kBlue);
  disc(img, 24, 500, 5, 3, kGreen);
  disc(img, 45, 515, 7, 4, kGreen);
  return img;
}

}  // namespace zelmora::maker
