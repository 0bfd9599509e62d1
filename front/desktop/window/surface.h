#pragma once
// What a window and its frames have in common: pictures, labels and lines have no widget of
// their own, so the surface they sit on paints them, shows their tooltips and pointers, and
// sends clicks on them to the program.
#include <QRect>
#include <QWidget>

#include "runtime/form.h"

namespace zelmora {

class WindowHost;

// A window or a frame: paints its pictures, labels and lines and sends clicks on them to the
// program.
class Surface : public QWidget {
 public:
  Surface(WindowHost& host, Form& form, const Control* frame, QWidget* parent);

  // The topmost visible picture or label under `pos` (1x, in the surface's content), or the
  // frame itself, or nullptr.
  Control* controlAt(QPoint pos) const;
  // The keyboard's focus mark on this surface, or an empty rectangle: repaints the old and the
  // new place only.
  void setFocusMark(const QRect& mark);

 protected:
  void paintLightweight(QPainter& painter, const QRect& dirty) const;
  // Paints the focus mark, if this surface has it; after everything else.
  void paintFocusMark(QPainter& painter, const QRect& dirty) const;
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  // The 1x content's point under a point of the (perhaps enlarged) widget.
  QPoint contentPoint(QPoint widgetPoint) const;

  WindowHost& host_;
  Form& form_;
  const Control* frame_;

 private:
  Control* pressed_ = nullptr;
  QRect pressedRect_;
  PictureId pointer_ = PictureId::None;  // the pointer shown now
  QRect focusMark_;
};

}  // namespace zelmora
