#pragma once
// A window's content enlarged by a whole factor and placed inside a larger window (full screen,
// maximised). The widgets keep their places times the factor, so that the mouse still reaches
// them; the window alone paints, at 1x into an image that it then draws enlarged without
// smoothing, so that every pixel becomes an exact block.
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

class QWidget;

namespace zelmora {

struct Zoom {
  int factor = 1;
  QPoint offset;  // where the content's top-left corner lies; none inside a frame

  // Anything but the window as it was: the window then paints for its widgets.
  bool active() const { return factor != 1 || !offset.isNull(); }
  // A 1x rectangle as the enlarged widget sees it.
  QRect toWidget(const QRect& r) const { return QRect(offset + r.topLeft() * factor, r.size() * factor); }
  // The 1x pixel under a widget's point, and the 1x pixels a widget's rectangle touches.
  QPoint toContent(QPoint p) const;
  QRect toContent(const QRect& r) const;
  bool operator==(const Zoom&) const = default;
};

// The zoom of the window holding `w`.
Zoom windowZoom(const QWidget& w);
// The zoom as `w` sees it: its window's, with the offset only for the window itself.
Zoom zoomOf(const QWidget& w);
// Stores the window's zoom for it and its widgets.
void storeZoom(QWidget& window, const Zoom& zoom);

// A widget whose look the window paints for it while enlarged.
class ContentPainter {
 public:
  // Its box at 1x in its container.
  virtual QRect contentRect() const = 0;
  // Paints its look at 1x, in its own coordinates; `dirty` is what needs it.
  virtual void paintContent(QPainter& painter, const QRect& dirty) = 0;
  // Whether its look covers its whole box (it then need not show what lies beneath).
  virtual bool opaqueContent() const = 0;

 protected:
  ~ContentPainter() = default;
};

// Paints the shown widgets inside `container` (and theirs) at 1x, bottom first, clipped to
// `dirty` (1x, in the container's coordinates).
void paintWidgetContents(QPainter& painter, QWidget& container, const QRect& dirty);

// Puts each widget inside `container` at its 1x box times the zoom (and the window's offset
// for the window's own), letting the window's painting show through while enlarged.
void placeWidgets(QWidget& container, const Zoom& zoom, bool windowPaints);

// The 1x content of `size`, painted by `paint` into a cached image where `dirty` (widget
// coordinates) needs it, drawn enlarged into `out`; black around the content.
class ZoomCanvas {
 public:
  template <typename Paint>
  void paint(QPainter& out, const QRect& dirty, const Zoom& zoom, QSize size, qreal dpr, Paint&& paint1x) {
    const QRect area = begin(out, dirty, zoom, size, dpr);
    if (area.isEmpty()) return;
    {
      QPainter p(&image_);
      p.setClipRect(area);
      paint1x(p, area);
    }
    finish(out, zoom, area);
  }

 private:
  // Fills the black around and readies the image; the 1x area to paint, empty for none.
  QRect begin(QPainter& out, const QRect& dirty, const Zoom& zoom, QSize size, qreal dpr);
  void finish(QPainter& out, const Zoom& zoom, const QRect& area);

  QImage image_;
};

}  // namespace zelmora
