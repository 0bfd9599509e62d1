/* zelmora-xlostmap: a window manager that loses the first map request of each window and answers
 * the ones after it, as openbox does when it starts at the same moment as the program (it reads
 * the request while it starts and leaves it in its own queue until another event comes). It maps
 * nothing else and places nothing: a configure request is carried out as asked. Prints "ready"
 * once it has taken the screen's window management, then one line a map request ("lost WINDOW",
 * "mapped WINDOW"); runs until it is killed. Exits 1 when there is no display or another window
 * manager runs. */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>

static int refused = 0;
static int noteRefusal(Display *display, XErrorEvent *e) {
  (void)display;
  (void)e;
  refused = 1;
  return 0;
}

#define MAX_WINDOWS 256

int main(void) {
  Display *display = XOpenDisplay(NULL);
  if (display == NULL) {
    fputs("zelmora-xlostmap: cannot open the display\n", stderr);
    return 1;
  }
  XSetErrorHandler(noteRefusal);
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(display, False);
  if (refused) {
    fputs("zelmora-xlostmap: another window manager runs\n", stderr);
    return 1;
  }
  printf("ready\n");
  fflush(stdout);

  Window seen[MAX_WINDOWS];
  int nSeen = 0;
  for (;;) {
    XEvent e;
    XNextEvent(display, &e);
    if (e.type == MapRequest) {
      const Window w = e.xmaprequest.window;
      int known = 0;
      for (int i = 0; i < nSeen; ++i) known |= seen[i] == w;
      if (!known && nSeen < MAX_WINDOWS) {
        seen[nSeen++] = w;
        printf("lost 0x%lx\n", (unsigned long)w);
      } else {
        XMapWindow(display, w);
        printf("mapped 0x%lx\n", (unsigned long)w);
      }
      fflush(stdout);
    } else if (e.type == ConfigureRequest) {
      const XConfigureRequestEvent *r = &e.xconfigurerequest;
      XWindowChanges changes = {.x = r->x, .y = r->y, .width = r->width, .height = r->height,
                                .border_width = r->border_width, .sibling = r->above, .stack_mode = r->detail};
      XConfigureWindow(display, r->window, (unsigned int)r->value_mask, &changes);
    }
    XFlush(display);
  }
}
