// The choice between X11 and Wayland, made from the environment before Qt starts.
#include "shell/qt/platform/platform_choice.h"

namespace zelmora {

namespace {
bool isSet(const char* v) { return v && *v; }
}  // namespace

std::string chosenPlatform(const char* platform, const char* display, const char* waylandDisplay) {
  if (isSet(platform) && std::string(platform).find(';') == std::string::npos) return platform;
  if (isSet(display)) return "xcb";
  if (isSet(waylandDisplay)) return "wayland";
  return "";
}

}  // namespace zelmora
