// Laying a caption out in its box: wrapping, the size and width search, and the shift that
// brings ink sticking out on one side into room left on the other.
#include "front/common/label_layout.h"

#include <algorithm>
#include <cmath>

namespace zelmora {

namespace {

constexpr int kNarrowest = 85;  // percent of the normal width
constexpr int kStretchStep = 3;
constexpr int kSmallestPixels = 6;

// Lines one font height apart, without the font's extra leading: the boxes were made for a
// desktop that sets label lines that close.
int lineAdvance(const LabelFontMetrics& m) {
  return std::max(1, static_cast<int>(std::lround(m.ascent() + m.descent())));
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// Whole-pixel shift that brings [lo, hi] into [0, size] as far as it can go.
double shiftInto(double lo, double hi, double size) {
  if (hi > size && lo > 0) return -std::min(std::ceil(hi - size), std::floor(lo));
  if (lo < 0 && hi < size) return std::min(std::ceil(-lo), std::floor(size - hi));
  return 0;
}

LaidOutLabel layOutAt(const std::vector<std::string_view>& paragraphs, int width, int height, Align align, bool wrap,
                      int pixels, int stretch, LabelFontMetrics& m) {
  LaidOutLabel out;
  out.pixels = pixels;
  out.stretch = stretch;
  m.use(pixels, stretch);
  std::vector<std::string> lines;
  for (const std::string_view para : paragraphs) {
    if (!wrap) {
      lines.emplace_back(para);
      continue;
    }
    std::vector<std::string> wrapped = wrapAtBlanks(para, width, m);
    if (wrapped.empty()) wrapped.emplace_back();
    for (std::string& line : wrapped) lines.push_back(std::move(line));
  }
  const int advance = lineAdvance(m);
  const auto firstBaseline = static_cast<double>(std::lround(m.ascent()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const double lineWidth = m.advance(lines[i]);
    double x = 0;
    if (align == Align::Center) x = std::round((width - lineWidth) / 2);
    if (align == Align::Right) x = std::round(width - lineWidth);
    const double baseline = firstBaseline + static_cast<double>(i) * advance;
    out.ink = out.ink.unitedWith(m.ink(lines[i]).moved(x, baseline));
    out.lines.push_back({std::move(lines[i]), x, baseline});
  }
  // Room left above or beside the ink takes what sticks out on the other side.
  const double dx = shiftInto(out.ink.left, out.ink.right, width);
  const double dy = shiftInto(out.ink.top, out.ink.bottom, height);
  for (LaidOutLine& line : out.lines) line.x += dx, line.baseline += dy;
  if (!out.ink.empty()) out.ink = out.ink.moved(dx, dy);
  out.fits =
      out.ink.empty() || (out.ink.left >= 0 && out.ink.top >= 0 && out.ink.right <= width && out.ink.bottom <= height);
  return out;
}

}  // namespace

InkBox InkBox::unitedWith(const InkBox& other) const {
  if (other.empty()) return *this;
  if (empty()) return other;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

std::vector<std::string> wrapAtBlanks(std::string_view para, double width, const LabelFontMetrics& m) {
  // Blanks at a break belong to neither line.
  std::vector<std::string> out;
  const std::size_t n = para.size();
  std::size_t start = 0;
  while (start < n) {
    std::size_t taken = 0;
    for (std::size_t e = start + 1; e <= n; ++e) {
      const bool wordEnd = para[e - 1] != ' ' && (e == n || para[e] == ' ');
      if (!wordEnd) continue;
      if (taken != 0 && m.advance(para.substr(start, e - start)) > width) break;
      taken = e;
    }
    if (taken == 0) break;  // only blanks are left
    out.emplace_back(para.substr(start, taken - start));
    start = taken;
    while (start < n && para[start] == ' ') ++start;
  }
  return out;
}

LaidOutLabel layOutLabelText(std::string_view text, int width, int height, Align align, bool wordWrap, int pixels,
                             LabelFontMetrics& m) {
  m.use(pixels, 100);
  const bool oneLine = height < 2 * lineAdvance(m) && text.find('\n') == std::string_view::npos;
  const bool wrap = wordWrap && !oneLine;
  const std::vector<std::string_view> paragraphs = oneLine ? std::vector<std::string_view>{text} : splitAt(text, '\n');
  LaidOutLabel last;
  for (int px = pixels; px >= std::min(pixels, kSmallestPixels); --px) {
    for (int stretch = 100; stretch >= kNarrowest; stretch -= kStretchStep) {
      last = layOutAt(paragraphs, width, height, align, wrap, px, stretch, m);
      if (last.fits) return last;
    }
  }
  return last;
}

}  // namespace zelmora
