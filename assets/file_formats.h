#pragma once
// Writers and readers for the few file layouts the pictures and sounds are stored in:
// Windows bitmaps, icons and cursors, and 8-bit PCM waves. No toolkit: the maker writes with
// these and the program reads with them, so both agree byte for byte.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelmora::files {

using Bytes = std::vector<std::uint8_t>;

// Pixels top row first, each 0xAARRGGBB. Alpha is 0 (transparent) or 255.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;

  Image() = default;
  Image(int w, int h, std::uint32_t fill = 0xFF000000u)
      : width(w), height(h), argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}
  std::uint32_t at(int x, int y) const { return argb[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t& at(int x, int y) { return argb[static_cast<std::size_t>(y) * width + x]; }
};

// The distinct opaque colours of an image (0xRRGGBB, ascending), and black when any pixel is
// transparent (a masked pixel stores black). Empty when there are more than `limit`.
std::vector<std::uint32_t> coloursOf(const Image& image, std::size_t limit);

// A bitmap of 24, 8 or 4 bits per pixel. For 8 and 4 bits every pixel's colour must be in
// `palette` (0xRRGGBB; padded with black to 256 or 16 entries). Throws std::invalid_argument.
Bytes encodeBitmap(const Image& image, int bitsPerPixel, std::span<const std::uint32_t> palette = {});

// An icon (or, with `cursor`, a cursor with its hot spot) of 16-colour images with masks;
// each image's palette is made from its own colours. Throws std::invalid_argument.
Bytes encodeIcon(std::span<const Image> images, bool cursor = false, int hotX = 0, int hotY = 0);

// An 8-bit unsigned PCM wave; `samples` interleaved, whole frames.
Bytes encodeWave(int rate, int channels, std::span<const std::uint8_t> samples);

// The most channels and frames a second a wave may have: what the sound server plays.
inline constexpr int kWaveMaxChannels = 32;
inline constexpr std::uint32_t kWaveMaxRate = 384000;

struct DecodedWave {
  int rate = 0;
  int channels = 0;
  Bytes samples;  // interleaved, whole frames only
};

// Reads a RIFF WAVE file of 8-bit unsigned PCM. Nothing for any other format or a damaged file;
// `why` then says what was wrong, and is emptied on success. A trailing partial frame is dropped.
std::optional<DecodedWave> decodeWave(std::span<const std::uint8_t> file, std::string* why = nullptr);

struct DecodedImage {
  int bitsPerPixel = 0;
  int paletteSize = 0;  // colours in the palette, 0 for 24 bits
  bool masked = false;  // an icon image: its AND mask is applied to alpha
  Image image;
};

struct DecodedPicture {
  enum class Kind : std::uint8_t { Bitmap, Icon, Cursor } kind = Kind::Bitmap;
  std::vector<DecodedImage> images;  // in file order
  int hotX = 0, hotY = 0;            // cursors only
};

// Reads a bitmap (1, 4, 8 or 24 bits, uncompressed), icon or cursor; nullopt when malformed.
std::optional<DecodedPicture> decodePicture(std::span<const std::uint8_t> bytes);

}  // namespace zelmora::files
