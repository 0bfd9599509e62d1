#pragma once
// Where a label's caption goes in its box, for the desktop and the browser alike: wrapped at
// blanks, lines one font height apart, aligned, and never clipped (set narrower, then smaller,
// until the ink lies inside the box). The front end measures the font; the rules are here.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/control_def.h"

namespace zelmora {

// A box in pixels relative to the label's top left corner (or to a baseline's start).
struct InkBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
  InkBox moved(double dx, double dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  // The smallest box around both; an empty box adds nothing.
  InkBox unitedWith(const InkBox& other) const;
};

// A font's measures at one size and width, as the front end's toolkit draws it.
class LabelFontMetrics {
 public:
  virtual ~LabelFontMetrics() = default;
  // The size in pixels and the width in percent of normal that the calls below measure.
  virtual void use(int pixels, int stretch) = 0;
  virtual double ascent() const = 0;
  virtual double descent() const = 0;
  virtual double advance(std::string_view text) const = 0;
  // What the glyphs cover relative to the start of the baseline, with whatever smoothing may
  // shade beyond the outlines; empty for blanks.
  virtual InkBox ink(std::string_view text) const = 0;
};

struct LaidOutLine {
  std::string text;
  double x = 0, baseline = 0;  // start of the baseline in the box
};

struct LaidOutLabel {
  int pixels = 0;     // the font's height in pixels
  int stretch = 100;  // percent of the font's normal width
  std::vector<LaidOutLine> lines;
  InkBox ink;         // empty for no text
  bool fits = false;  // the ink lies wholly inside the box
};

// Lays `text` (UTF-8) out in a box of width x height pixels. Lines break at blanks to the box's
// width when `wordWrap` (a word longer than the width stands on a line of its own) and at line
// feeds; a box less than two lines high keeps its caption on one line. A caption whose ink would
// leave the box is condensed in steps down to 85 %, and if that is not enough, set a pixel
// smaller at a time (not below 6 pixels), until it lies wholly inside; the last try is returned
// when none fits.
LaidOutLabel layOutLabelText(std::string_view text, int width, int height, Align align, bool wordWrap, int pixels,
                             LabelFontMetrics& metrics);

// The lines of a paragraph broken at blanks, each as long as fits `width`.
std::vector<std::string> wrapAtBlanks(std::string_view paragraph, double width, const LabelFontMetrics& metrics);

}  // namespace zelmora
