// The help screen's pictures: the keys of both players, the game screen explained, the intro and
// the header.
#include "assets/maker/pictures.h"

#include <string_view>

#include "assets/maker/picture_kit.h"

namespace zelmora::maker {

using P = PictureId;

namespace {

QImage keyCap(int w, int h, std::string_view caption, bool used, QRgb colour) {
  QImage img = blank(w, h, kBlack);
  const QRgb face = used ? colour : kDarkGrey;
  rect(img, 0, 0, w, h, kGrey);
  rect(img, 1, 1, w - 2, h - 2, used ? kGrey : kDarkGrey);
  rect(img, 1, 1, w - 2, h - 6, kLightGrey);
  rect(img, 3, 3, w - 6, h - 10, face);
  const int scale = caption.size() == 1 ? 3 : 2;
  text(img, (w - textWidth(caption, scale)) / 2, 3 + (h - 10 - textHeight(scale)) / 2, caption, scale,
       TextStyle{.fill = {used ? kWhite : kGrey}, .outline = used ? kBlack : kClear, .outlineWidth = used ? 1 : 0});
  return img;
}

}  // namespace

QImage keyPage() {
  QImage img = blank(286, 273, kBlack);
  frame(img, 0, 0, 286, 273, kDarkBlue, 2);
  line(img, 10, 136, 275, 136, kDarkBlue);
  constexpr int kKey = 38, kPitch = 42;
  // player 2: Q, A and D of the left hand, among their unused neighbours
  label(img, 12, 8, QStringLiteral("Spieler 2"), 12, true, kOrange);
  const struct {
    const char* cap;
    int col, row;
    bool used;
  } left[] = {{"Q", 0, 0, true}, {"W", 1, 0, false}, {"E", 2, 0, false},
              {"A", 0, 1, true}, {"S", 1, 1, false}, {"D", 2, 1, true}};
  for (const auto& key : left) {
    blit(img, keyCap(kKey, kKey, key.cap, key.used, kRed), 56 + key.col * kPitch + key.row * 12, 36 + key.row * kPitch);
  }
  miniRocket(img, 226, 48, 3, kP2);
  // player 1: the arrow keys and Strg
  label(img, 12, 144, QStringLiteral("Spieler 1"), 12, true, kSky);
  blit(img, keyCap(kKey, kKey, "^", false, kBlue), 148 + kPitch, 180);
  blit(img, keyCap(kKey, kKey, "<", true, kBlue), 148, 180 + kPitch);
  blit(img, keyCap(kKey, kKey, "v", false, kBlue), 148 + kPitch, 180 + kPitch);
  blit(img, keyCap(kKey, kKey, ">", true, kBlue), 148 + 2 * kPitch, 180 + kPitch);
  blit(img, keyCap(70, kKey, "STRG", true, kBlue), 14, 180 + kPitch);
  miniRocket(img, 40, 172, 3, kP1);
  return img;
}

namespace {

// A status display of the game screen, framed in its caption's colour so the help page's pointer
// lines have something to end on.
void readout(QImage& img, QRect r, QRgb colour, const QString& caption, double captionPoints, bool bold,
             const QString& value, double valuePoints) {
  frame(img, r.x(), r.y(), r.width(), r.height(), colour, 2);
  label(img, r.x() + 5, r.y() + 6, caption, captionPoints, bold, colour);
  label(img, r.right() - 4 - 9 * static_cast<int>(value.size()), r.y() + 5, value, valuePoints, true, kWhite);
}

}  // namespace

// The game screen as the "Bildschirm" help page explains it. The page's pointer lines end at
// fixed points of this picture, and each of them must land on the part its label names: a meteor
// at (72, 60), the rocket at (217, 376), the level display at (36, 436), the hits still needed at
// (235, 451), the lives at (380, 451), the score at (0, 481) and the time at (271, 481).
QImage gameScreen() {
  QImage img = blank(502, 496, kBlack);
  stars(img, 45, 70, QRect(0, 0, 426, 420));
  // falling things at their columns, caught mid-fall; the rock under the "Meteoriden" pointer
  blit(img, drawIcon(P::FallingObject4, 32), 56, 44);
  blit(img, drawIcon(P::Satellite, 32), 388, 28);
  blit(img, drawIcon(P::FallingObject6, 32), 150, 118);
  blit(img, drawIcon(P::FallingObject16, 32), 306, 96);
  blit(img, drawIcon(P::FallingObject12, 32), 96, 200);
  blit(img, drawIcon(P::Marker, 32), 300, 220);  // a hit
  // the rocket under its pointer, and its shot on the way up
  blit(img, drawIcon(P::Rocket1, 32), 201, 362);
  blit(img, scaled(drawIcon(P::Shot1, 32), 2, 16), 216, 300);
  blit(img, drawIcon(P::InfoButton, 32), 388, 388);
  // floor and wall, and the decoration strip beyond the wall
  rect(img, 0, 424, 434, 4, kDarkGrey);
  rect(img, 430, 0, 4, 428, kDarkGrey);
  blit(img, scaled(drawBitmap(P::DecorationStrip), 67, 489), 440, 0);
  // the status bar: level, hits needed and lives above; score and time below
  readout(img, QRect(0, 432, 100, 30), kPureBlue, QStringLiteral("Level:"), 9.75, true, QStringLiteral("2"), 12);
  readout(img, QRect(150, 432, 150, 30), kPureRed, QStringLiteral("Es Fehlen:"), 9.75, false, QStringLiteral("17"), 12);
  label(img, 318, 440, QStringLiteral("Leben:"), 9.75, true, kWhite);
  const QImage life = drawIcon(P::LifeIcon, 32);
  blit(img, scaled(life, 21, 23), 369, 436);
  blit(img, scaled(life, 24, 23), 391, 436);
  blit(img, scaled(life, 24, 23), 414, 436);
  readout(img, QRect(0, 466, 140, 30), kAqua, QStringLiteral("Punkte:"), 9.75, false, QStringLiteral("340"), 12);
  readout(img, QRect(220, 466, 100, 30), kPink, QStringLiteral("Zeit:"), 9.75, false, QStringLiteral("42"), 12);
  return img;
}

QImage intro() {
  QImage img = planetPicture(225, 161, 112, 161 + 150, 185, 46);
  // land along the horizon
  disc(img, 58, 152, 20, 5, kGreen);
  disc(img, 168, 150, 15, 4, kGreen);
  disc(img, 172, 149, 6, 2, kDarkGreen);
  disc(img, 112, 158, 12, 3, kGreen);
  disc(img, 30, 70, 10, 10, kGrey);
  disc(img, 28, 68, 8, 8, kLightGrey);
  disc(img, 31, 72, 2, 2, kGrey);
  QImage ship = drawIcon(P::Rocket1, 32);
  blit(img, scaled(ship, 64, 64), 140, 54);
  centredText(img, 10, "HILFE", 5, kGold);
  return img;
}

QImage header() {
  QImage img = space(177, 71, 47, 40);
  frame(img, 0, 0, 177, 71, kBlue, 2);
  frame(img, 4, 4, 169, 63, kDarkBlue, 1);
  centredText(img, (71 - textHeight(5)) / 2, "INFOS", 5, kGold);
  return img;
}

}  // namespace zelmora::maker
