/* zelmora-first-paint: starts a program and prints the milliseconds from its exec to the first
 * drawing into a top-level window of the given size, as the X server's damage reports see it,
 * then ends the program.
 *   zelmora-first-paint WIDTHxHEIGHT PROGRAM [ARGS...]
 * Windows are watched from their creation, so no drawing escapes; Qt creates its windows
 * without a background, so mapping alone draws nothing. */
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc < 3 || sscanf(argv[1], "%dx%d", &width, &height) != 2) {
    fputs("usage: zelmora-first-paint WIDTHxHEIGHT PROGRAM [ARGS...]\n", stderr);
    return 2;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fputs("first-paint: no display\n", stderr);
    return 2;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
    fputs("first-paint: the X server has no DAMAGE extension\n", stderr);
    return 2;
  }
  Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);

  const double start = nowMs();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int result = 1;
  const double limit = start + 30000;
  while (nowMs() < limit) {
    if (!XPending(dpy)) {
      struct pollfd p = {.fd = ConnectionNumber(dpy), .events = POLLIN};
      poll(&p, 1, 100);
      continue;
    }
    XEvent e;
    XNextEvent(dpy, &e);
    if (e.type == CreateNotify) {
      XDamageCreate(dpy, e.xcreatewindow.window, XDamageReportNonEmpty);
      XSync(dpy, False);
    } else if (e.type == damageEvent + XDamageNotify) {
      XDamageNotifyEvent* d = (XDamageNotifyEvent*)&e;
      if (d->geometry.width == width && d->geometry.height == height) {
        printf("%.1f\n", nowMs() - start);
        result = 0;
        break;
      }
    }
  }
  if (result != 0) fputs("first-paint: no drawing seen within 30 s\n", stderr);
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
  XCloseDisplay(dpy);
  return result;
}
