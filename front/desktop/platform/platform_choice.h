#pragma once
// Which Qt platform the program runs on. The screens stand at fixed places and some have borders
// without buttons; X11 lets a window ask for both, Wayland for neither. So X11 (through XWayland
// on a Wayland desktop) whenever it is there, Wayland only where it is the one display.
#include <string>
#include <vector>

namespace zelmora {

// The platform for QT_QPA_PLATFORM, from its current value (one platform named is kept; a list
// is a session's preference and is decided here), DISPLAY and WAYLAND_DISPLAY (null for unset).
// "" when there is no display: Qt's own start then reports it.
std::string chosenPlatform(const char* platform, const char* display, const char* waylandDisplay);

// The Debian package that brings the Qt plugin for `platform` when none of `pluginFolders` (the
// "platforms" folders Qt searches) holds it: "qt6-wayland" for Wayland, whose plugin a desktop
// may lack. "" when the plugin is there, and for every other platform (libqt6gui6 brings xcb).
std::string missingPlatformPackage(const std::string& platform, const std::vector<std::string>& pluginFolders);

}  // namespace zelmora
