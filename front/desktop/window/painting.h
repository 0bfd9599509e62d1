#pragma once
// How each kind of control looks. Shared by the windows and the offscreen tests.
#include <QColor>
#include <QPainter>
#include <QPalette>

#include "runtime/control.h"

namespace zelmora {

inline QColor rgbColour(Rgb rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

// The grey of a disabled button's caption.
inline const QColor kDisabledCaption{0x80, 0x80, 0x80};

// A button's palette from `base`: its own colours, the caption greyed while it is disabled.
QPalette buttonPalette(QPalette base, const ControlDef& d);

// A picture, label or line, at its place in the container's coordinates.
void paintLightweight(QPainter& painter, const Control& c);

// Text of a text field: left aligned, one line, from the top like an edit box. Never greyed.
void paintTextField(QPainter& painter, const Control& c, QRect box);

// A frame's own look: background, and the border carrying the caption.
void paintFrame(QPainter& painter, const Control& frame, QRect box, const QRect& dirty);

// The box of a sound object: its picture once packed, a grey box until then.
void paintSoundObject(QPainter& painter, const Control& c, QRect box);

}  // namespace zelmora
