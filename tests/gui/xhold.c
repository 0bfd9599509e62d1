/* zelmora-xhold PID WIDTH HEIGHT SECONDS: stops the process PID (SIGSTOP) as soon as a top-level
 * window WIDTH pixels wide, mapped after this tool started, has been resized to HEIGHT pixels and
 * then painted (the first damage the X server reports after that resize). Prints the window's id
 * and exits 0 with the process stopped; exits 1 when the window went away first or SECONDS passed
 * (the process then runs on), 2 on wrong arguments or a missing X extension.
 * For a picture a program shows only for a moment before it goes on (the closing credits' last
 * picture stands a tenth of a second before the program ends): held, it can be shot at leisure. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>
#include <time.h>

static long long now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

int main(int argc, char **argv) {
  if (argc != 5) {
    fputs("usage: zelmora-xhold PID WIDTH HEIGHT SECONDS\n", stderr);
    return 2;
  }
  const pid_t pid = (pid_t)atol(argv[1]);
  const int width = atoi(argv[2]);
  const int height = atoi(argv[3]);
  const long long end = now_ms() + atoll(argv[4]) * 1000;
  if (pid <= 0 || width <= 0 || height <= 0) return 2;

  Display *dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fputs("zelmora-xhold: no X display\n", stderr);
    return 2;
  }
  int damage_event, damage_error;
  if (!XDamageQueryExtension(dpy, &damage_event, &damage_error)) {
    fputs("zelmora-xhold: the X server has no DAMAGE extension\n", stderr);
    return 2;
  }
  const Window root = DefaultRootWindow(dpy);
  /* Maps, resizes and destructions of the top-level windows. */
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);

  Window watched = None;
  int resized = 0;
  for (;;) {
    while (!XPending(dpy)) {
      const long long left = end - now_ms();
      if (left <= 0) {
        fputs("zelmora-xhold: time is up\n", stderr);
        return 1;
      }
      struct pollfd p = {.fd = ConnectionNumber(dpy), .events = POLLIN};
      poll(&p, 1, (int)(left < 1000 ? left : 1000));
    }
    XEvent e;
    XNextEvent(dpy, &e);
    if (e.type == MapNotify && watched == None) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy, e.xmap.window, &a) && a.width == width) {
        watched = e.xmap.window;
        XDamageCreate(dpy, watched, XDamageReportRawRectangles);
        /* Already at the height before this tool could see it painted: not this one. */
        if (a.height == height) {
          fputs("zelmora-xhold: the window was at that height when it appeared\n", stderr);
          return 1;
        }
      }
    } else if (e.type == ConfigureNotify && e.xconfigure.window == watched) {
      resized = e.xconfigure.height == height;
    } else if ((e.type == UnmapNotify && e.xunmap.window == watched) ||
               (e.type == DestroyNotify && e.xdestroywindow.window == watched)) {
      fputs("zelmora-xhold: the window went away before it was painted at that height\n", stderr);
      return 1;
    } else if (e.type == damage_event + XDamageNotify && resized &&
               ((XDamageNotifyEvent *)&e)->drawable == watched) {
      if (kill(pid, SIGSTOP) != 0) {
        perror("zelmora-xhold: kill");
        return 1;
      }
      printf("%lu\n", (unsigned long)watched);
      return 0;
    }
  }
}
