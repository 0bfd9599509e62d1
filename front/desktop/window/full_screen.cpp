// Full screen on and off, as the window does it.
#include "shell/qt/window/full_screen.h"

#include "shell/qt/window/form_window.h"

namespace zelmora {

bool toggleFullScreen(FormWindow* window) {
  if (!window) return false;
  window->setFullScreen(!window->fullScreen());
  return true;
}

}  // namespace zelmora
