// Bitmaps, icons, cursors and waves byte by byte, little-endian, as the maker writes them and
// the program reads them.
#include "assets/file_formats.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace zelmora::files {
namespace {

// Turns images and 8-bit samples into file bytes and back. The encoders append to a growing byte
// vector through put16 and put32, and they throw std::invalid_argument on input the format cannot
// hold. The decoders check sizes before they read and return nullopt for a file they do not
// accept; decodeWave can also say why. Pixels are 0xAARRGGBB on both sides, and bitmaps and icons
// share the same header, palette and row helpers, so a change to one of these affects both.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr int kPixelsPerMetre = 3780;  // 96 dots per inch, the screens' resolution

// Keeps the low 16 bits only; anything above them is dropped without an error.
void put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, so 0x11223344 is written as 44 33 22 11.
void put32(Bytes& out, std::uint32_t v) {
  put16(out, v & 0xFFFFu);
  put16(out, v >> 16);
}

// Rounds a row up to whole 32-bit words. A row 66 pixels wide at 8 bits has 528 bits: (528 + 31) /
// 32 = 17 words, 68 bytes, two of them padding.
int rowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// Only alpha 0 counts as transparent; a pixel with any other alpha is written as fully opaque.
bool transparent(std::uint32_t argb) { return (argb >> 24) == 0; }

// Writes the first 24 of the header's 40 bytes. The caller must add the last four 32-bit fields
// itself: two densities, the colours used and the important colours.
void putInfoHeader(Bytes& out, int width, int height, int bits, std::uint32_t imageSize) {
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));
  put16(out, 1);
  put16(out, static_cast<std::uint32_t>(bits));
  put32(out, 0);  // BI_RGB
  put32(out, imageSize);
}

// Colour index table; throws when a pixel's colour is not in the palette.
std::vector<std::uint8_t> indices(const Image& image, std::span<const std::uint32_t> palette) {
  std::vector<std::uint8_t> out(image.argb.size());
  for (std::size_t i = 0; i < image.argb.size(); ++i) {
    // A transparent pixel is stored as black, so black must be in the palette when the image has
    // one.
    const std::uint32_t rgb = transparent(image.argb[i]) ? 0 : (image.argb[i] & 0xFFFFFFu);
    // The first match wins, so the black entries that padded() appends do no harm when black is
    // already there.
    const auto it = std::find(palette.begin(), palette.end(), rgb);
    if (it == palette.end()) {
      throw std::invalid_argument("colour not in palette: " + std::to_string(rgb));
    }
    // Fits a byte, as the palettes passed in have at most 256 entries.
    out[i] = static_cast<std::uint8_t>(it - palette.begin());
  }
  return out;
}

// Rows bottom-up, padded to 4 bytes.
void putPixels(Bytes& out, const Image& image, int bits, const std::vector<std::uint8_t>& index) {
  const int stride = rowBytes(image.width, bits);
  for (int y = image.height - 1; y >= 0; --y) {
    // Starts zeroed: this supplies the padding bytes, and the 4-bit branch relies on it because it
    // ORs into the row.
    Bytes row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < image.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * image.width + x;
      // At 24 bits the colours come straight from the image and `index` is not touched, so it may
      // be empty.
      if (bits == 24) {
        const std::uint32_t c = image.argb[i];
        // The file wants blue, green, red, which is the order of the low bytes of 0xAARRGGBB.
        row[x * 3] = static_cast<std::uint8_t>(c);
        row[x * 3 + 1] = static_cast<std::uint8_t>(c >> 8);
        row[x * 3 + 2] = static_cast<std::uint8_t>(c >> 16);
      } else if (bits == 8) {
        row[x] = index[i];
      } else {
        // Two pixels share a byte, the left one in the high half: indices 3 and 10 become 0x3A.
        row[x / 2] |= static_cast<std::uint8_t>((x % 2 == 0) ? index[i] << 4 : index[i]);
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

// Fills up with black to the full table size, because an icon's header gives no colour count and a
// reader then expects all 16 entries.
std::vector<std::uint32_t> padded(std::span<const std::uint32_t> palette, std::size_t size) {
  if (palette.size() > size) throw std::invalid_argument("palette too large");
  std::vector<std::uint32_t> out(palette.begin(), palette.end());
  out.resize(size, 0);
  return out;
}

void putPalette(Bytes& out, const std::vector<std::uint32_t>& palette) {
  for (std::uint32_t c : palette) put32(out, c & 0xFFFFFFu);  // B, G, R, 0
}

// One icon image: header with doubled height, palette, colour rows, mask rows.
Bytes iconImage(const Image& image) {
  // Comes back empty for more than 16 colours, but also for an image without pixels, so both are
  // refused here.
  const auto colours = coloursOf(image, 16);
  if (colours.empty()) throw std::invalid_argument("icon image needs at most 16 colours");
  const auto palette = padded(colours, 16);
  // Both parts count towards the image size. For 32 x 32 that is 16 * 32 = 512 bytes of colour and
  // 4 * 32 = 128 of mask, 640 in all.
  const int xorSize = rowBytes(image.width, 4) * image.height;
  const int andSize = rowBytes(image.width, 1) * image.height;
  Bytes out;
  putInfoHeader(out, image.width, image.height * 2, 4, static_cast<std::uint32_t>(xorSize + andSize));
  // The rest of the header. The third zero, the colours used, stands for the full palette of 16,
  // and readDib takes it that way.
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);
  putPalette(out, palette);
  putPixels(out, image, 4, indices(image, palette));
  const int maskStride = rowBytes(image.width, 1);
  for (int y = image.height - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(maskStride), 0);
    for (int x = 0; x < image.width; ++x) {
      // A set bit means transparent, and the leftmost pixel has the highest bit: x = 10 sets 0x20
      // in byte 1.
      if (transparent(image.at(x, y))) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// A view of the file's bytes that does not own them. The u8, u16 and u32 reads are unchecked, so
// has() must have covered the range first.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool has(std::size_t offset, std::size_t count) const {
    // Subtracts instead of adding offset and count, as a sum of large values from a file could
    // wrap round and pass.
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }
  std::uint32_t u8(std::size_t o) const { return bytes_[o]; }
  std::uint32_t u16(std::size_t o) const { return bytes_[o] | (bytes_[o + 1] << 8); }
  std::uint32_t u32(std::size_t o) const { return u16(o) | (u16(o + 2) << 16); }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
};

// A BITMAPINFOHEADER at `at` with its palette and pixels at `pixels` (0: right after the palette).
// `icon`: the height is doubled and an AND mask follows the colour rows.
std::optional<DecodedImage> readDib(const Reader& r, std::size_t at, std::size_t pixels, bool icon) {
  // Only the 40-byte header is accepted; has() comes first so that the fields below can be read.
  if (!r.has(at, 40) || r.u32(at) != 40) return std::nullopt;
  const auto width = static_cast<std::int32_t>(r.u32(at + 4));
  auto height = static_cast<std::int32_t>(r.u32(at + 8));
  const int bits = static_cast<int>(r.u16(at + 14));
  if (r.u16(at + 12) != 1 || r.u32(at + 16) != 0) return std::nullopt;
  // An icon's stored height counts colour and mask rows together: 64 means a picture 32 high.
  if (icon) height /= 2;
  // Refuses negative heights, which mark bitmaps stored top-down, and keeps the size calculations
  // below small.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return std::nullopt;
  int paletteSize = 0;
  if (bits <= 8) {
    paletteSize = static_cast<int>(r.u32(at + 32));
    // Zero colours used means the full palette: 16 entries at 4 bits, 256 at 8.
    if (paletteSize == 0) paletteSize = 1 << bits;
    if (paletteSize > (1 << bits)) return std::nullopt;
  }
  const std::size_t paletteAt = at + 40;
  if (!r.has(paletteAt, static_cast<std::size_t>(paletteSize) * 4)) return std::nullopt;
  if (pixels == 0) pixels = paletteAt + static_cast<std::size_t>(paletteSize) * 4;
  const std::size_t stride = static_cast<std::size_t>(rowBytes(width, bits));
  const std::size_t maskStride = static_cast<std::size_t>(rowBytes(width, 1));
  const std::size_t maskAt = pixels + stride * height;
  // This one check covers every pixel and mask read in the loops below, which do not check again.
  if (!r.has(pixels, stride * height + (icon ? maskStride * height : 0))) return std::nullopt;

  DecodedImage out;
  out.bitsPerPixel = bits;
  out.paletteSize = paletteSize;
  out.masked = icon;
  out.image = Image(width, height);
  for (int y = 0; y < height; ++y) {
    // The bottom row is stored first, so y = 0 reads the last stored row.
    const std::size_t row = pixels + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      std::uint32_t rgb = 0;
      if (bits == 24) {
        rgb = r.u8(row + x * 3) | (r.u8(row + x * 3 + 1) << 8) | (r.u8(row + x * 3 + 2) << 16);
      } else {
        // The leftmost pixel is in the highest bits. At 4 bits, x = 3 gives byte 1 and shift 8 - 4
        // - 4 = 0, the low half.
        const std::uint32_t byte = r.u8(row + static_cast<std::size_t>(x) * bits / 8);
        const int shift = 8 - bits - (x * bits) % 8;
        const std::uint32_t index = (byte >> shift) & ((1u << bits) - 1);
        // A palette may be shorter than the bits allow; an index past its end rejects the whole
        // picture.
        if (static_cast<int>(index) >= paletteSize) return std::nullopt;
        rgb = r.u32(paletteAt + index * 4) & 0xFFFFFFu;
      }
      bool clear = false;
      if (icon) {
        const std::size_t maskRow = maskAt + maskStride * static_cast<std::size_t>(height - 1 - y);
        clear = (r.u8(maskRow + x / 8) & (0x80u >> (x % 8))) != 0;
      }
      // A masked pixel becomes plain 0 and loses its stored colour; the rest get full alpha.
      out.image.at(x, y) = clear ? 0u : (kOpaque | rgb);
    }
  }
  return out;
}

// Each byte is widened before the shift, since a plain int could overflow into its sign bit at <<
// 24. The caller must make sure of four readable bytes.
std::uint32_t le32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }
// The array of five is four letters and the closing zero, which is not compared.
bool tagIs(const std::uint8_t* p, const char (&tag)[5]) { return std::equal(p, p + 4, tag); }

// Lets decodeWave give its reason and fail in one statement; `why` may be null.
std::optional<DecodedWave> brokenWave(std::string* why, const char* text) {
  if (why) *why = text;
  return std::nullopt;
}

}  // namespace

// The distinct colours in ascending order, so the palette does not depend on where the pixels lie.
// Transparent pixels count as black and share its entry. An empty result means more than `limit`
// colours or no pixels at all.
std::vector<std::uint32_t> coloursOf(const Image& image, std::size_t limit) {
  std::set<std::uint32_t> seen;
  for (std::uint32_t c : image.argb) {
    seen.insert(transparent(c) ? 0u : (c & 0xFFFFFFu));
    if (seen.size() > limit) return {};
  }
  return {seen.begin(), seen.end()};
}

// With 24 bits the palette is ignored and alpha is simply dropped. With 8 or 4 bits each colour
// must be in the palette, or indices() throws.
Bytes encodeBitmap(const Image& image, int bitsPerPixel, std::span<const std::uint32_t> palette) {
  if (bitsPerPixel != 24 && bitsPerPixel != 8 && bitsPerPixel != 4) {
    throw std::invalid_argument("bitmaps are 24, 8 or 4 bits per pixel");
  }
  std::vector<std::uint32_t> table;
  if (bitsPerPixel < 24) table = padded(palette, std::size_t{1} << bitsPerPixel);
  const auto imageSize = static_cast<std::uint32_t>(rowBytes(image.width, bitsPerPixel) * image.height);
  // The pixels follow the 14-byte file header, the 40-byte info header and the palette: offset 54
  // at 24 bits, 118 at 4 bits and 14 + 40 + 1024 = 1078 at 8 bits.
  const auto offset = static_cast<std::uint32_t>(14 + 40 + table.size() * 4);
  Bytes out;
  out.push_back('B');
  out.push_back('M');
  put32(out, offset + imageSize);
  put32(out, 0);
  put32(out, offset);
  putInfoHeader(out, image.width, image.height, bitsPerPixel, imageSize);
  put32(out, kPixelsPerMetre);
  put32(out, kPixelsPerMetre);
  put32(out, static_cast<std::uint32_t>(table.size()));
  put32(out, 0);
  putPalette(out, table);
  putPixels(out, image, bitsPerPixel, bitsPerPixel < 24 ? indices(image, table) : std::vector<std::uint8_t>{});
  return out;
}

// Writes a 6-byte header, one 16-byte directory entry per image, then the images in the same
// order. The images are encoded first because the entries need their sizes. A cursor gives every
// image the same hot spot.
Bytes encodeIcon(std::span<const Image> images, bool cursor, int hotX, int hotY) {
  if (images.empty()) throw std::invalid_argument("an icon needs an image");
  std::vector<Bytes> parts;
  for (const Image& image : images) {
    if (image.width > 256 || image.height > 256) throw std::invalid_argument("icon image too large");
    parts.push_back(iconImage(image));
  }
  Bytes out;
  put16(out, 0);
  put16(out, cursor ? 2 : 1);
  put16(out, static_cast<std::uint32_t>(images.size()));
  // Offsets count from the start of the file: with two images the first begins at 6 + 32 = 38, and
  // the second follows by the first one's size.
  auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // One byte cannot hold 256, so the format writes that size as 0.
    out.push_back(static_cast<std::uint8_t>(images[i].width % 256));
    out.push_back(static_cast<std::uint8_t>(images[i].height % 256));
    out.push_back(16);  // colours
    out.push_back(0);
    put16(out, cursor ? static_cast<std::uint32_t>(hotX) : 1);  // planes, or hot spot x
    put16(out, cursor ? static_cast<std::uint32_t>(hotY) : 4);  // bits, or hot spot y
    put32(out, static_cast<std::uint32_t>(parts[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(parts[i].size());
  }
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes encodeWave(int rate, int channels, std::span<const std::uint8_t> samples) {
  // The channel test must come first, as it keeps the remainder from dividing by zero.
  if (channels < 1 || samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw std::invalid_argument("samples must be whole frames");
  }
  const auto dataSize = static_cast<std::uint32_t>(samples.size());
  Bytes out;
  for (char c : {'R', 'I', 'F', 'F'}) out.push_back(static_cast<std::uint8_t>(c));
  // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
  // header, the samples and their pad byte. 30361 samples give 36 + 30361 + 1 = 30398.
  put32(out, 36 + dataSize + (dataSize % 2));
  for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(static_cast<std::uint8_t>(c));
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<std::uint32_t>(channels));
  put32(out, static_cast<std::uint32_t>(rate));
  put32(out, static_cast<std::uint32_t>(rate * channels));  // bytes per second
  put16(out, static_cast<std::uint32_t>(channels));         // bytes per frame
  put16(out, 8);
  for (char c : {'d', 'a', 't', 'a'}) out.push_back(static_cast<std::uint8_t>(c));
  // The true length without the pad byte, so a reader does not take the padding for a sample.
  put32(out, dataSize);
  out.insert(out.end(), samples.begin(), samples.end());
  if (dataSize % 2 != 0) out.push_back(0);  // chunks are word-aligned
  return out;
}

// Walks the chunks in whatever order they come and skips unknown ones; if a kind appears twice,
// the last one counts. The length in the RIFF header is not compared with the file's.
std::optional<DecodedWave> decodeWave(std::span<const std::uint8_t> file, std::string* why) {
  if (file.size() < 12 || !tagIs(file.data(), "RIFF") || !tagIs(file.data() + 8, "WAVE")) {
    return brokenWave(why, "not a RIFF WAVE file");
  }
  DecodedWave wave;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t at = 12;
  // `at` never exceeds the file size here, so the subtraction cannot wrap. Fewer than 8 bytes left
  // over cannot be a chunk header and are ignored.
  while (file.size() - at >= 8) {
    const std::uint8_t* chunk = file.data() + at;
    const std::size_t size = le32(chunk + 4);
    const std::size_t room = file.size() - at - 8;
    if (size > room) return brokenWave(why, "a chunk runs past the end of the file");
    const std::uint8_t* body = chunk + 8;
    if (tagIs(chunk, "fmt ")) {
      if (size < 16) return brokenWave(why, "the format chunk is too short");
      if (le16(body) != 1) return brokenWave(why, "not PCM");
      const int channels = le16(body + 2);
      const std::uint32_t rate = le32(body + 4);
      if (le16(body + 14) != 8) return brokenWave(why, "not 8 bits a sample");
      if (channels < 1 || channels > kWaveMaxChannels) return brokenWave(why, "bad channel count");
      if (rate < 1 || rate > kWaveMaxRate) return brokenWave(why, "bad sample rate");
      if (le16(body + 12) != channels) return brokenWave(why, "block size does not fit the channels");
      wave.channels = channels;
      wave.rate = static_cast<int>(rate);
      haveFormat = true;
    } else if (tagIs(chunk, "data")) {
      data = body;
      dataSize = size;
    }
    // Chunks are padded to an even length; the pad byte may be missing after the last one.
    at += 8 + size + (size & 1);
    // Happens only when the last chunk has an odd length and no pad byte; it must end the loop
    // before the subtraction above.
    if (at > file.size()) break;
  }
  if (!haveFormat) return brokenWave(why, "no format chunk");
  if (!data) return brokenWave(why, "no data chunk");
  // Rounds down to whole frames: 7 bytes of stereo give 3 frames, and the last byte is dropped.
  const std::size_t frames = dataSize / static_cast<std::size_t>(wave.channels);
  if (frames == 0) return brokenWave(why, "no samples");
  wave.samples.assign(data, data + frames * static_cast<std::size_t>(wave.channels));
  if (why) why->clear();
  return wave;
}

// Tells the kinds apart by content: "BM" starts a bitmap, anything else must be an icon or cursor
// directory. One unreadable image in a directory rejects the whole file.
std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes) {
  const Reader r(bytes);
  DecodedPicture out;
  if (r.has(0, 14) && bytes[0] == 'B' && bytes[1] == 'M') {
    auto image = readDib(r, 14, r.u32(10), false);
    if (!image) return std::nullopt;
    out.images.push_back(std::move(*image));
    return out;
  }
  if (!r.has(0, 6) || r.u16(0) != 0 || (r.u16(2) != 1 && r.u16(2) != 2)) return std::nullopt;
  const bool cursor = r.u16(2) == 2;
  out.kind = cursor ? DecodedPicture::Kind::Cursor : DecodedPicture::Kind::Icon;
  const std::uint32_t count = r.u16(4);
  if (count == 0 || !r.has(6, 16 * count)) return std::nullopt;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * i;
    // Each directory entry of a cursor has its own hot spot, but only the first image's is kept.
    if (cursor && i == 0) {
      out.hotX = static_cast<int>(r.u16(entry + 4));
      out.hotY = static_cast<int>(r.u16(entry + 6));
    }
    const std::uint32_t size = r.u32(entry + 8);
    const std::uint32_t offset = r.u32(entry + 12);
    if (!r.has(offset, size)) return std::nullopt;
    // The view ends where this image ends, so a false size in its header cannot reach into the
    // next image. It still starts at the file's beginning, because `offset` counts from there.
    auto image = readDib(Reader(bytes.subspan(0, offset + size)), offset, 0, true);
    if (!image) return std::nullopt;
    out.images.push_back(std::move(*image));
  }
  return out;
}

}  // namespace zelmora::files
