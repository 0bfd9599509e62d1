// The site icons' PNG writer against zlib: chunks and their checksums, the header's fields, and
// the pixels inflated back, for images that exercise literals, matches one pixel and one row
// back, the longest match and rows wider than the matches reach.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/file_formats.h"
#include "assets/png_file.h"

namespace {

using zelmora::files::Bytes;
using zelmora::files::encodePng;
using zelmora::files::Image;

// PNG stores numbers with the highest byte first. Bytes are widened before the shift, since a
// promoted int would overflow at 24 bits for bytes from 0x80 up. The caller makes sure that four
// bytes are there.
std::uint32_t be32(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

struct Chunk {
  std::string type;
  Bytes body;
};

// The file's chunks, each CRC checked; fails the test on a broken layout.
std::vector<Chunk> chunksOf(const Bytes& png) {
  const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(png.size() > 8 && Bytes(png.begin(), png.begin() + 8) == signature);
  std::vector<Chunk> out;
  std::size_t at = 8;
  // 12 bytes frame a body: length, type and CRC at 4 each. IEND, with no body, is exactly that
  // long.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = be32(png, at);
    // A length that runs past the end stops the walk early, and the check of at after the loop
    // then fails.
    if (at + 12 + length > png.size()) break;
    Chunk c{std::string(png.begin() + at + 4, png.begin() + at + 8), Bytes(png.begin() + at + 8, png.begin() + at + 8 + length)};
    // The CRC covers type and body but not the length field, hence the start at + 4 and 4 + length
    // bytes.
    const auto crc = static_cast<std::uint32_t>(crc32(0L, png.data() + at + 4, 4 + length));
    EXPECT_EQ(crc, be32(png, at + 8 + length)) << c.type;
    out.push_back(std::move(c));
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "bytes after the last whole chunk";
  return out;
}

// What the rows should be: filter 0, then R, G, B, A.
Bytes scanlines(const Image& image) {
  Bytes raw;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      // Pixels are 0xAARRGGBB, so 0xFFFF0000, opaque red, becomes FF 00 00 FF.
      raw.insert(raw.end(), {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                             static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
    }
  }
  return raw;
}

Image blocks(int cells, int factor) {  // pixel art enlarged, as the icons are
  Image image(cells * factor, cells * factor);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int c = (x / factor) * 7 + (y / factor) * 3;
      // Cell (1, 0) has c = 7 and becomes 0xFF939393; cell (1, 1) has c = 10 and is transparent.
      // The largest multiplier, 10, gives 0xD2 per channel, so no channel carries into the next.
      image.at(x, y) = c % 5 == 0 ? 0u : 0xFF000000u | static_cast<std::uint32_t>(c % 11) * 0x151515u;
    }
  }
  return image;
}

Image noise(int w, int h) {  // hardly anything repeats: literals
  Image image(w, h);
  std::uint32_t s = 12345;
  for (auto& p : image.argb) {
    // The fixed seed and unsigned wrap-around give the same image on every run. The shift below
    // drops the low bits, which repeat soonest in such a generator.
    s = s * 1103515245u + 12345u;
    p = (s >> 8) | 0xFF000000u;
  }
  return image;
}

struct Case {
  const char* name;
  Image image;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PngFile : public ::testing::TestWithParam<Case> {};

TEST_P(PngFile, InflatesBackToItsPixels) {
  const Image& image = GetParam().image;
  const Bytes png = encodePng(image);
  const auto chunks = chunksOf(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  const Bytes& h = chunks[0].body;
  ASSERT_EQ(h.size(), 13u);
  EXPECT_EQ(be32(h, 0), static_cast<std::uint32_t>(image.width));
  EXPECT_EQ(be32(h, 4), static_cast<std::uint32_t>(image.height));
  EXPECT_EQ(Bytes(h.begin() + 8, h.end()), (Bytes{8, 6, 0, 0, 0}));  // 8-bit RGBA, not interlaced

  const Bytes want = scanlines(image);
  // The 16 spare bytes let a slightly too long result inflate and then fail the comparison by
  // size, rather than end in a zlib error.
  Bytes got(want.size() + 16);
  uLongf gotSize = got.size();
  ASSERT_EQ(uncompress(got.data(), &gotSize, chunks[1].body.data(), chunks[1].body.size()), Z_OK);
  got.resize(gotSize);
  EXPECT_TRUE(got == want) << "the inflated rows differ from the image";
  EXPECT_EQ(encodePng(image), png) << "the same image gave other bytes";
}

// The names must be unique and fit for a GoogleTest name. A row of 8200 pixels takes 1 + 4 * 8200
// = 32801 bytes, just over deflate's 32768-byte window, so the pixel straight above is out of a
// match's reach.
INSTANTIATE_TEST_SUITE_P(
    Images, PngFile,
    ::testing::Values(Case{"OnePixel", Image(1, 1, 0xFFFF0000u)}, Case{"AllTransparent", Image(7, 5, 0u)},
                      Case{"IconBlocks", blocks(32, 16)}, Case{"UnevenBlocks", blocks(13, 5)},
                      Case{"Noise", noise(97, 61)},
                      Case{"LongestMatches", Image(300, 4, 0xFF123456u)},  // runs far past 258 bytes
                      Case{"RowsWiderThanTheWindow", noise(8200, 2)}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PngFileSize, EnlargedPixelArtCompressesToLittle) {
  const Image icon = blocks(32, 16);
  const auto bytes = encodePng(icon);
  // 512 x 512 pixels make 512 * 2049 = 1049088 raw bytes, so the file may take 20981 at most.
  EXPECT_LT(bytes.size() * 50, scanlines(icon).size()) << bytes.size() << " bytes";
}

TEST(PngFileSize, RefusesNoImage) {
  EXPECT_THROW(encodePng(Image()), std::invalid_argument);
  Image wrong(4, 4);
  wrong.argb.pop_back();
  EXPECT_THROW(encodePng(wrong), std::invalid_argument);
}

}  // namespace
