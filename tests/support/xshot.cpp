// zelmora-xshot: screenshots of X11 windows for the real-window tests.
//   zelmora-xshot (WINDOW | --file PNG) [--save FILE.png] [--count X,Y,W,H,#RRGGBB[,TOLERANCE]]...
// WINDOW is an X window id (decimal or 0x hex) or "root"; --file reads a screenshot saved
// before, so that several checks look at the same moment. Each --count prints one line
// "count X,Y,W,H #RRGGBB N": the pixels in that rectangle (window pixels) whose every channel
// is within TOLERANCE (default 40) of the colour. Each --enlarged prints one line
// "enlarged PNG FACTOR X,Y N": the pixels of the PNG's picture enlarged FACTOR times, each pixel a
// block, with its top-left corner at X,Y of the screenshot, that the screenshot does not show
// exactly (every pixel outside the screenshot counts as one).
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

int usage() {
  std::fputs(
      "usage: zelmora-xshot (WINDOW | --file PNG) [--save FILE.png] "
      "[--count X,Y,W,H,#RRGGBB[,TOL]]... [--enlarged PNG,FACTOR,X,Y]...\n",
      stderr);
  return 2;
}

}  // namespace

QImage grab(const QString& windowArg) {
  bool ok = true;
  WId window = 0;
  if (windowArg != QStringLiteral("root")) {
    window = static_cast<WId>(windowArg.toULongLong(&ok, 0));
    if (!ok) return {};
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  return screen->grabWindow(window).toImage();
}

int main(int argc, char** argv) {
  const bool fromFile = argc > 2 && std::string_view(argv[1]) == "--file";
  qputenv("QT_QPA_PLATFORM", fromFile ? "offscreen" : "xcb");
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  if (args.isEmpty()) return usage();

  const QImage shot = (fromFile ? QImage(args[1]) : grab(args[0])).convertToFormat(QImage::Format_RGB32);
  if (shot.isNull()) {
    std::fprintf(stderr, "zelmora-xshot: could not %s %s\n", fromFile ? "read" : "grab",
                 qPrintable(fromFile ? args[1] : args[0]));
    return 1;
  }

  for (int i = fromFile ? 2 : 1; i < args.size(); ++i) {
    if (args[i] == QStringLiteral("--save") && i + 1 < args.size()) {
      if (!shot.save(args[++i], "PNG")) {
        std::fprintf(stderr, "zelmora-xshot: cannot write %s\n", qPrintable(args[i]));
        return 1;
      }
    } else if (args[i] == QStringLiteral("--count") && i + 1 < args.size()) {
      const QStringList f = args[++i].split(',');
      if (f.size() < 5) return usage();
      const QRect rect(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt());
      const QColor target = QColor::fromString(f[4]);
      const int tolerance = f.size() > 5 ? f[5].toInt() : 40;
      if (!target.isValid()) return usage();
      long count = 0;
      const QRect inside = rect.intersected(shot.rect());
      for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
          const QRgb px = shot.pixel(x, y);
          if (std::abs(qRed(px) - target.red()) <= tolerance && std::abs(qGreen(px) - target.green()) <= tolerance &&
              std::abs(qBlue(px) - target.blue()) <= tolerance) {
            ++count;
          }
        }
      }
      std::printf("count %d,%d,%d,%d %s %ld\n", rect.x(), rect.y(), rect.width(), rect.height(),
                  qPrintable(target.name()), count);
    } else if (args[i] == QStringLiteral("--enlarged") && i + 1 < args.size()) {
      const QStringList f = args[++i].split(',');
      if (f.size() != 4) return usage();
      const QImage small = QImage(f[0]).convertToFormat(QImage::Format_RGB32);
      const int factor = f[1].toInt();
      const QPoint at(f[2].toInt(), f[3].toInt());
      if (small.isNull() || factor < 1) return usage();
      long differing = 0;
      for (int y = 0; y < small.height() * factor; ++y) {
        for (int x = 0; x < small.width() * factor; ++x) {
          const QPoint p = at + QPoint(x, y);
          if (!shot.rect().contains(p) || shot.pixel(p) != small.pixel(x / factor, y / factor)) ++differing;
        }
      }
      std::printf("enlarged %s %d %d,%d %ld\n", qPrintable(f[0]), factor, at.x(), at.y(), differing);
    } else {
      return usage();
    }
  }
  std::printf("size %dx%d\n", shot.width(), shot.height());
  return 0;
}
