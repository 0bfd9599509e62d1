// A label's caption laid out in its box: the lines as wrapped, their font and the ink they
// cover.
#include "shell/qt/window/label_layout.h"

#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "shell/qt/window/fonts.h"

namespace zelmora {

namespace {

constexpr int kNarrowest = 85;  // percent of the normal width
constexpr int kStretchStep = 3;
constexpr int kSmallestPixels = 6;

// Lines one font height apart, without the font's extra leading: the boxes were made for a
// desktop that sets label lines that close.
int lineAdvance(const QFontMetricsF& m) { return std::max(1, static_cast<int>(std::lround(m.ascent() + m.descent()))); }

// Breaks a paragraph into lines at blanks, each as long as fits `width`; a word longer than the
// width stands on a line of its own. Blanks at a break belong to neither line.
void wrapParagraph(const QString& para, const QFontMetricsF& m, qreal width, QStringList& out) {
  const auto n = para.size();
  qsizetype start = 0;
  while (start < n) {
    qsizetype taken = -1;
    for (qsizetype e = start + 1; e <= n; ++e) {
      const bool wordEnd = para[e - 1] != QLatin1Char(' ') && (e == n || para[e] == QLatin1Char(' '));
      if (!wordEnd) continue;
      if (taken >= 0 && m.horizontalAdvance(para.mid(start, e - start)) > width) break;
      taken = e;
    }
    if (taken < 0) break;  // only blanks are left
    out << para.mid(start, taken - start);
    start = taken;
    while (start < n && para[start] == QLatin1Char(' ')) ++start;
  }
}

// The ink of a line on a plain and on a dense screen, relative to its baseline's start, with
// the half pixel that smoothing may shade beyond the outlines.
QRectF inkOf(const QFontMetricsF& plain, const QFontMetricsF& dense, const QString& line) {
  QRectF ink = plain.tightBoundingRect(line);
  const QRectF two = dense.tightBoundingRect(line);
  if (!two.isEmpty()) {
    const QRectF halved(two.topLeft() / 2, two.size() / 2);
    ink = ink.isEmpty() ? halved : ink.united(halved);
  }
  return ink.isEmpty() ? ink : ink.adjusted(-0.5, -0.5, 0.5, 0.5);
}

// Whole-pixel shift that brings [lo, hi] into [0, size] as far as it can go.
qreal shiftInto(qreal lo, qreal hi, qreal size) {
  if (hi > size && lo > 0) return -std::min(std::ceil(hi - size), std::floor(lo));
  if (lo < 0 && hi < size) return std::min(std::ceil(-lo), std::floor(size - hi));
  return 0;
}

LabelText layOutAt(const ControlDef& d, const QStringList& paragraphs, QSize box, bool wrap, int pixels, int stretch) {
  LabelText out;
  out.font = qtFont(d.font, stretch, pixels);
  out.stretch = stretch;
  out.pixels = pixels;
  const QFontMetricsF m(out.font);
  // A dense screen draws the glyphs from a font twice the size, hinted at its own pixels.
  QFont doubled = out.font;
  doubled.setPixelSize(2 * pixels);
  const QFontMetricsF dense(doubled);
  QStringList lines;
  for (const QString& para : paragraphs) {
    if (wrap) {
      const auto before = lines.size();
      wrapParagraph(para, m, box.width(), lines);
      if (lines.size() == before) lines << QString();
    } else {
      lines << para;
    }
  }
  const int advance = lineAdvance(m);
  const int firstBaseline = static_cast<int>(std::lround(m.ascent()));
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    const qreal width = m.horizontalAdvance(line);
    qreal x = 0;
    if (d.align == Align::Center) x = std::round((box.width() - width) / 2);
    if (d.align == Align::Right) x = std::round(box.width() - width);
    const QPointF baseline(x, firstBaseline + i * advance);
    out.lines.push_back({line, baseline});
    const QRectF ink = inkOf(m, dense, line);
    if (!ink.isEmpty())
      out.ink = out.ink.isEmpty() ? ink.translated(baseline) : out.ink.united(ink.translated(baseline));
  }
  // Room left above or beside the ink takes what sticks out on the other side.
  const QPointF shift(shiftInto(out.ink.left(), out.ink.right(), box.width()),
                      shiftInto(out.ink.top(), out.ink.bottom(), box.height()));
  for (LabelLine& line : out.lines) line.baseline += shift;
  out.ink.translate(shift);
  out.fits = out.ink.isEmpty() || QRectF(0, 0, box.width(), box.height()).contains(out.ink);
  return out;
}

}  // namespace

LabelText layOutLabel(const ControlDef& d, const QString& text, QSize box) {
  const int pixels = fontPixelSize(d.font.points);
  const QFontMetricsF normal(qtFont(d.font));
  // A box less than two lines high keeps its caption on one line.
  const bool oneLine = box.height() < 2 * lineAdvance(normal) && !text.contains(QLatin1Char('\n'));
  const bool wrap = d.wordWrap && !oneLine;
  const QStringList paragraphs = oneLine ? QStringList{text} : text.split(QLatin1Char('\n'));
  LabelText last;
  for (int px = pixels; px >= std::min(pixels, kSmallestPixels); --px) {
    for (int stretch = 100; stretch >= kNarrowest; stretch -= kStretchStep) {
      last = layOutAt(d, paragraphs, box, wrap, px, stretch);
      if (last.fits) return last;
    }
  }
  return last;
}

void drawLabelText(QPainter& painter, const LabelText& layout, QPointF origin) {
  painter.setFont(layout.font);
  for (const LabelLine& line : layout.lines) {
    if (!line.text.isEmpty()) painter.drawText(origin + line.baseline, line.text);
  }
}

}  // namespace zelmora
