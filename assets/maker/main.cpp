// zelmora-asset-maker [OUTPUT_DIR] [--preview PNG_DIR]
// Draws every picture and synthesises both sounds, writing them in their stored formats.
// With --preview it also writes PNG copies (read back from the written bytes) and contact sheets.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "assets/catalogue.h"
#include "assets/file_formats.h"
#include "assets/maker/art.h"
#include "assets/maker/sounds.h"

#ifndef ZELMORA_ASSET_DIR
// Each catalogue entry is drawn, snapped to the palette, turned into a files::Image, encoded and
// written in one pass, with the sounds following the pictures. The encoded pictures stay in
// memory, so the preview step decodes the same bytes that went to disk and also tests that they
// can be read back. Errors in any step are thrown and end up in main(), which reports them and
// returns 1.
#define ZELMORA_ASSET_DIR "assets/files"
#endif

namespace {

using namespace zelmora;

// QImage::pixel() returns a 32-bit ARGB value whatever format the image is stored in, so alpha
// survives the copy.
files::Image toImage(const QImage& q) {
  files::Image out(q.width(), q.height());
  for (int y = 0; y < q.height(); ++y) {
    for (int x = 0; x < q.width(); ++x) out.at(x, y) = q.pixel(x, y);
  }
  return out;
}

QImage toQImage(const files::Image& image) {
  // A new QImage has undefined contents. The loops set each pixel, and ARGB32 keeps alpha as
  // given.
  QImage out(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) out.setPixel(x, y, image.at(x, y));
  }
  return out;
}

files::Bytes makePicture(const PictureEntry& entry) {
  using F = PictureFormat;
  if (isIconFormat(entry.format)) {
    std::vector<files::Image> images;
    for (int size : {32, 16}) {
      // The sizes run 32, then 16, so the 32 pixel image comes first in the file and formats
      // without a small image stop after it.
      if (size == 16 && entry.format != F::IconWith16) break;
      QImage q = maker::drawIcon(entry.id, size);
      maker::snapToPalette(q, false);
      images.push_back(toImage(q));
    }
    return files::encodeIcon(images, entry.format == F::Cursor, kCursorHotX, kCursorHotY);
  }
  QImage q = maker::drawBitmap(entry.id);
  // The sizes that drawBitmap() passes, such as 253 x 65 for Banner5, are written out separately
  // from the catalogue. Changing only one of the two stops the run here.
  if (q.width() != entry.width || q.height() != entry.height) {
    throw std::runtime_error(std::string(entry.fileName) + ": drawn at the wrong size");
  }
  maker::snapToPalette(q, true);
  const files::Image image = toImage(q);
  switch (entry.format) {
    case F::Bitmap24: return files::encodeBitmap(image, 24);
    case F::Bitmap256: {
      std::vector<std::uint32_t> table;
      // The mask drops alpha and keeps the RGB bits: 0xFF383848 becomes 0x00383848.
      for (QRgb c : maker::palette()) table.push_back(c & 0xFFFFFFu);
      return files::encodeBitmap(image, 8, table);
    }
    case F::Bitmap16: {
      // The 4-bit table comes from the image's own colours, not from the shared palette. An empty
      // result is taken to mean that 16 entries were not enough.
      const auto colours = files::coloursOf(image, 16);
      if (colours.empty()) throw std::runtime_error(std::string(entry.fileName) + ": more than 16 colours");
      return files::encodeBitmap(image, 4, colours);
    }
    default: break;
  }
  throw std::logic_error("unknown format");
}

void write(const QString& dir, const char* name, const files::Bytes& bytes) {
  const std::string path = QDir(dir).filePath(QString::fromUtf8(name)).toStdString();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state that write() does not clear, so this check
  // also reports a missing directory.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// PNG copies decoded from the written bytes, and contact sheets at 2x and 4x. Transparent
// pixels show as a grey checkerboard.
void preview(const QString& dir, const std::vector<std::pair<const PictureEntry*, files::Bytes>>& made) {
  QDir().mkpath(dir);
  auto checker = [](QSize size, int cell) {
    QImage img(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        // The parity of the cell column plus the cell row picks the shade. With 8 pixel cells,
        // pixel (8, 0) gives 1 + 0, which is odd and so the lighter grey.
        img.setPixel(x, y, ((x / cell + y / cell) % 2) ? 0xFF505060 : 0xFF383848);
      }
    }
    return img;
  };
  std::vector<QImage> icons, bitmaps;
  for (const auto& [entry, bytes] : made) {
    const auto decoded = files::decodePicture(bytes);
    if (!decoded) throw std::runtime_error(std::string(entry->fileName) + ": cannot read back");
    // Counts the images within one file, so an icon with two sizes gets PNG names ending in _0 and
    // _1.
    int n = 0;
    for (const auto& image : decoded->images) {
      const QImage q = toQImage(image.image);
      const QString name = QStringLiteral("%1_%2_%3.png")
                               .arg(static_cast<int>(entry->id), 2, 10, QLatin1Char('0'))
                               .arg(QString::fromUtf8(entry->fileName).section('.', 0, 0))
                               .arg(n++);
      q.save(QDir(dir).filePath(name));
      // Integer division, then a clamp: width 32 gives 18, cut to 8; width 253 gives 2; anything
      // above 600 gives 0, raised to 1.
      const int zoom = std::clamp(600 / q.width(), 1, 8);
      q.scaled(q.size() * zoom)
          .save(QDir(dir).filePath(QString(name).replace(QLatin1String(".png"), QLatin1String("_zoom.png"))));
      (isIconFormat(entry->format) ? icons : bitmaps).push_back(q);
    }
  }
  for (int zoom : {2, 4}) {
    const int cell = 32 * zoom + 8, columns = 8;
    // Rounds up to whole rows: 9 icons give (9 + 7) / 8 = 2.
    const int rows = (static_cast<int>(icons.size()) + columns - 1) / columns;
    QImage sheet = checker(QSize(columns * cell, rows * cell), 8);
    QPainter p(&sheet);
    for (std::size_t i = 0; i < icons.size(); ++i) {
      const QImage& q = icons[i];
      // The 4 pixel offset centres a 32 pixel icon in its cell, 4 + 64 + 4 = 72 at zoom 2. A 16
      // pixel image sits at the cell's top left.
      p.drawImage(QRect(static_cast<int>(i % columns) * cell + 4, static_cast<int>(i / columns) * cell + 4,
                        q.width() * zoom, q.height() * zoom),
                  q);
    }
    p.end();
    sheet.save(QDir(dir).filePath(QStringLiteral("sheet_icons_%1x.png").arg(zoom)));
  }
  // bitmaps on pages of at most ~1200 px wide
  int page = 0, x = 0, y = 0, rowHeight = 0;
  QImage sheet = checker(QSize(1200, 1100), 8);
  // Saves the current page, then starts a blank one with the cursor back at the origin.
  auto flush = [&] {
    sheet.save(QDir(dir).filePath(QStringLiteral("sheet_bitmaps_%1.png").arg(page++)));
    sheet = checker(QSize(1200, 1100), 8);
    x = y = rowHeight = 0;
  };
  for (const QImage& q : bitmaps) {
    const int zoom = q.width() <= 100 ? 2 : 1;
    const QSize s = q.size() * zoom;
    if (x + s.width() > 1200) {
      x = 0;
      y += rowHeight + 6;
      rowHeight = 0;
    }
    // This must run before the painter below is opened, because flush() replaces the sheet. It
    // also resets x and y, so the current picture goes to the top left of the new page.
    if (y + s.height() > 1100) flush();
    QPainter p(&sheet);
    p.drawImage(QRect(QPoint(x, y), s), q);
    x += s.width() + 6;
    rowHeight = std::max(rowHeight, s.height());
  }
  // Saves the last page, which the loop leaves unsaved.
  flush();
}

}  // namespace

int main(int argc, char** argv) {
  // The platform is chosen when QGuiApplication is constructed, so this has to come first. It lets
  // the tool run without a display, and a value already set by the caller wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QString out = QStringLiteral(ZELMORA_ASSET_DIR), previewDir;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    // A trailing --preview with no directory fails this test and falls into the next branch, which
    // prints the usage and returns 2.
    if (args[i] == QLatin1String("--preview") && i + 1 < args.size()) {
      previewDir = args[++i];
    } else if (args[i].startsWith(QLatin1Char('-'))) {
      std::fprintf(stderr, "usage: zelmora-asset-maker [OUTPUT_DIR] [--preview PNG_DIR]\n");
      return 2;
    } else {
      out = args[i];
    }
  }
  try {
    QDir().mkpath(out);
    std::vector<std::pair<const PictureEntry*, files::Bytes>> made;
    std::size_t total = 0;
    for (const PictureEntry& entry : allPictures()) {
      // Stores a pointer to the entry, which preview() follows after this loop, so the entries
      // must outlive it.
      made.emplace_back(&entry, makePicture(entry));
      write(out, entry.fileName, made.back().second);
      total += made.back().second.size();
    }
    for (const SoundEntry& entry : soundCatalogue()) {
      const files::Bytes bytes = files::encodeWave(entry.rate, entry.channels, maker::makeSound(entry.id));
      write(out, entry.fileName, bytes);
      total += bytes.size();
    }
    std::printf("zelmora-asset-maker: %zu files, %zu bytes in %s\n", made.size() + soundCatalogue().size(), total,
                qPrintable(out));
    if (!previewDir.isEmpty()) preview(previewDir, made);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelmora-asset-maker: %s\n", e.what());
    return 1;
  }
  return 0;
}
