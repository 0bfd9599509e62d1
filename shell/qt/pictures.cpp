#include "shell/qt/pictures.h"

#include <array>
#include <optional>

namespace zelmora {

namespace {

// Loaded once per id: a null pixmap means "no such resource, use the placeholder".
const QPixmap& storedPixmap(PictureId id) {
  static std::array<std::optional<QPixmap>, 256> cache;
  auto& slot = cache[static_cast<std::size_t>(id)];
  if (!slot) {
    slot = QPixmap(QStringLiteral(":/pictures/%1.png").arg(static_cast<int>(id)));
  }
  return *slot;
}

void drawPlaceholder(QPainter& painter, PictureId id, QRect box) {
  const QColor fill = placeholderColour(id);
  painter.fillRect(box, fill);
  if (box.width() >= 2 && box.height() >= 2) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(fill.lighter(170), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.restore();
  }
}

}  // namespace

QColor placeholderColour(PictureId id) {
  const int n = static_cast<int>(id);
  // Golden-angle steps keep neighbouring ids apart in hue.
  return QColor::fromHsv((n * 137) % 360, 110, 130);
}

void drawPicture(QPainter& painter, PictureId id, QRect box, bool stretch) {
  if (id == PictureId::None || box.isEmpty()) return;
  const QPixmap& pixmap = storedPixmap(id);
  if (pixmap.isNull()) {
    drawPlaceholder(painter, id, box);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (stretch) {
    painter.drawPixmap(box, pixmap);
  } else {
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawPixmap(box.topLeft(), pixmap);
  }
  painter.restore();
}

bool hasStoredPicture(PictureId id) {
  return id != PictureId::None && !storedPixmap(id).isNull();
}

QPixmap picturePixmap(PictureId id, QSize fallback) {
  if (id == PictureId::None) return {};
  const QPixmap& pixmap = storedPixmap(id);
  if (!pixmap.isNull()) return pixmap;
  QPixmap placeholder(fallback);
  placeholder.fill(Qt::transparent);
  QPainter painter(&placeholder);
  drawPlaceholder(painter, id, QRect(QPoint(0, 0), fallback));
  return placeholder;
}

}  // namespace zelmora
