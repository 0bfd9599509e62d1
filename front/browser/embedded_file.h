#pragma once
// The pictures and sounds built into the page's module: bytes in its memory, found by name.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zelmora {

struct EmbeddedFile {
  std::string_view path;  // "/pictures/title.bmp", "/sounds/title.wav"
  const std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
};

// The module's own files, in a table the build makes of the asset folder (app/browser).
std::span<const EmbeddedFile> embeddedFiles();

// The whole file of that path in the table; empty when there is none.
std::vector<std::uint8_t> readEmbeddedFile(std::span<const EmbeddedFile> files, std::string_view path);

}  // namespace zelmora
