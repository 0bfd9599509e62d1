#pragma once
// Fonts of the stored screens, as Qt fonts. The screens give sizes in points at 96 dpi.
#include <QFont>

#include "runtime/control_def.h"

namespace zelmora {

// Pixel height of a font of `points` on the 96-dpi screens the layouts were made for.
int fontPixelSize(double points);

// The Qt font for a stored font, condensed to `stretch` per cent of its width and, where a
// caption needs it, made `pixels` high instead of its own height; made once per
// distinct font and kept for the program's life. A kept font keeps its glyph engine in use:
// painting never loads an engine twice, and Qt's font cache, which starts a clean-up timer
// whenever it grows past its limit, has nothing new to clean once every screen was drawn.
const QFont& qtFont(const Font& font, int stretch = 100, int pixels = 0);

}  // namespace zelmora
