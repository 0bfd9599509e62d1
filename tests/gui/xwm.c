/* zelmora-xwm (minimise WINDOW | restore WINDOW | unfocus | keep-away WINDOW MS): what a window
 * manager does when the player minimises a window (it unmaps it and marks it iconic in WM_STATE),
 * brings it back, or moves the keyboard to something else; and a desktop too busy to hand the
 * keyboard back: for MS milliseconds after the window first asks for it no window has it, and
 * each time the window takes it back it goes to no window again at once (printing how often). Xvfb runs no window manager, so tests
 * need this. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

/* ICCCM: WM_STATE is two words of type WM_STATE, the state and the icon window. */
static void setWmState(Display* display, Window window, long state) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  long data[2] = {state, None};
  XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace, (unsigned char*)data, 2);
}

static long long nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

/* The keyboard off the window for `ms` from the moment the window first asks for it back (at
 * most 10 s are waited for that): told of every focus change on it, it undoes each. "away" is
 * printed once the keyboard is off the window, the count of take-backs at the end. */
static int keepAway(Display* display, Window window, long ms) {
  XSelectInput(display, window, FocusChangeMask);
  XSetInputFocus(display, None, RevertToNone, CurrentTime);
  XSync(display, False);
  printf("away\n");
  fflush(stdout);
  long long end = nowMs() + 10000;
  int takenBack = 0;
  for (long long left; (left = end - nowMs()) > 0;) {
    while (XPending(display) > 0) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == FocusIn) {
        XSetInputFocus(display, None, RevertToNone, CurrentTime);
        XSync(display, False);
        if (takenBack++ == 0) end = nowMs() + ms;
      }
    }
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    struct timeval wait = {(time_t)(left / 1000), (suseconds_t)(left % 1000) * 1000};
    select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &wait);
  }
  printf("%d\n", takenBack);
  return 0;
}

int main(int argc, char** argv) {
  const int withWindow = argc == 3 && (strcmp(argv[1], "minimise") == 0 || strcmp(argv[1], "restore") == 0);
  const int away = argc == 4 && strcmp(argv[1], "keep-away") == 0;
  if (!withWindow && !away && !(argc == 2 && strcmp(argv[1], "unfocus") == 0)) {
    fputs("usage: zelmora-xwm (minimise WINDOW | restore WINDOW | unfocus | keep-away WINDOW MS)\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fputs("zelmora-xwm: cannot open the display\n", stderr);
    return 1;
  }
  if (away) {
    const int result = keepAway(display, (Window)strtoul(argv[2], NULL, 0), strtol(argv[3], NULL, 10));
    XCloseDisplay(display);
    return result;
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
