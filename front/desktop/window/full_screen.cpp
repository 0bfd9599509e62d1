// Full screen on and off, as the window does it.
#include "front/desktop/window/full_screen.h"

#include "front/desktop/window/form_window.h"

namespace zelmora {

bool toggleFullScreen(FormWindow* window) {
  if (!window) return false;
  window->setFullScreen(!window->fullScreen());
  return true;
}

}  // namespace zelmora
