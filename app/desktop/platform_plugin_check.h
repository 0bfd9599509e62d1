#pragma once
// A Wayland-only session on a system without Qt's Wayland plugin: found before Qt starts, where
// Qt itself would only end with "no usable platform plugin", and told with the package to install.
#include <string>

namespace zelmora {

// The one line to print for the platform about to be used, or "" when its plugin is there.
std::string missingPlatformPluginLine(const std::string& platform);

}  // namespace zelmora
