// The browser edition's program start: the program object on the browser's host. The page
// calls zelmora_start at the player's first click or key (browsers allow sound only from
// then on), and hands on keys, clicks, wake-ups and frames through the functions below.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>

#include "app/app.h"
#include "front/browser/sounds.h"
#include "front/browser/web_host.h"
#include "front/common/window_fit.h"
#include "game/player_keys.h"
#include "runtime/random_source.h"

namespace {

struct Running {
  zelmora::WebHost host{[] { return static_cast<std::int64_t>(emscripten_get_now()); }, zelmora::kPlayerKeys};
  // Seeded from the clock at start, as the desktop program's generator is.
  zelmora::MixingRandom random{static_cast<std::uint64_t>(emscripten_get_now() * 1000.0)};
  zelmora::App app{host, random};
};
std::unique_ptr<Running> running;

// The viewport as the page measures it: CSS pixels, device pixels to one of them, full screen,
// and the room along its edges the fit leaves free (left, top, right, bottom, CSS pixels).
zelmora::Viewport viewport(double width, double height, double pixelRatio, int fullScreen, double keepLeft,
                           double keepTop, double keepRight, double keepBottom) {
  zelmora::Viewport v;
  v.width = width;
  v.height = height;
  v.pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
  v.fullScreen = fullScreen != 0;
  v.keepFree = {keepLeft, keepTop, keepRight, keepBottom};
  return v;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void zelmora_start(double width, double height, double pixelRatio, int fullScreen, double keepLeft,
                                        double keepTop, double keepRight, double keepBottom) {
  if (running) return;
  running = std::make_unique<Running>();
  running->host.attach(running->app.program());
  running->host.resized(viewport(width, height, pixelRatio, fullScreen, keepLeft, keepTop, keepRight, keepBottom));
  running->app.start();
  running->host.wake();
}

// A piece of the work the page does in its idle time after the first frame: the sounds played
// before the page had its audio started, then the others decoded and handed over before they
// are first played. 0 once all is done.
EMSCRIPTEN_KEEPALIVE int zelmora_prepare_next() { return zelmora::sounds::prepareNext() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE void zelmora_key_down(const char* code, const char* key, int browserRepeat, int shift, int alt) {
  if (running) running->host.input().keyDown(code, key, browserRepeat != 0, shift != 0, alt != 0);
}

// 1 when the page leaves the key-down to the browser; the page asks before it sends it in.
EMSCRIPTEN_KEEPALIVE int zelmora_browser_keeps(const char* code, const char* key, int ctrl, int meta, int shift,
                                               int alt) {
  if (!running) return 1;
  return running->host.input().browserKeeps(code, key, ctrl != 0, meta != 0, shift != 0, alt != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zelmora_key_up(const char* code, const char* key) {
  if (running) running->host.input().keyUp(code, key);
}

// The page lost the keyboard to another window and got it back; the page was hidden (another
// tab, minimised).
EMSCRIPTEN_KEEPALIVE void zelmora_focus_lost() {
  if (running) running->host.input().focusLost();
}

EMSCRIPTEN_KEEPALIVE void zelmora_focus_back() {
  if (running) running->host.input().focusBack();
}

EMSCRIPTEN_KEEPALIVE void zelmora_page_hidden() {
  if (running) running->host.input().hidden();
}

EMSCRIPTEN_KEEPALIVE void zelmora_click(int desktopX, int desktopY) {
  if (running) running->host.click(desktopX, desktopY);
}

EMSCRIPTEN_KEEPALIVE void zelmora_pointer(int desktopX, int desktopY) {
  if (running) running->host.pointerMoved(desktopX, desktopY);
}

// A pad's state in the standard mapping: the left stick's x from -1 to 1, then the d-pad's
// left and right, the bottom face button, the right shoulder, Start, Back (Select), the d-pad's
// up and down as 0 or 1.
EMSCRIPTEN_KEEPALIVE void zelmora_pad(int pad, double stickX, int left, int right, int south, int rightShoulder,
                                      int start, int back, int up, int down) {
  if (!running) return;
  running->host.input().pad(
      pad, {stickX, left != 0, right != 0, south != 0, rightShoulder != 0, start != 0, back != 0, up != 0, down != 0});
}

EMSCRIPTEN_KEEPALIVE void zelmora_pad_gone(int pad) {
  if (running) running->host.input().padGone(pad);
}

// An on-screen control (0 to 5: player 1's left, right, fire, then player 2's) touched (1) or let go (0).
EMSCRIPTEN_KEEPALIVE void zelmora_touch(int control, int down) {
  if (running) running->host.input().touch(control, down != 0);
}

EMSCRIPTEN_KEEPALIVE void zelmora_touch_pause() {
  if (running) running->host.input().touchPause();
}

EMSCRIPTEN_KEEPALIVE void zelmora_wake() {
  if (running) running->host.wake();
}

EMSCRIPTEN_KEEPALIVE void zelmora_paint() {
  if (running) running->host.paintNow();
}

EMSCRIPTEN_KEEPALIVE void zelmora_resize(double width, double height, double pixelRatio, int fullScreen,
                                         double keepLeft, double keepTop, double keepRight, double keepBottom) {
  if (running) {
    running->host.resized(viewport(width, height, pixelRatio, fullScreen, keepLeft, keepTop, keepRight, keepBottom));
  }
}

// The desktop pixel under a point of the viewport in device pixels, as the last frame showed
// it: the page turns its clicks and pointer moves into desktop pixels through these.
EMSCRIPTEN_KEEPALIVE int zelmora_desktop_x(double deviceX) {
  return running ? running->host.shownFit().desktopX(deviceX) : static_cast<int>(deviceX);
}

EMSCRIPTEN_KEEPALIVE int zelmora_desktop_y(double deviceY) {
  return running ? running->host.shownFit().desktopY(deviceY) : static_cast<int>(deviceY);
}

}  // extern "C"

int main() { return 0; }
