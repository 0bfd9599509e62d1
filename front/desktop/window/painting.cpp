// Painting each kind of control as the screens show it, for the windows and the tests alike.
#include "front/desktop/window/painting.h"

#include <algorithm>
#include <unordered_map>

#include "front/desktop/window/fonts.h"
#include "front/desktop/window/geometry.h"
#include "front/desktop/window/label_layout.h"
#include "front/desktop/window/pictures.h"

namespace zelmora {

namespace {

// The background is filled before the empty-caption return, so a label without text still covers
// what lies under it.
void paintLabel(QPainter& p, const Control& c) {
  const ControlDef& d = c.def();
  const QRect box = controlRect(c);
  if (d.back != kTransparent) p.fillRect(box, rgbColour(static_cast<Rgb>(d.back)));
  if (c.caption().empty()) return;
  const QString text = QString::fromUtf8(c.caption());
  // Laid out again only when the caption or the box changes.
  struct Cached {
    QString text;
    QSize size;
    LabelText layout;
  };
  // Shared by all labels and kept for the program's life, one entry per definition address. Only
  // caption and box size are compared, so the font, alignment and wrapping of a definition must
  // not change once it has been painted.
  static std::unordered_map<const ControlDef*, Cached> cache;
  auto it = cache.find(&d);
  if (it == cache.end() || it->second.text != text || it->second.size != box.size()) {
    it = cache.insert_or_assign(&d, Cached{text, box.size(), layOutLabel(d, text, box.size())}).first;
  }
  p.save();
  // The layout keeps the ink inside the box; the clip only guards the neighbours.
  p.setClipRect(box, Qt::IntersectClip);
  p.setPen(rgbColour(d.fore));
  // The lines are stored relative to the box, so a label that only moves is drawn from its cached
  // layout at the new corner.
  drawLabelText(p, it->second.layout, box.topLeft());
  p.restore();
}

void paintLine(QPainter& p, const Control& c) {
  const ControlDef& d = c.def();
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // A stored width of 0 is drawn one pixel wide; given to QPen unchanged, it would mean a cosmetic
  // pen that ignores the painter's scale. paintedArea uses the same lower limit, so the two must
  // change together.
  p.setPen(QPen(rgbColour(d.fore), std::max(1, d.lineWidth), Qt::SolidLine, Qt::FlatCap));
  p.drawLine(twipsToPixels(d.x1), twipsToPixels(d.y1), twipsToPixels(d.x2), twipsToPixels(d.y2));
  p.restore();
}

}  // namespace

void paintLightweight(QPainter& painter, const Control& c) {
  switch (c.kind()) {
    case ControlKind::Picture: drawPicture(painter, c.def().picture, controlRect(c), c.def().stretch); break;
    case ControlKind::Label: paintLabel(painter, c); break;
    case ControlKind::Line: paintLine(painter, c); break;
    // Other kinds draw nothing here.
    default: break;
  }
}

QPalette buttonPalette(QPalette pal, const ControlDef& d) {
  // Set for all colour groups at once; a transparent button keeps the colour it was handed.
  if (d.back != kTransparent) pal.setColor(QPalette::Button, rgbColour(static_cast<Rgb>(d.back)));
  pal.setColor(QPalette::Active, QPalette::ButtonText, rgbColour(d.fore));
  pal.setColor(QPalette::Inactive, QPalette::ButtonText, rgbColour(d.fore));
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledCaption);
  return pal;
}

void paintTextField(QPainter& p, const Control& c, QRect box) {
  const ControlDef& d = c.def();
  // A transparent field is painted white.
  p.fillRect(box, d.back == kTransparent ? QColor(Qt::white) : rgbColour(static_cast<Rgb>(d.back)));
  if (c.text().empty()) return;
  p.setFont(qtFont(d.font));
  p.setPen(rgbColour(d.fore));
  p.drawText(box.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromUtf8(c.text()));
}

// Only the background fill is limited to the dirty part; border and caption are issued whole,
// leaving any clipping to the painter. Without a border the caption is not drawn either.
void paintFrame(QPainter& p, const Control& frame, QRect box, const QRect& dirty) {
  const ControlDef& d = frame.def();
  if (d.back != kTransparent) p.fillRect(dirty, rgbColour(static_cast<Rgb>(d.back)));
  if (!d.border || box.width() < 2 || box.height() < 2) return;

  const QFont& font = qtFont(d.font);
  const QFontMetrics metrics(font);
  const QString caption = QString::fromUtf8(frame.caption());
  // The top edge runs through the middle of the caption: with a box top of 0 and a font 16 pixels
  // high, it lies at 8.
  const int lineY = box.top() + metrics.height() / 2;
  const int right = box.right();
  const int bottom = box.bottom();

  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(rgbColour(d.fore), 1));
  // The caption sits in a gap of the top edge, a little in from the left.
  const int gapLeft = box.left() + 6;
  int gapRight = gapLeft;
  if (!caption.isEmpty()) {
    const QSize textSize = metrics.size(Qt::TextShowMnemonic, caption);
    // Two pixels stay free on either side of the text. With the box at 0 and a caption 40 wide,
    // the gap runs from 6 to 50 and the text starts at 8. In a narrow box the gap ends at the
    // right edge.
    gapRight = std::min(right, gapLeft + textSize.width() + 4);
  }
  // Without a caption, or in a box too narrow for the gap to open, the top edge is one unbroken
  // line.
  if (gapRight > gapLeft) {
    p.drawLine(box.left(), lineY, gapLeft, lineY);
    p.drawLine(gapRight, lineY, right, lineY);
  } else {
    p.drawLine(box.left(), lineY, right, lineY);
  }
  p.drawLine(box.left(), lineY, box.left(), bottom);
  p.drawLine(right, lineY, right, bottom);
  p.drawLine(box.left(), bottom, right, bottom);
  if (!caption.isEmpty()) {
    p.setFont(font);
    p.drawText(QRect(gapLeft + 2, box.top(), gapRight - gapLeft - 2, metrics.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic, caption);
  }
  p.restore();
}

void paintSoundObject(QPainter& p, const Control& c, QRect box) {
  if (box.isEmpty()) return;
  // A small grey box showing the sound object's picture.
  p.fillRect(box, QColor(0xC0, 0xC0, 0xC0));
  // Always stretched to the box, whereas paintLightweight follows the stored setting.
  drawPicture(p, c.def().picture, box, true);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
  p.setBrush(Qt::NoBrush);
  // A one-pixel outline covers one pixel more than its rectangle each way, so the rectangle is
  // shrunk to keep the right and bottom edges inside the box.
  p.drawRect(box.adjusted(0, 0, -1, -1));
  p.restore();
}

}  // namespace zelmora
