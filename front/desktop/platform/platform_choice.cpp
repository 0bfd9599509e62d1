// The choice between X11 and Wayland, made from the environment before Qt starts.
#include "front/desktop/platform/platform_choice.h"

#include <filesystem>
#include <system_error>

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

std::string missingPlatformPackage(const std::string& platform, const std::vector<std::string>& pluginFolders) {
  // wayland, wayland-egl, wayland-generic: each comes from a libqwayland-*.so of qt6-wayland.
  if (platform.rfind("wayland", 0) != 0) return "";
  for (const std::string& folder : pluginFolders) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      if (name.starts_with("libqwayland-") && name.ends_with(".so")) return "";
    }
  }
  return "qt6-wayland";
}

}  // namespace zelmora
