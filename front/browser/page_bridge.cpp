// The page's script, called through emscripten.
#include "front/browser/page_bridge.h"

#include <emscripten/emscripten.h>

#include <string>

// Declares the JavaScript bodies that forward to the page's script object, and wraps each in a
// plain C++ function so that callers need no emscripten header. Numbers pass straight through,
// while text crosses as a pointer into the module's memory that the script side decodes as UTF-8.
EM_JS(void, zelmora_js_wake_in, (double ms), { Module.zelmoraPage.wakeIn(ms); });
EM_JS(void, zelmora_js_request_frame, (), { Module.zelmoraPage.requestFrame(); });
EM_JS(void, zelmora_js_program_ended, (), { Module.zelmoraPage.programEnded(); });
EM_JS(void, zelmora_js_toggle_full_screen, (), { Module.zelmoraPage.toggleFullScreen(); });
EM_JS(void, zelmora_js_front_window, (double x, double y, double w, double h, int touchState),
      { Module.zelmoraPage.frontWindow(x, y, w, h, touchState); });
// Suspends the program (Asyncify) until the dialog's OK.
EM_ASYNC_JS(void, zelmora_js_message_box, (const char* caption, const char* text),
            { await Module.zelmoraPage.messageBox(UTF8ToString(caption), UTF8ToString(text)); });

namespace zelmora::page {

void wakeIn(double ms) { zelmora_js_wake_in(ms); }
void requestFrame() { zelmora_js_request_frame(); }
void toggleFullScreen() { zelmora_js_toggle_full_screen(); }
void programEnded() { zelmora_js_program_ended(); }
void frontWindow(double x, double y, double w, double h, int touchState) { zelmora_js_front_window(x, y, w, h, touchState); }
void messageBox(std::string_view caption, std::string_view text) {
  // A string_view need not end in a zero byte, which UTF8ToString needs, hence the copies. They
  // live until the full expression ends, so the pointers hold through the suspension.
  zelmora_js_message_box(std::string(caption).c_str(), std::string(text).c_str());
}

}  // namespace zelmora::page
