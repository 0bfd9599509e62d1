// The drawing pieces the title and help pictures share.
#include "assets/maker/picture_kit.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <cmath>

namespace zelmora::maker {

// Builds the recurring parts of the larger pictures by painting in layers, where later shapes
// cover earlier ones, so the order of the calls decides what stays visible. Some functions return
// a new image, while others paint onto one the caller owns. The letter styles are plain data:
// seven fill colours from top to bottom, plus outline, shadow and highlight.
const TextStyle kGold{.fill = {kPaleYellow, kYellow, kYellow, kOrange, kOrange, kRed, kRed},
                      .outline = kDarkRed,
                      .outlineWidth = 2,
                      .shadow = kPurple,
                      .shadowOffset = 4,
                      .highlight = kWhite};
const TextStyle kBlueLetters{.fill = {kIce, kSky, kSky, kBlue, kBlue, kDarkBlue, kDarkBlue},
                             .outline = kNavy,
                             .outlineWidth = 2,
                             .shadow = kDarkGrey,
                             .shadowOffset = 3,
                             .highlight = kWhite};
const TextStyle kRedLetters{.fill = {kPaleYellow, kYellow, kOrange, kOrange, kRed, kRed, kDarkRed},
                            .outline = kDarkRed,
                            .outlineWidth = 2,
                            .shadow = kDarkGrey,
                            .shadowOffset = 3,
                            .highlight = kWhite};

QImage space(int w, int h, std::uint32_t seed, int starCount) {
  QImage img = blank(w, h, kBlack);
  stars(img, seed, starCount, QRect(0, 0, w, h));
  return img;
}

// Four nested rectangles, each leaving part of the last one showing. For a 20 x 10 plate with
// bevel 3, the dark layer is 18 x 8, the light one 15 x 5 and the face 12 x 2, so both sides must
// exceed 2 + 2 * bevel for a face to show.
void plate(QImage& img, QRect r, QRgb edge, QRgb light, QRgb face, QRgb dark, int bevel) {
  rect(img, r.x(), r.y(), r.width(), r.height(), edge);
  rect(img, r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2, dark);
  rect(img, r.x() + 1, r.y() + 1, r.width() - 2 - bevel, r.height() - 2 - bevel, light);
  rect(img, r.x() + 1 + bevel, r.y() + 1 + bevel, r.width() - 2 - 2 * bevel, r.height() - 2 - 2 * bevel, face);
}

void label(QImage& img, int x, int y, const QString& s, double points, bool bold, QRgb colour) {
  QPainter painter(&img);
  QFont font(QStringLiteral("Arial"));
  // Converts points to pixels at a fixed 96 dpi, so the screen's own resolution has no effect: 12
  // points give 16 pixels.
  font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  font.setBold(bold);
  font.setStyleStrategy(QFont::NoAntialias);
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(colour));
  painter.drawText(QRect(x, y, 2000, 400), Qt::AlignLeft | Qt::AlignTop, s);
}

void miniRocket(QImage& img, int x, int y, int scale, Rocketeer who) {
  QImage small = blank(8, 11);
  // The rows hold the left half, and the final true adds the right half. Only '1' and '3' change
  // with the player.
  art(small, 0, 0, {"...3", "..33", "..11", "..1c", "..11", "..11", ".311", "3311", "3.dd", "..oy", "...y"},
      {{'1', who.hull}, {'3', who.accent}}, true);
  blit(img, scaled(small, 8 * scale, 11 * scale), x, y);
}

QImage planetPicture(int w, int h, int cx, int cy, int r, std::uint32_t seed) {
  // The star count follows the area: 320 x 200 gives 256 stars.
  QImage img = space(w, h, seed, w * h / 250);
  disc(img, cx, cy, r + 6, r + 6, kNavy);
  disc(img, cx, cy, r + 2, r + 2, kDarkBlue);
  disc(img, cx, cy, r, r, kBlue);
  // Land and highlight are placed in fractions of r, so they keep their places on a planet of any
  // size.
  disc(img, cx - r * 0.35, cy - r * 0.3, r * 0.35, r * 0.25, kGreen);
  disc(img, cx + r * 0.3, cy + r * 0.25, r * 0.4, r * 0.28, kGreen);
  disc(img, cx + r * 0.35, cy + r * 0.3, r * 0.2, r * 0.12, kDarkGreen);
  disc(img, cx - r * 0.45, cy + r * 0.45, r * 0.2, r * 0.12, kGreen);
  disc(img, cx - r * 0.5, cy - r * 0.55, r * 0.18, r * 0.1, kSky);
  return img;
}

}  // namespace zelmora::maker
