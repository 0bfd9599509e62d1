#pragma once
// The keyboard focus drawn on a screen: a dotted frame just outside the focused control, black
// and white so that it shows on any background. The surface the control sits on paints it.
#include <QRect>

class QPainter;

namespace zelmora {

class Control;

// Where the mark of a focused control lies in the surface the control sits on.
QRect focusMarkRect(const Control& c);
// Paints the mark into `mark` where it meets `dirty`.
void paintFocusMark(QPainter& p, const QRect& mark, const QRect& dirty);

}  // namespace zelmora
