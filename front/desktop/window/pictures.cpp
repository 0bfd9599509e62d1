// The stored pictures as pixmaps, cached, drawn at their size or stretched to a box.
#include "front/desktop/window/pictures.h"

#include <QImage>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

#include "assets/qt_assets.h"

namespace zelmora {

namespace {

std::array<std::optional<QPixmap>, 256> pixmaps;
std::map<std::pair<int, std::pair<int, int>>, QPixmap> stretched;

}  // namespace

const QPixmap& picturePixmap(PictureId id) {
  // Decoded when first drawn: the pixmap is the only copy of the picture, shared by every control
  // that shows it. A bitmap stays 8-bit indexed (a quarter of 32-bit pixels, the same colours);
  // a transparent picture goes to the screen's format.
  auto& slot = pixmaps[static_cast<std::size_t>(id)];
  if (!slot) {
    const QImage image = compactPicture(id);
    slot = image.format() == QImage::Format_Indexed8 ? QPixmap::fromImage(image, Qt::NoFormatConversion)
                                                     : QPixmap::fromImage(image);
  }
  return *slot;
}

void forgetPictures() {
  for (auto& slot : pixmaps) slot.reset();
  stretched.clear();
}

int keptPictures() {
  const auto decoded = std::count_if(pixmaps.begin(), pixmaps.end(), [](const auto& slot) { return slot.has_value(); });
  return static_cast<int>(decoded + static_cast<std::ptrdiff_t>(stretched.size()));
}

namespace {

// The picture stretched to `size` logical pixels, as a 1x painter draws it. On a dense screen
// this is then enlarged whole, each of its pixels an exact block, instead of the picture being
// stretched again at the device's resolution (which gives columns of uneven width).
const QPixmap& stretchedPixmap(PictureId id, QSize size) {
  const auto key = std::make_pair(static_cast<int>(id), std::make_pair(size.width(), size.height()));
  auto it = stretched.find(key);
  if (it == stretched.end()) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Stretched from 32-bit pixels, as ever: the scaling of an indexed source may pick its
    // pixels differently at the edges.
    const QPixmap& source = picturePixmap(id);
    if (source.depth() == 8) {
      p.drawImage(image.rect(), source.toImage().convertToFormat(QImage::Format_RGB32));
    } else {
      p.drawPixmap(image.rect(), source);
    }
    p.end();
    it = stretched.emplace(key, QPixmap::fromImage(image)).first;
  }
  return it->second;
}

}  // namespace

void drawPicture(QPainter& painter, PictureId id, QRect box, bool stretch) {
  if (id == PictureId::None || box.isEmpty()) return;
  const QPixmap& pixmap = picturePixmap(id);
  if (pixmap.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (stretch) {
    painter.drawPixmap(box.topLeft(), pixmap.size() == box.size() ? pixmap : stretchedPixmap(id, box.size()));
  } else {
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawPixmap(box.topLeft(), pixmap);
  }
  painter.restore();
}

}  // namespace zelmora
