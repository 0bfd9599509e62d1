// zelmora-site-icons PROGRAM_ICO OUTPUT_DIR: the browser edition's icons for its manifest and
// the home screens, as PNG files made from the 32 x 32 program icon, enlarged pixel for pixel
// (whole multiples only: never smoothed, never a block wider than its neighbour). Run at build
// time under Node.js, so the page's icons always match the program's.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "assets/file_formats.h"
#include "assets/png_file.h"

namespace {

using zelmora::files::Image;

struct SiteIcon {
  const char* file;
  int size;    // the PNG's side
  int factor;  // each icon pixel becomes a block this wide
  bool onBlack;  // an opaque square: the maskable icon (any shape may be cut from it) and the
                 // home screen icon of systems that fill transparency themselves
};

// The maskable icon's drawing stays in the middle 80 % circle that any mask keeps: 9 x 32 = 288,
// whose corners lie 203.6 pixels from the centre, inside the circle's 204.8.
constexpr SiteIcon kIcons[] = {
    {"icon-192.png", 192, 6, false},
    {"icon-512.png", 512, 16, false},
    {"icon-maskable.png", 512, 9, true},
    {"apple-touch-icon.png", 180, 5, true},
};

std::optional<Image> programIcon(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const zelmora::files::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto picture = zelmora::files::decodePicture(bytes);
  if (!picture) return std::nullopt;
  for (const auto& entry : picture->images) {
    if (entry.image.width == 32 && entry.image.height == 32) return entry.image;
  }
  return std::nullopt;
}

// The icon enlarged by `factor` in the middle of a square of `size`, transparent or black around.
Image placed(const Image& icon, const SiteIcon& wanted) {
  const std::uint32_t ground = wanted.onBlack ? 0xFF000000u : 0u;
  Image out(wanted.size, wanted.size, ground);
  const int offset = (wanted.size - icon.width * wanted.factor) / 2;
  for (int y = 0; y < icon.height * wanted.factor; ++y) {
    for (int x = 0; x < icon.width * wanted.factor; ++x) {
      const std::uint32_t p = icon.at(x / wanted.factor, y / wanted.factor);
      out.at(offset + x, offset + y) = (p >> 24) != 0 ? p : ground;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zelmora-site-icons PROGRAM_ICO OUTPUT_DIR\n", stderr);
    return 2;
  }
  const auto icon = programIcon(argv[1]);
  if (!icon) {
    std::fprintf(stderr, "zelmora-site-icons: %s has no 32 x 32 icon\n", argv[1]);
    return 1;
  }
  for (const SiteIcon& site : kIcons) {
    const std::string file = std::string(argv[2]) + "/" + site.file;
    const auto bytes = zelmora::files::encodePng(placed(*icon, site));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
      std::fprintf(stderr, "zelmora-site-icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
