/* zelmora-xwm (minimise WINDOW | restore WINDOW | unfocus): what a window manager does when the
 * player minimises a window (it unmaps it and marks it iconic in WM_STATE), brings it back, or
 * moves the keyboard to something else. Xvfb runs no window manager, so tests need this. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* ICCCM: WM_STATE is two words of type WM_STATE, the state and the icon window. */
static void setWmState(Display* display, Window window, long state) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  long data[2] = {state, None};
  XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace, (unsigned char*)data, 2);
}

int main(int argc, char** argv) {
  const int withWindow = argc == 3 && (strcmp(argv[1], "minimise") == 0 || strcmp(argv[1], "restore") == 0);
  if (!withWindow && !(argc == 2 && strcmp(argv[1], "unfocus") == 0)) {
    fputs("usage: zelmora-xwm (minimise WINDOW | restore WINDOW | unfocus)\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fputs("zelmora-xwm: cannot open the display\n", stderr);
    return 1;
  }
  if (!withWindow) {
    /* The keyboard goes to no window of the program. */
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
  } else {
    Window window = (Window)strtoul(argv[2], NULL, 0);
    if (strcmp(argv[1], "minimise") == 0) {
      setWmState(display, window, IconicState);
      XUnmapWindow(display, window);
    } else {
      setWmState(display, window, NormalState);
      XMapRaised(display, window);
    }
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
