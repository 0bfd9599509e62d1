#include "shell/qt/geometry.h"

#include <algorithm>
#include <cctype>

namespace zelmora {

QRect paintedArea(const Control& c) {
  if (c.kind() != ControlKind::Line) return controlRect(c);
  const ControlDef& d = c.def();
  const QPoint a(twipsToPixels(d.x1), twipsToPixels(d.y1));
  const QPoint b(twipsToPixels(d.x2), twipsToPixels(d.y2));
  const int pen = std::max(1, d.lineWidth);
  return QRect(a, b).normalized().adjusted(-pen, -pen, pen + 1, pen + 1);
}

Qt::WindowFlags windowFlagsFor(const WindowDef& w) {
  Qt::WindowFlags flags = w.inTaskbar ? Qt::Window : Qt::Tool;
  switch (w.border) {
    case BorderStyle::None:
      flags |= Qt::FramelessWindowHint;
      break;
    case BorderStyle::FixedDialog:
      // Title bar only: no close box, no system menu, no minimise or maximise.
      flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
      break;
    case BorderStyle::Sizable:
      flags |= Qt::WindowTitleHint;
      if (w.closeBox) flags |= Qt::WindowCloseButtonHint;
      if (w.minButton) flags |= Qt::WindowMinimizeButtonHint;
      if (w.maxButton) flags |= Qt::WindowMaximizeButtonHint;
      // Without this Qt adds the buttons the stored window does not have.
      flags |= Qt::CustomizeWindowHint;
      break;
  }
  return flags;
}

char accessKey(const char* caption) {
  if (!caption) return 0;
  for (const char* p = caption; *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {  // "&&" is a literal ampersand
      ++p;
      continue;
    }
    if (p[1] == '\0') return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

}  // namespace zelmora
