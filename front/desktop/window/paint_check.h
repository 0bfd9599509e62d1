#pragma once
// For the tests of painting by region: what a window last sent to the window system, against the
// same window painted whole. Never used in play.
#include <QImage>
#include <QRect>

class QWidget;

namespace zelmora {

// The window's pixels as last flushed (read back through its screen), at its own size.
QImage shownPixels(QWidget& window);
// The window and its widgets painted whole into a fresh image of the window's size.
QImage wholeRendering(QWidget& window);
// The smallest rectangle holding every pixel that differs between `a` and `b` (compared without
// alpha), empty when none does; the whole of the larger one when their sizes differ.
QRect differingRect(const QImage& a, const QImage& b);

}  // namespace zelmora
