#pragma once
// Twips of the stored screens to the pixels of the windows (15 twips per logical pixel).
#include <QRect>

#include "shell/control.h"
#include "shell/control_def.h"

namespace zelmora {

inline constexpr int kTwipsPerPixel = 15;

// Rounds half away from zero, so negative places (objects above the window) stay symmetric.
constexpr int twipsToPixels(int twips) {
  return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                    : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

// The control's box in pixels, relative to its container (the window or its frame).
inline QRect controlRect(const Control& c) {
  return QRect(twipsToPixels(c.left()), twipsToPixels(c.top()), twipsToPixels(c.width()),
               twipsToPixels(c.height()));
}

// What painting the control may touch: the box, or for a line its ends plus the pen.
QRect paintedArea(const Control& c);

// Windows flags for a stored window.
Qt::WindowFlags windowFlagsFor(const WindowDef& w);

// The access key of a caption ("&Weiter" -> 'W'), upper case; 0 if it has none.
char accessKey(const char* caption);

}  // namespace zelmora
