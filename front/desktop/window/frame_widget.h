#pragma once
// A screen's frame: a surface of its own inside the window, its background painted under the
// pictures, labels and lines it holds.
#include "front/desktop/window/surface.h"
#include "front/desktop/window/zoom.h"

namespace zelmora {

class FrameWidget final : public Surface, public ContentPainter {
 public:
  FrameWidget(WindowHost& host, Form& form, const Control& frame, QWidget* parent);

  QRect contentRect() const override;
  void paintContent(QPainter& painter, const QRect& dirty) override;
  bool opaqueContent() const override { return frame_->def().back != kTransparent; }

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace zelmora
