#pragma once
// A screen's sound object as a widget: its box where the screen shows it, swallowing clicks.
#include <QWidget>

#include "runtime/control.h"
#include "front/desktop/window/zoom.h"

namespace zelmora {

class SoundWidget final : public QWidget, public ContentPainter {
 public:
  SoundWidget(Control& c, QWidget* parent);

  QRect contentRect() const override;
  void paintContent(QPainter& painter, const QRect& dirty) override;
  bool opaqueContent() const override { return false; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  // Takes the mouse so that nothing underneath gets the click, and does nothing with it.
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  Control& control_;
};

}  // namespace zelmora
