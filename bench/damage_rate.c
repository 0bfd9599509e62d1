/* zelmora-damage-rate: the pixels drawn into one window per second, as the X server's damage
 * reports see them, over a given number of seconds. Every drawing request is reported on its own
 * (raw rectangles), so a pixel drawn twice counts twice: what was sent, not what changed. The
 * server reports a request's box cut to the extent of its clip: one copy through several clip
 * rectangles (Qt's flush of a frame) counts as their bounding box. A frame is a burst of drawing:
 * reports that come within a millisecond of the one before.
 *   zelmora-damage-rate WINDOW SECONDS
 * Prints "pixels_per_s P frames_per_s F area A" on one line. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: zelmora-damage-rate WINDOW SECONDS\n", stderr);
    return 2;
  }
  const Window window = (Window)strtoul(argv[1], NULL, 0);
  const double seconds = atof(argv[2]);
  if (window == 0 || seconds <= 0) {
    fputs("damage-rate: a window id and a positive number of seconds, please\n", stderr);
    return 2;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fputs("damage-rate: no display\n", stderr);
    return 2;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
    fputs("damage-rate: the X server has no DAMAGE extension\n", stderr);
    return 2;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(dpy, window, &attributes)) {
    fputs("damage-rate: no such window\n", stderr);
    return 2;
  }
  XDamageCreate(dpy, window, XDamageReportRawRectangles);
  XSync(dpy, False);

  double pixels = 0;
  long frames = 0;
  Time lastReport = 0;
  int seen = 0;
  const double end = nowMs() + seconds * 1000;
  for (double now = nowMs(); now < end; now = nowMs()) {
    if (!XPending(dpy)) {
      struct pollfd p = {.fd = ConnectionNumber(dpy), .events = POLLIN};
      poll(&p, 1, (int)(end - now) + 1);
      continue;
    }
    XEvent e;
    XNextEvent(dpy, &e);
    if (e.type != damageEvent + XDamageNotify) continue;
    const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
    pixels += (double)d->area.width * d->area.height;
    if (!seen || d->timestamp - lastReport > 1) ++frames;
    seen = 1;
    lastReport = d->timestamp;
  }
  printf("pixels_per_s %.0f frames_per_s %.1f area %d\n", pixels / seconds, (double)frames / seconds,
         attributes.width * attributes.height);
  XCloseDisplay(dpy);
  return 0;
}
