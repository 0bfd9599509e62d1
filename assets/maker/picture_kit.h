#pragma once
// What the title and help pictures share: letter styles, the starry sky, raised plates, text in
// the screens' font, the players' little rockets and the blue planet.
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

#include "assets/maker/art.h"

namespace zelmora::maker {

// Letter colours, one band per row of the 7-row font.
extern const TextStyle kGold, kBlueLetters, kRedLetters;

// Black sky with `starCount` stars.
QImage space(int w, int h, std::uint32_t seed, int starCount);
// A raised plate: dark edge, light top-left bevel, shaded bottom-right bevel.
void plate(QImage& img, QRect r, QRgb edge, QRgb light, QRgb face, QRgb dark, int bevel = 3);
// Text in the screens' font (Arial, or its metric twin), crisp, top-left at (x, y).
void label(QImage& img, int x, int y, const QString& s, double points, bool bold, QRgb colour);

struct Rocketeer {
  QRgb hull, accent;
};
inline constexpr Rocketeer kP1{kWhite, kBlue};
inline constexpr Rocketeer kP2{kOrange, kRed};
// A 7 x 11 rocket, scaled up.
void miniRocket(QImage& img, int x, int y, int scale, Rocketeer who);

// A blue planet of radius `r` at (cx, cy) in a starry sky.
QImage planetPicture(int w, int h, int cx, int cy, int r, std::uint32_t seed);

}  // namespace zelmora::maker
