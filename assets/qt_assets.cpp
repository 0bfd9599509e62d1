// The embedded files turned into Qt images, cursors and icons. Nothing decoded is kept here:
// the window keeps one pixmap per picture shown, and a second copy would double the memory.
#include "assets/qt_assets.h"

#include <QFile>
#include <QPixmap>
#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "assets/catalogue.h"
#include "assets/file_formats.h"

// The resources live in a static library: registering them explicitly keeps the linker from
// dropping them. Must be outside any namespace.
static void registerZelmoraAssets() { Q_INIT_RESOURCE(assets); }

namespace zelmora {
namespace {

void ensureRegistered() {
  static std::once_flag once;
  std::call_once(once, registerZelmoraAssets);
}

std::optional<files::DecodedPicture> decoded(PictureId id) {
  const QString path = pictureResource(id);
  if (path.isEmpty()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return files::decodePicture(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

QImage toQImage(const files::Image& image) {
  QImage out(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < image.width; ++x) line[x] = image.at(x, y);
  }
  return out;
}

// The same pixels as 8-bit indices into a table of their colours: a quarter of the memory, and
// every colour exact. Null when a pixel is not opaque or there are more than 256 colours.
QImage toIndexedImage(const files::Image& image) {
  std::vector<QRgb> colours;
  for (const std::uint32_t c : image.argb) {
    if (qAlpha(c) != 255) return {};
    const auto at = std::lower_bound(colours.begin(), colours.end(), c);
    if (at != colours.end() && *at == c) continue;
    if (colours.size() == 256) return {};
    colours.insert(at, c);
  }
  QImage out(image.width, image.height, QImage::Format_Indexed8);
  out.setColorTable(QList<QRgb>(colours.begin(), colours.end()));
  for (int y = 0; y < image.height; ++y) {
    uchar* line = out.scanLine(y);
    for (int x = 0; x < image.width; ++x) {
      line[x] = static_cast<uchar>(std::lower_bound(colours.begin(), colours.end(), image.at(x, y)) - colours.begin());
    }
  }
  return out;
}

}  // namespace

QString pictureResource(PictureId id) {
  ensureRegistered();
  const PictureEntry* entry = findPicture(id);
  if (entry == nullptr) return {};
  return QStringLiteral(":/pictures/") + QString::fromLatin1(entry->fileName);
}

QImage picture(PictureId id) {
  const auto file = decoded(id);
  return (file && !file->images.empty()) ? toQImage(file->images.front().image) : QImage();
}

QImage compactPicture(PictureId id) {
  const auto file = decoded(id);
  if (!file || file->images.empty()) return QImage();
  const files::Image& image = file->images.front().image;
  QImage indexed = toIndexedImage(image);
  return indexed.isNull() ? toQImage(image) : indexed;
}

QCursor pointerCursor(PictureId id) {
  const auto file = decoded(id);
  if (!file || file->images.empty()) return QCursor();
  QPixmap pixmap = QPixmap::fromImage(toQImage(file->images.front().image));
  if (findPicture(id)->format == PictureFormat::Cursor) return QCursor(pixmap, file->hotX, file->hotY);
  return QCursor(pixmap, pixmap.width() / 2, pixmap.height() / 2);
}

QIcon windowIcon() {
  QIcon icon;
  if (const auto file = decoded(PictureId::ProgramIcon)) {
    for (const auto& image : file->images) icon.addPixmap(QPixmap::fromImage(toQImage(image.image)));
  }
  return icon;
}

QString soundResource(SoundId id) {
  ensureRegistered();
  return QStringLiteral(":/sounds/") + QString::fromLatin1(findSound(id).fileName);
}

}  // namespace zelmora
