/*
 * Converts stored pictures to pixmaps on first use, keeps them for the rest of the run, and paints
 * them into a box from that cache.
 */
#include "shell/qt/pictures.h"

#include <array>
#include <optional>

#include "assets/qt_assets.h"

namespace zelmora {

const QPixmap& picturePixmap(PictureId id) {
  // Converted once per picture, on first use.
  static std::array<std::optional<QPixmap>, 256> cache;
  // The id's number is used unchecked as the index, so it must stay below 256.
  auto& slot = cache[static_cast<std::size_t>(id)];
  if (!slot) slot = QPixmap::fromImage(picture(id));
  return *slot;
}

void drawPicture(QPainter& painter, PictureId id, QRect box, bool stretch) {
  if (id == PictureId::None || box.isEmpty()) return;
  const QPixmap& pixmap = picturePixmap(id);
  if (pixmap.isNull()) return;
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (stretch) {
    painter.drawPixmap(box, pixmap);
  } else {
    // Intersected, not replaced: a clip the caller has already set still holds.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawPixmap(box.topLeft(), pixmap);
  }
  painter.restore();
}

}  // namespace zelmora
