// One read of the file's known size: byte by byte through a stream iterator, the title's
// jingle alone took tens of milliseconds of the first frame.
#include "front/browser/embedded_file.h"

#include <fstream>

namespace zelmora {

std::vector<std::uint8_t> readEmbeddedFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

}  // namespace zelmora
