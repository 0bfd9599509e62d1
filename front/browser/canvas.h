#pragma once
// Drawing on the page's canvas, in desktop pixels (the page shows them as the window fit says:
// enlarged by a whole factor as exact blocks, or shrunk by a fraction). The few calls C++ cannot
// make itself go to the page's script.
#include <cstdint>
#include <string>

#include "assets/picture_id.h"
#include "front/common/window_fit.h"
#include "runtime/control_def.h"

namespace zelmora::canvas {

// A new frame of the desktop of width x height pixels, shown as `fit` says; a message box opened
// meanwhile is centred on the viewport's device point boxX, boxY. end() puts it on the page.
void begin(int width, int height, const WindowFit& fit, double boxX, double boxY);
void end();
void fillRect(int x, int y, int w, int h, Rgb colour);
// Black over what is drawn, at `opacity` out of 255: what lies beneath stays to be seen.
void shade(int x, int y, int w, int h, int opacity);
// The keyboard's focus mark: a one-pixel frame of white dots on black along the box's edge.
void focusFrame(int x, int y, int w, int h);
void line(int x1, int y1, int x2, int y2, int width, Rgb colour);
// A sheet of paper of width x height pixels, white: what follows draws on it instead of the
// desktop until printSheet() hands it to the browser's print and waits until that is done.
void beginSheet(int width, int height);
void printSheet();
// Clipping for what follows, until restore().
void clip(int x, int y, int w, int h);
void restore();
// A picture at its size clipped to the box, or stretched to the box; decoded when first drawn.
void picture(PictureId id, int x, int y, int w, int h, bool stretch);
// The mouse pointer over the desktop: a pointer picture, or the browser's own for None.
void pointer(PictureId id);
// Text in the box: wrapped at blanks to its width when `wrap`, aligned; the font by its points.
void text(const std::string& text, int x, int y, int w, int h, const Font& font, Rgb colour, Align align, bool wrap);
// A line of text's width, and the font's line height (ascent and descent), in whole pixels.
int textWidth(const std::string& text, const Font& font);
int lineHeight(const Font& font);

}  // namespace zelmora::canvas
