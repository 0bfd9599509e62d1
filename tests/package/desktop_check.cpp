// zelmora-desktop-check: pixel measures for the desktop tests; prints numbers, the scripts judge.
//   zelmora-desktop-check icons HICOLOR_DIR APP_ID
//     Compares every installed size HICOLOR_DIR/<N>x<N>/apps/APP_ID.png with the embedded
//     program icon; prints "icon N width W height H pixels P copied C transparent T" where
//     C counts pixels that are a copy of an icon pixel their area overlaps (all of them for a
//     nearest-neighbour picture, and for whole multiples an exact block per icon pixel),
//     followed by "split S foreign F": S the colours that lie in more pieces (pixels of the
//     colour touching by side or corner) than in the program icon, F the opaque pixels of a
//     colour the program icon does not have.
//   zelmora-desktop-check blocks PNG X,Y,W,H K
//     The K x K blocks of the rectangle, from its top-left corner: "blocks N mixed M", M being
//     the blocks whose pixels are not all the same colour.
//   zelmora-desktop-check tones PNG X,Y,W,H #RRGGBB [--smooth-upscale F]
//     Pixels of the rectangle near the colour, near black and in between (each channel within
//     40): "tones ink I dark D between B". With --smooth-upscale the rectangle is first
//     enlarged F times with smoothing, which is what a desktop stretching a low-density window
//     shows.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QGuiApplication>

#include "assets/qt_assets.h"
#include "front/desktop/input/key_repeat.h"

namespace {

constexpr int kTolerance = 40;

int usage() {
  std::fputs(
      "usage: zelmora-desktop-check icons HICOLOR_DIR APP_ID\n"
      "       zelmora-desktop-check key-repeat\n"
      "       zelmora-desktop-check blocks PNG X,Y,W,H K\n"
      "       zelmora-desktop-check tones PNG X,Y,W,H #RRGGBB [--smooth-upscale F]\n",
      stderr);
  return 2;
}

bool parseRect(const char* text, QRect* rect) {
  const QStringList f = QString::fromLatin1(text).split(QLatin1Char(','));
  if (f.size() != 4) return false;
  bool ok[4];
  *rect = QRect(f[0].toInt(&ok[0]), f[1].toInt(&ok[1]), f[2].toInt(&ok[2]), f[3].toInt(&ok[3]));
  return ok[0] && ok[1] && ok[2] && ok[3] && !rect->isEmpty();
}

QImage load(const char* file) {
  const QImage image = QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) std::fprintf(stderr, "zelmora-desktop-check: cannot read %s\n", file);
  return image;
}

bool near(QRgb px, const QColor& c) {
  return std::abs(qRed(px) - c.red()) <= kTolerance && std::abs(qGreen(px) - c.green()) <= kTolerance &&
         std::abs(qBlue(px) - c.blue()) <= kTolerance;
}

// Fully transparent pixels are equal whatever colour they carry.
bool samePixel(QRgb a, QRgb b) { return a == b || (qAlpha(a) == 0 && qAlpha(b) == 0); }

// For each colour, its pieces: groups of pixels of that colour joined through their sides or
// corners. A shape shrunk by dropping pixels falls into more.
QHash<QRgb, int> piecesByColour(const QImage& image) {
  QHash<QRgb, int> count;
  QImage seen(image.size(), QImage::Format_Mono);
  seen.fill(0);
  std::vector<QPoint> stack;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb colour = image.pixel(x, y);
      if (qAlpha(colour) == 0 || seen.pixelIndex(x, y) != 0) continue;
      ++count[colour];
      stack.assign(1, QPoint(x, y));
      seen.setPixel(x, y, 1);
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!image.rect().contains(q) || seen.pixelIndex(q) != 0 || image.pixel(q) != colour) continue;
            seen.setPixel(q, 1);
            stack.push_back(q);
          }
        }
      }
    }
  }
  return count;
}

int icons(const char* dir, const char* appId) {
  const QImage icon = zelmora::picture(zelmora::PictureId::ProgramIcon).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull()) {
    std::fputs("zelmora-desktop-check: no program icon\n", stderr);
    return 1;
  }
  QSet<QRgb> iconColours;
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width(); ++x) iconColours.insert(icon.pixel(x, y));
  }
  const QHash<QRgb, int> iconPieces = piecesByColour(icon);
  for (const int n : {16, 32, 48, 64, 128, 256}) {
    const QString file = QStringLiteral("%1/%2x%2/apps/%3.png")
                             .arg(QString::fromLocal8Bit(dir))
                             .arg(n)
                             .arg(QString::fromLocal8Bit(appId));
    const QImage image = QImage(file).convertToFormat(QImage::Format_ARGB32);
    long copied = 0;
    long transparent = 0;
    long foreign = 0;
    for (int y = 0; y < image.height(); ++y) {
      // The icon rows and columns this pixel's area overlaps: [first, last].
      const int firstY = y * icon.height() / image.height();
      const int lastY = ((y + 1) * icon.height() - 1) / image.height();
      for (int x = 0; x < image.width(); ++x) {
        const int firstX = x * icon.width() / image.width();
        const int lastX = ((x + 1) * icon.width() - 1) / image.width();
        const QRgb px = image.pixel(x, y);
        if (qAlpha(px) == 0) ++transparent;
        if (qAlpha(px) != 0 && !iconColours.contains(px)) ++foreign;
        bool found = false;
        for (int sy = firstY; sy <= lastY && !found; ++sy) {
          for (int sx = firstX; sx <= lastX && !found; ++sx) found = samePixel(px, icon.pixel(sx, sy));
        }
        if (found) ++copied;
      }
    }
    int split = 0;
    const QHash<QRgb, int> imagePieces = piecesByColour(image);
    for (auto it = imagePieces.cbegin(); it != imagePieces.cend(); ++it) {
      if (it.value() > iconPieces.value(it.key())) ++split;
    }
    std::printf("icon %d width %d height %d pixels %lld copied %ld transparent %ld split %d foreign %ld\n", n,
                image.width(), image.height(), static_cast<long long>(image.width()) * image.height(), copied,
                transparent, split, foreign);
  }
  return 0;
}

int blocks(const char* file, const char* rectText, const char* kText) {
  QRect rect;
  const int k = std::atoi(kText);
  if (!parseRect(rectText, &rect) || k < 1) return usage();
  const QImage image = load(file);
  if (image.isNull()) return 1;
  if (!image.rect().contains(rect)) {
    std::fputs("zelmora-desktop-check: the rectangle leaves the picture\n", stderr);
    return 1;
  }
  long total = 0;
  long mixed = 0;
  for (int by = rect.top(); by + k - 1 <= rect.bottom(); by += k) {
    for (int bx = rect.left(); bx + k - 1 <= rect.right(); bx += k) {
      const QRgb first = image.pixel(bx, by);
      bool uniform = true;
      for (int y = by; y < by + k && uniform; ++y) {
        for (int x = bx; x < bx + k && uniform; ++x) uniform = image.pixel(x, y) == first;
      }
      ++total;
      if (!uniform) ++mixed;
    }
  }
  std::printf("blocks %ld mixed %ld\n", total, mixed);
  return 0;
}

int tones(int argc, char** argv) {
  QRect rect;
  if (!parseRect(argv[3], &rect)) return usage();
  const QColor ink = QColor::fromString(QString::fromLatin1(argv[4]));
  if (!ink.isValid()) return usage();
  int factor = 1;
  if (argc == 7 && std::strcmp(argv[5], "--smooth-upscale") == 0) {
    factor = std::atoi(argv[6]);
    if (factor < 1) return usage();
  } else if (argc != 5) {
    return usage();
  }
  const QImage image = load(argv[2]);
  if (image.isNull()) return 1;
  QImage region = image.copy(rect.intersected(image.rect()));
  if (factor > 1) {
    region = region.scaled(region.size() * factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  long inkCount = 0;
  long dark = 0;
  long between = 0;
  for (int y = 0; y < region.height(); ++y) {
    for (int x = 0; x < region.width(); ++x) {
      const QRgb px = region.pixel(x, y);
      if (near(px, ink)) {
        ++inkCount;
      } else if (near(px, Qt::black)) {
        ++dark;
      } else {
        ++between;
      }
    }
  }
  std::printf("tones ink %ld dark %ld between %ld\n", inkCount, dark, between);
  return 0;
}

}  // namespace

// The key repeat the program would use on the display it is started on: "repeat on PLATFORM
// delay D interval I".
int keyRepeat(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const zelmora::RepeatTiming t = zelmora::desktopKeyRepeat();
  std::printf("repeat on %s delay %d interval %d\n", qPrintable(QGuiApplication::platformName()), t.delayMs,
              t.intervalMs);
  // Out before a leak checker's report at exit can end the process without flushing.
  std::fflush(stdout);
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "key-repeat") == 0) return keyRepeat(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "icons") == 0) return icons(argv[2], argv[3]);
  if (argc == 5 && std::strcmp(argv[1], "blocks") == 0) return blocks(argv[2], argv[3], argv[4]);
  if (argc >= 5 && std::strcmp(argv[1], "tones") == 0) return tones(argc, argv);
  return usage();
}
