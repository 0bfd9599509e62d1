// Reading back what a window shows and painting it whole, for the comparison of the two.
#include "front/desktop/window/paint_check.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstring>

namespace zelmora {

QImage shownPixels(QWidget& window) {
  QScreen* screen = window.screen();
  if (!screen) return {};
  return screen->grabWindow(window.winId(), 0, 0, window.width(), window.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage wholeRendering(QWidget& window) {
  QImage image(window.size(), QImage::Format_RGB32);
  // A colour the screens never show, should anything stay unpainted.
  image.fill(QColor(0x12, 0x34, 0x56));
  window.render(&image, QPoint(), QRegion(window.rect()), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  return image;
}

QRect differingRect(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QRect(QPoint(), a.size().expandedTo(b.size()));
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  int left = x.width(), top = x.height(), right = -1, bottom = -1;
  const auto rowBytes = static_cast<std::size_t>(x.width()) * sizeof(QRgb);
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    if (std::memcmp(p, q, rowBytes) == 0) continue;  // alike, alpha and all: most rows
    for (int col = 0; col < x.width(); ++col) {
      if (((p[col] ^ q[col]) & 0x00FFFFFFu) == 0) continue;
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace zelmora
