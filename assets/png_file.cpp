/*
 * Turns an image into PNG bytes in memory. encodePng lays the pixels out as rows of bytes, deflate
 * packs them into a single block, and chunk wraps each section with its length and checksum. All
 * bits of the block go through one BitWriter, which carries a partly filled byte from call to
 * call, so codes must be written in stream order and flush has to come last. Two checksums cover
 * different data: Adler-32 the unpacked rows, CRC-32 the chunk type and body as stored.
 */
#include "assets/png_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace zelmora::files {
namespace {

// Bits into bytes, least significant first, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(Bytes& out) : out_(out) {}
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) push((value >> i) & 1u);
  }
  // Huffman codes go most significant bit first.
  void code(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) push((value >> i) & 1u);
  }
  void flush() {
    // Unused high bits of the last byte stay zero. On a byte boundary nothing is added, so the
    // final flush never appends a stray byte.
    if (used_ > 0) out_.push_back(current_);
    current_ = 0;
    used_ = 0;
  }

 private:
  void push(std::uint32_t bit) {
    current_ = static_cast<std::uint8_t>(current_ | (bit << used_));
    if (++used_ == 8) flush();
  }
  Bytes& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// The fixed literal/length code of a symbol 0..287.
void literalCode(BitWriter& w, int symbol) {
  // Symbol 65 becomes 0x30 + 65 = 0x71 in 8 bits; symbol 256, the end of the block, becomes seven
  // zero bits.
  if (symbol < 144) w.code(0x30u + symbol, 8);
  else if (symbol < 256) w.code(0x190u + (symbol - 144), 9);
  else if (symbol < 280) w.code(static_cast<std::uint32_t>(symbol - 256), 7);
  else w.code(0xC0u + (symbol - 280), 8);
}

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                            33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kMaxMatch = 258;
constexpr std::size_t kWindow = 32768;

// Needs a length of 3 to 258 and a distance of 1 to 32768; anything smaller would run the searches
// below index 0. Length 20 finds base 19 at index 12, so it is sent as symbol 269 plus the value 1
// in two extra bits.
void match(BitWriter& w, int length, int distance) {
  int l = static_cast<int>(kLengthBase.size()) - 1;
  while (kLengthBase[l] > length) --l;
  literalCode(w, 257 + l);
  w.bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
  int d = static_cast<int>(kDistanceBase.size()) - 1;
  while (kDistanceBase[d] > distance) --d;
  w.code(static_cast<std::uint32_t>(d), 5);
  w.bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

// One fixed-code block: at each byte the longer of the matches one pixel and one row back,
// else the byte itself.
Bytes deflate(const Bytes& data, std::size_t pixelBytes, std::size_t rowBytes) {
  Bytes out;
  BitWriter w(out);
  w.bits(1, 1);  // the last block
  w.bits(1, 2);  // fixed codes
  std::size_t i = 0;
  while (i < data.size()) {
    std::size_t bestLength = 0, bestDistance = 0;
    // The pixel distance comes first and a later match must be strictly longer, so a tie keeps the
    // nearer distance, which never needs more extra bits.
    for (const std::size_t distance : {pixelBytes, rowBytes}) {
      // Keeps the comparison from reading before the data. From 8192 pixels wide a row is at least
      // 32769 bytes, beyond the window, and just the pixel distance remains.
      if (distance > i || distance > kWindow) continue;
      std::size_t n = 0;
      // A match may run past i into the bytes it is itself producing, so a distance of 4 can cover
      // a long run of one colour.
      const std::size_t most = std::min<std::size_t>(kMaxMatch, data.size() - i);
      while (n < most && data[i + n] == data[i + n - distance]) ++n;
      if (n > bestLength) {
        bestLength = n;
        bestDistance = distance;
      }
    }
    // Three bytes is the shortest match deflate can express.
    if (bestLength >= 3) {
      match(w, static_cast<int>(bestLength), static_cast<int>(bestDistance));
      i += bestLength;
    } else {
      literalCode(w, data[i]);
      ++i;
    }
  }
  literalCode(w, 256);
  w.flush();
  return out;
}

std::uint32_t adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (const std::uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives a mask of all ones or all zeros, so the polynomial is applied just
    // when the bit shifted out is 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void bigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void chunk(Bytes& out, std::string_view type, const Bytes& body) {
  bigEndian(out, static_cast<std::uint32_t>(body.size()));
  // Taken after the length field, because the CRC covers type and body but not the length.
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), body.begin(), body.end());
  bigEndian(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

Bytes encodePng(const Image& image) {
  constexpr int kLargest = 16384;  // far above any icon; every size stays well inside 32 bits
  // The dimensions are tested before the pixel count, so no negative value reaches the casts. The
  // largest image gives 65537 * 16384 = 1073758208 raw bytes.
  if (image.width <= 0 || image.height <= 0 || image.width > kLargest || image.height > kLargest ||
      image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    throw std::invalid_argument("encodePng: no image or too large");
  }
  // Each row: filter type 0 (none), then R, G, B, A of each pixel.
  const std::size_t rowBytes = 1 + 4 * static_cast<std::size_t>(image.width);
  Bytes raw;
  raw.reserve(rowBytes * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p = image.at(x, y);
      // The pixel word holds alpha in its top byte: 0xFF102030 is stored as 10 20 30 FF.
      raw.push_back(static_cast<std::uint8_t>(p >> 16));
      raw.push_back(static_cast<std::uint8_t>(p >> 8));
      raw.push_back(static_cast<std::uint8_t>(p));
      raw.push_back(static_cast<std::uint8_t>(p >> 24));
    }
  }
  Bytes stream{0x78, 0x01};  // zlib: deflate, 32 KiB window, no dictionary
  const Bytes compressed = deflate(raw, 4, rowBytes);
  stream.insert(stream.end(), compressed.begin(), compressed.end());
  bigEndian(stream, adler32(raw));

  Bytes header;
  bigEndian(header, static_cast<std::uint32_t>(image.width));
  bigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", stream);
  chunk(out, "IEND", {});
  return out;
}

}  // namespace zelmora::files
