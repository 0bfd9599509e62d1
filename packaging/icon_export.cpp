// zelmora-icon-export OUTPUT_DIR APP_ID: writes the program icon into a hicolor tree,
// OUTPUT_DIR/<N>x<N>/apps/APP_ID.png for N = 16, 32, 48, 64, 128 and 256. 32 is the embedded
// window icon itself and the larger sizes are it enlarged; 16 is drawn for its size, since half
// the pixels of the 32 x 32 leave the rocket and the ring in fragments. Run at build time, so
// the desktop icons always match the window icon.
#include <QDir>
#include <QImage>
#include <QString>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "assets/qt_assets.h"

namespace {

// The colours of the program icon, by the letters its drawing uses.
constexpr std::array<std::pair<char, QRgb>, 11> kColours{{
    {'p', 0xFF642C9C},  // the planet, purple
    {'m', 0xFFD058D0},  // its lit side, magenta
    {'P', 0xFFFF8080},  // its highlight, pink
    {'o', 0xFFF88020},  // the ring and the flame, orange
    {'y', 0xFFF8D838},  // the ring's front and the flame, yellow
    {'R', 0xFFE83030},  // nose and fins, red
    {'w', 0xFFFFFFFF},  // the hull, white
    {'c', 0xFF80CCFF},  // the window, sky blue
    {'d', 0xFF404040},  // the nozzle, dark grey
    {'l', 0xFFC0C0C0},  // the trail, light grey
    {'.', 0x00000000},
}};

// The ringed planet with the rocket leaving it, as in the 32 x 32, each part in one piece: a
// hull two pixels wide, a ring one pixel thick; the trail does not fit.
constexpr std::array<std::string_view, 16> kSmall{
    ".............RR.", ".............cc.", ".............ww.", ".............ww.",
    "............RwwR", ".....ppppp..RddR", "...ppmmmmmp..yy.", "..pmmPPmmmmp....",
    "oopmPPmmmmmpo...", "..pmmmmmmmmmpo..", "yypmmmmmmmmmpyo.", "ooyymmmmmmmyyo..",
    "..ooyyyyyyyoo...", "....oooooooo....", ".....ppppp......", "................",
};

QImage drawnSmall() {
  QImage out(16, 16, QImage::Format_ARGB32);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      QRgb colour = 0;
      for (const auto& [key, value] : kColours) {
        if (key == kSmall[y][x]) colour = value;
      }
      out.setPixel(x, y, colour);
    }
  }
  return out;
}

// Nearest neighbour, centre sampling: for whole multiples (64, 128, 256) every icon pixel
// becomes an exact block, for 48 a block of one or two pixels a side; never smoothed, since
// blended colours would blur the 16-colour art. Only for enlarging: nothing is dropped.
QImage enlarged(const QImage& src, int size) {
  QImage out(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    const int sy = (2 * y + 1) * src.height() / (2 * size);
    for (int x = 0; x < size; ++x) {
      const int sx = (2 * x + 1) * src.width() / (2 * size);
      out.setPixel(x, y, src.pixel(sx, sy));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zelmora-icon-export OUTPUT_DIR APP_ID\n", stderr);
    return 2;
  }
  const QImage icon = zelmora::picture(zelmora::PictureId::ProgramIcon).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull() || icon.size() != QSize(32, 32)) {
    std::fputs("zelmora-icon-export: the program icon is missing or not 32 x 32\n", stderr);
    return 1;
  }
  const QString appId = QString::fromLocal8Bit(argv[2]);
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    const QString file = dir + QLatin1Char('/') + appId + QStringLiteral(".png");
    const QImage image = size == 16 ? drawnSmall() : size == 32 ? icon : enlarged(icon, size);
    if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
      std::fprintf(stderr, "zelmora-icon-export: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
