/* Counts the key and pointer events the X server takes from its devices, real or sent through
 * its test extension, whichever client sent them: for tests that must send no pointer event at
 * all. Prints "ready" once it records, runs until SIGTERM or SIGINT, then prints
 * "keys N pointer M" (pointer: button presses and releases and motions).
 *   zelmora-xevents */
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/select.h>

static volatile sig_atomic_t stop_asked = 0;
static long keys = 0, pointer = 0;
static int ended = 0; /* the server has sent the last of the recording */

static void on_signal(int sig) {
  (void)sig;
  stop_asked = 1;
}

static void on_data(XPointer closure, XRecordInterceptData* d) {
  (void)closure;
  if (d->category == XRecordFromServer && d->data_len > 0) {
    const int type = d->data[0] & 0x7f;
    if (type == KeyPress || type == KeyRelease) ++keys;
    if (type == ButtonPress || type == ButtonRelease || type == MotionNotify) ++pointer;
  }
  if (d->category == XRecordEndOfData) ended = 1;
  XRecordFreeData(d);
}

int main(void) {
  /* One connection to control the recording, one that receives what it records. */
  Display* control = XOpenDisplay(NULL);
  Display* data = XOpenDisplay(NULL);
  if (!control || !data) {
    fprintf(stderr, "zelmora-xevents: no X server\n");
    return 1;
  }
  int major = 0, minor = 0;
  if (!XRecordQueryVersion(control, &major, &minor)) {
    fprintf(stderr, "zelmora-xevents: the X server has no RECORD extension\n");
    return 1;
  }
  XRecordRange* range = XRecordAllocRange();
  range->device_events.first = KeyPress;
  range->device_events.last = MotionNotify;
  XRecordClientSpec clients = XRecordAllClients;
  XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
  XSync(control, False);
  if (!context || !XRecordEnableContextAsync(data, context, on_data, NULL)) {
    fprintf(stderr, "zelmora-xevents: cannot record\n");
    return 1;
  }
  XFlush(data);
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_signal; /* no SA_RESTART: the wait below ends at once */
  sigaction(SIGTERM, &sa, NULL);
  sigaction(SIGINT, &sa, NULL);
  /* The recording is on once the server has answered a round trip on the control connection. */
  XSync(control, False);
  printf("ready\n");
  fflush(stdout);
  const int fd = ConnectionNumber(data);
  while (!stop_asked) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    struct timeval wait = {0, 200000};
    select(fd + 1, &readable, NULL, NULL, &wait);
    XRecordProcessReplies(data);
  }
  /* What the server recorded up to now arrives before the end of the recording. */
  XRecordDisableContext(control, context);
  XSync(control, False);
  for (int i = 0; i < 50 && !ended; ++i) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    struct timeval wait = {0, 100000};
    select(fd + 1, &readable, NULL, NULL, &wait);
    XRecordProcessReplies(data);
  }
  XRecordFreeContext(control, context);
  XFree(range);
  printf("keys %ld pointer %ld\n", keys, pointer);
  return 0;
}
