// The files are the module's own data, placed by the linker: nothing is copied at start (a
// file system made of them cost the page's start a copy of every file).
#include "front/browser/embedded_file.h"

namespace zelmora {

std::vector<std::uint8_t> readEmbeddedFile(std::span<const EmbeddedFile> files, std::string_view path) {
  for (const EmbeddedFile& f : files) {
    if (f.path == path) return {f.bytes, f.bytes + f.size};
  }
  return {};
}

}  // namespace zelmora
