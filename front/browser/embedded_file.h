#pragma once
// The pictures and sounds built into the page's module, read as files.
#include <cstdint>
#include <string>
#include <vector>

namespace zelmora {

// The whole file in one read; empty when it cannot be read.
std::vector<std::uint8_t> readEmbeddedFile(const std::string& path);

}  // namespace zelmora
