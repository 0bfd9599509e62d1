/* zelmora-xcursor: prints the mouse pointer the X server shows now, as
 * "WIDTHxHEIGHT+HOTX+HOTY CHECKSUM" (the checksum over its pixels), so that a test can tell the
 * busy pointer from the normal one. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fputs("zelmora-xcursor: cannot open the display\n", stderr);
    return 1;
  }
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(display, &event_base, &error_base)) {
    fputs("zelmora-xcursor: the X server has no XFIXES\n", stderr);
    return 1;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == NULL) {
    fputs("zelmora-xcursor: no pointer image\n", stderr);
    return 1;
  }
  unsigned long sum = 0;
  for (int i = 0; i < image->width * image->height; ++i) {
    sum = sum * 31 + (image->pixels[i] & 0xffffffffUL);
  }
  printf("%dx%d+%d+%d %lx\n", image->width, image->height, image->xhot, image->yhot, sum);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
