// The browser edition's program start: the program object on the browser's host. The page
// calls zelmora_start at the player's first click or key (browsers allow sound only from
// then on), and hands on keys, clicks, wake-ups and frames through the functions below.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>

#include "app/app.h"
#include "shell/random_source.h"
#include "shell/web/desktop.h"
#include "shell/web/web_host.h"

namespace {

struct Running {
  zelmora::WebHost host{[] { return static_cast<std::int64_t>(emscripten_get_now()); }};
  // Seeded from the clock at start, as the desktop program's generator is.
  zelmora::MixingRandom random{static_cast<std::uint64_t>(emscripten_get_now() * 1000.0)};
  zelmora::App app{host, random};
};
std::unique_ptr<Running> running;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void zelmora_start(int areaWidth, int areaHeight) {
  if (running) return;
  running = std::make_unique<Running>();
  running->host.attach(running->app.program());
  running->host.resized(zelmora::Desktop::scaleFor(areaWidth, areaHeight));
  running->app.start();
  running->host.wake();
}

EMSCRIPTEN_KEEPALIVE void zelmora_key_down(const char* code, const char* key, int browserRepeat) {
  if (running) running->host.keyDown(code, key, browserRepeat != 0);
}

EMSCRIPTEN_KEEPALIVE void zelmora_key_up(const char* code, const char* key) {
  if (running) running->host.keyUp(code, key);
}

EMSCRIPTEN_KEEPALIVE void zelmora_focus_lost() {
  if (running) running->host.focusLost();
}

EMSCRIPTEN_KEEPALIVE void zelmora_click(int desktopX, int desktopY) {
  if (running) running->host.click(desktopX, desktopY);
}

EMSCRIPTEN_KEEPALIVE void zelmora_wake() {
  if (running) running->host.wake();
}

EMSCRIPTEN_KEEPALIVE void zelmora_paint() {
  if (running) running->host.paintNow();
}

EMSCRIPTEN_KEEPALIVE void zelmora_resize(int areaWidth, int areaHeight) {
  if (running) running->host.resized(zelmora::Desktop::scaleFor(areaWidth, areaHeight));
}

}  // extern "C"

int main() { return 0; }
