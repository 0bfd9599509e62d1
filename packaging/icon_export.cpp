// zelmora-icon-export OUTPUT_DIR APP_ID: writes the program icon into a hicolor tree,
// OUTPUT_DIR/<N>x<N>/apps/APP_ID.png for N = 16, 32, 48, 64, 128 and 256, all from the one
// embedded 32 x 32 icon. Run at build time, so the desktop icons always match the window icon.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>

#include "assets/qt_assets.h"

namespace {

// Nearest neighbour, centre sampling: for whole multiples (64, 128, 256) every icon pixel
// becomes an exact block; 48 and 16 pick the nearest source pixel. Never smoothed: blended
// colours would blur the 16-colour art.
QImage nearest(const QImage& src, int size) {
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
  const QImage icon =
      zelmora::picture(zelmora::PictureId::ProgramIcon).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull() || icon.size() != QSize(32, 32)) {
    std::fputs("zelmora-icon-export: the program icon is missing or not 32 x 32\n", stderr);
    return 1;
  }
  const QString appId = QString::fromLocal8Bit(argv[2]);
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(size);
    const QString file = dir + QLatin1Char('/') + appId + QStringLiteral(".png");
    const QImage image = size == 32 ? icon : nearest(icon, size);
    if (!QDir().mkpath(dir) || !image.save(file, "PNG")) {
      std::fprintf(stderr, "zelmora-icon-export: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
