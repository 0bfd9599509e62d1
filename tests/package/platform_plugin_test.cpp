// The Qt platform plugin looked for before Qt starts: for Wayland, a libqwayland-*.so in one of
// the folders Qt searches, else the package that brings it is named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "front/desktop/platform/platform_choice.h"

namespace zelmora {
namespace {

namespace fs = std::filesystem;

struct PluginCase {
  const char* name;
  const char* platform;
  std::vector<std::vector<const char*>> folders;  // the files of each folder searched
  const char* package;                            // expected, "" for none missing
};

TEST(PlatformPlugin, WaylandWithoutItsPluginNamesThePackage) {
  const PluginCase cases[] = {
      {"wayland, both plugins of qt6-wayland",
       "wayland",
       {{"libqxcb.so", "libqwayland-egl.so", "libqwayland-generic.so"}},
       ""},
      {"wayland, only the generic plugin", "wayland", {{"libqwayland-generic.so"}}, ""},
      {"wayland-egl, only the egl plugin", "wayland-egl", {{"libqwayland-egl.so"}}, ""},
      {"wayland, plugin in the second folder searched", "wayland", {{"libqxcb.so"}, {"libqwayland-egl.so"}}, ""},
      {"wayland, a bare Debian: xcb and offscreen only",
       "wayland",
       {{"libqxcb.so", "libqoffscreen.so", "libqminimal.so"}},
       "qt6-wayland"},
      {"wayland-egl, nothing of qt6-wayland", "wayland-egl", {{"libqxcb.so"}}, "qt6-wayland"},
      {"wayland, names that only look like it",
       "wayland",
       {{"libqwayland-egl.so.debug", "libqwayland.txt", "qwayland-egl.so"}},
       "qt6-wayland"},
      {"wayland, no folder at all", "wayland", {}, "qt6-wayland"},
      {"wayland, empty folder", "wayland", {{}}, "qt6-wayland"},
      {"xcb is not judged: libqt6gui6 brings it", "xcb", {{}}, ""},
      {"offscreen is not judged", "offscreen", {{}}, ""},
  };
  const fs::path top = fs::temp_directory_path() / ("zelmora-plugins-" + std::to_string(::getpid()));
  for (const PluginCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(top);
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < c.folders.size(); ++i) {
      const fs::path folder = top / std::to_string(i) / "platforms";
      fs::create_directories(folder);
      for (const char* file : c.folders[i]) std::ofstream(folder / file) << "ELF";
      folders.push_back(folder.string());
    }
    EXPECT_EQ(missingPlatformPackage(c.platform, folders), c.package);
  }
  // A folder that does not exist counts as empty.
  EXPECT_EQ(missingPlatformPackage("wayland", {(top / "nowhere").string()}), "qt6-wayland");
  fs::remove_all(top);
}

}  // namespace
}  // namespace zelmora
