// The window's zoom: kept on the window, mapped between the enlarged widgets and the 1x content.
#include "front/desktop/window/zoom.h"

#include <QRegion>
#include <QVariant>
#include <QWidget>

namespace zelmora {

namespace {

// Both values live as dynamic properties on the top-level window, so a widget at any depth finds
// them through window() without knowing that window's class.
constexpr const char* kFactorProperty = "zelmoraZoomFactor";
constexpr const char* kOffsetProperty = "zelmoraZoomOffset";

// Division rounding down, so that points left of or above the content map left of or above it.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// Rounds down per axis: with factor 3 and offset 10, x = 12 gives 0 and x = 9 gives -1, where
// plain division would give 0 and hit the first content column.
QPoint Zoom::toContent(QPoint p) const {
  const QPoint q = p - offset;
  return QPoint(floorDiv(q.x(), factor), floorDiv(q.y(), factor));
}

// QRect's bottomRight is inclusive, so partly touched pixels count: at factor 3, widget columns 2
// to 3 give content columns 0 to 1. Empty input returns early, since mapping its corners could
// yield a one-pixel rectangle.
QRect Zoom::toContent(const QRect& r) const {
  if (r.isEmpty()) return QRect();
  return QRect(toContent(r.topLeft()), toContent(r.bottomRight()));
}

Zoom windowZoom(const QWidget& w) {
  const QWidget* window = w.window();
  const QVariant factor = window->property(kFactorProperty);
  // A window that never stored a zoom gets factor 1 and no offset, which is inactive.
  if (!factor.isValid()) return {};
  return Zoom{factor.toInt(), window->property(kOffsetProperty).toPoint()};
}

Zoom zoomOf(const QWidget& w) {
  Zoom z = windowZoom(w);
  // A child's position already includes the offset, so applying it again would shift its points
  // twice.
  if (!w.isWindow()) z.offset = QPoint();
  return z;
}

void storeZoom(QWidget& window, const Zoom& zoom) {
  window.setProperty(kFactorProperty, zoom.factor);
  window.setProperty(kOffsetProperty, zoom.offset);
}

void paintWidgetContents(QPainter& painter, QWidget& container, const QRect& dirty) {
  // The children's list is their stacking order, bottom first.
  for (QObject* o : container.children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || w->isHidden()) continue;
    auto* content = dynamic_cast<ContentPainter*>(w);
    if (!content) continue;
    const QRect box = content->contentRect();
    const QRect area = box.intersected(dirty);
    if (area.isEmpty()) continue;
    painter.save();
    // As a painter on the widget itself would start.
    painter.setClipRect(area, Qt::IntersectClip);
    // Moved only after clipping, because the clip is in the container's coordinates while the
    // widget paints from its own corner.
    painter.translate(box.topLeft());
    painter.setFont(w->font());
    painter.setPen(w->palette().color(w->foregroundRole()));
    painter.setBrush(QBrush());
    const QRect own = area.translated(-box.topLeft());
    content->paintContent(painter, own);
    // Nested widgets come after their container's look, with the dirty area already cut to it and
    // shifted: a box at 10,10 and a dirty area reaching 20,20 leave 0,0 to 10,10.
    paintWidgetContents(painter, *w, own);
    painter.restore();
  }
}

void placeWidgets(QWidget& container, const Zoom& zoom, bool windowPaints) {
  for (QObject* o : container.children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow()) continue;
    auto* content = dynamic_cast<ContentPainter*>(w);
    if (!content) continue;
    w->setGeometry(zoom.toWidget(content->contentRect()));
    // While the window paints, the widget must not claim to cover its box, or Qt could leave out
    // what the window draws beneath it.
    w->setAttribute(Qt::WA_OpaquePaintEvent, !windowPaints && content->opaqueContent());
    // Child geometry is relative to the parent, so only the outermost level takes the offset.
    placeWidgets(*w, Zoom{zoom.factor, QPoint()}, windowPaints);
  }
}

QRect ZoomCanvas::begin(QPainter& out, const QRect& dirty, const Zoom& zoom, QSize size, qreal dpr) {
  const QRect content(QPoint(), size);
  const QRect placed = zoom.toWidget(content);
  for (const QRect& r : QRegion(dirty).subtracted(QRegion(placed))) out.fillRect(r, Qt::black);
  const QRect area = zoom.toContent(dirty).intersected(content);
  if (area.isEmpty()) return area;
  const QSize pixels = size * dpr;
  // The image is replaced only when its size or pixel ratio changes; otherwise earlier content
  // stays and just the dirty area is painted anew.
  if (image_.size() != pixels || image_.devicePixelRatio() != dpr) {
    image_ = QImage(pixels, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
  }
  return area;
}

void ZoomCanvas::finish(QPainter& out, const Zoom& zoom, const QRect& area) {
  const qreal dpr = image_.devicePixelRatio();
  // Without smoothing, so that each pixel becomes a block of factor x factor.
  out.save();
  out.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The source rectangle counts the image's device pixels, the target widget units: at ratio 2 and
  // factor 3, an area 5 wide is read as 10 and drawn as 15.
  out.drawImage(zoom.toWidget(area), image_,
                QRectF(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr));
  out.restore();
}

}  // namespace zelmora
