// A label's caption laid out in its box by the front ends' shared rules, measured with the
// window's fonts.
#include "front/desktop/window/label_layout.h"

#include <QFontMetricsF>
#include <optional>

#include "front/common/label_layout.h"
#include "front/desktop/window/fonts.h"

namespace zelmora {

namespace {

// The label's font at a size and width, as this front end draws it.
class QtLabelMetrics : public LabelFontMetrics {
 public:
  explicit QtLabelMetrics(const Font& font) : font_(font) {}

  void use(int pixels, int stretch) override {
    plain_.emplace(qtFont(font_, stretch, pixels));
    // A dense screen draws the glyphs from a font twice the size, hinted at its own pixels.
    QFont doubled = qtFont(font_, stretch, pixels);
    doubled.setPixelSize(2 * pixels);
    dense_.emplace(doubled);
  }
  double ascent() const override { return plain_->ascent(); }
  double descent() const override { return plain_->descent(); }
  double advance(std::string_view text) const override { return plain_->horizontalAdvance(qt(text)); }
  // The ink on a plain and on a dense screen, with the half pixel that smoothing may shade
  // beyond the outlines.
  InkBox ink(std::string_view text) const override {
    const QString line = qt(text);
    QRectF ink = plain_->tightBoundingRect(line);
    const QRectF two = dense_->tightBoundingRect(line);
    if (!two.isEmpty()) {
      const QRectF halved(two.topLeft() / 2, two.size() / 2);
      ink = ink.isEmpty() ? halved : ink.united(halved);
    }
    if (ink.isEmpty()) return {};
    return {ink.left() - 0.5, ink.top() - 0.5, ink.right() + 0.5, ink.bottom() + 0.5};
  }

 private:
  static QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }

  Font font_;
  std::optional<QFontMetricsF> plain_, dense_;
};

}  // namespace

LabelText layOutLabel(const ControlDef& d, const QString& text, QSize box) {
  QtLabelMetrics metrics(d.font);
  const LaidOutLabel laid = layOutLabelText(text.toStdString(), box.width(), box.height(), d.align, d.wordWrap,
                                            fontPixelSize(d.font.points), metrics);
  LabelText out;
  out.font = qtFont(d.font, laid.stretch, laid.pixels);
  out.stretch = laid.stretch;
  out.pixels = laid.pixels;
  out.fits = laid.fits;
  for (const LaidOutLine& line : laid.lines) {
    out.lines.push_back({QString::fromStdString(line.text), QPointF(line.x, line.baseline)});
  }
  if (!laid.ink.empty())
    out.ink = QRectF(QPointF(laid.ink.left, laid.ink.top), QPointF(laid.ink.right, laid.ink.bottom));
  return out;
}

void drawLabelText(QPainter& painter, const LabelText& layout, QPointF origin) {
  painter.setFont(layout.font);
  for (const LabelLine& line : layout.lines) {
    if (!line.text.isEmpty()) painter.drawText(origin + line.baseline, line.text);
  }
}

}  // namespace zelmora
