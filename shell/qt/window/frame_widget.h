#pragma once
// A screen's frame: a surface of its own inside the window, its background painted under the
// pictures, labels and lines it holds.
#include "shell/qt/window/surface.h"

namespace zelmora {

class FrameWidget final : public Surface {
 public:
  FrameWidget(WindowHost& host, Form& form, const Control& frame, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace zelmora
