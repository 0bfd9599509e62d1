#pragma once
// Fonts of the stored screens, as Qt fonts. The screens give sizes in points at 96 dpi.
#include <QFont>

#include "shell/control_def.h"

namespace zelmora {

// Pixel height of a font of `points` on the 96-dpi screens the layouts were made for.
int fontPixelSize(double points);

// The Qt font for a stored font; made once per distinct font and kept.
const QFont& qtFont(const Font& font);

}  // namespace zelmora
