#pragma once
// Where a label's caption goes in its box: the lines, the font they are drawn in, and the ink they
// cover. Painting draws exactly what this lays out, so a test of the layout is a test of the look.
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

#include "runtime/control_def.h"

namespace zelmora {

struct LabelLine {
  QString text;
  QPointF baseline;  // start of the baseline, relative to the box's top left corner
};

struct LabelText {
  QFont font;
  int stretch = 100;  // percent of the font's normal width
  int pixels = 0;     // the font's height in pixels
  std::vector<LabelLine> lines;
  QRectF ink;         // what the glyphs cover, relative to the box; empty for no text
  bool fits = false;  // the ink lies wholly inside the box
};

// Lays `text` out in a box of `box` pixels the way label `d` shows it: wrapped at blanks to the
// box's width (explicit line breaks kept), lines one font height apart, aligned as stored. A
// caption whose ink would leave the box is condensed (down to 85 %), and if that is not enough,
// drawn a pixel smaller at a time, until it lies wholly inside.
LabelText layOutLabel(const ControlDef& d, const QString& text, QSize box);

// Draws the laid-out lines with the box's top left corner at `origin`, unclipped.
void drawLabelText(QPainter& painter, const LabelText& layout, QPointF origin);

}  // namespace zelmora
