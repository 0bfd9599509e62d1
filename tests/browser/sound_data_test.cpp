// The sounds' way to the page's audio: the module's file found by its path and read whole, its
// 8-bit samples as floats, one channel after the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "front/browser/embedded_file.h"
#include "front/browser/wave_samples.h"

namespace zelmora {
namespace {

struct SamplesCase {
  const char* what;
  int channels;
  std::vector<std::uint8_t> interleaved;
  std::vector<float> want;
};

// A sample s becomes (s - 128) / 128: 192 gives 0.5 and 255 gives 127/128, so +1 is never reached.
// Dividing by a power of two is exact in float, which lets the vectors be compared for equality.
// In the first stereo case, left is 0 128 192 and right is 255 64 128.
TEST(WaveSamples, EightBitSamplesBecomeFloatsChannelAfterChannel) {
  const SamplesCase cases[] = {
      {"mono: silence, the extremes, one step each side",
       1,
       {128, 0, 255, 129, 127},
       {0, -1, 127 / 128.0f, 1 / 128.0f, -1 / 128.0f}},
      {"stereo: left samples first, then right", 2, {0, 255, 128, 64, 192, 128}, {-1, 0, 0.5f, 127 / 128.0f, -0.5f, 0}},
      {"stereo with half a frame at the end: dropped", 2, {0, 255, 7}, {-1, 127 / 128.0f}},
      {"no samples", 2, {}, {}},
      {"no channels", 0, {1, 2, 3}, {}},
  };
  for (const SamplesCase& c : cases) {
    EXPECT_EQ(planarSamples(c.channels, c.interleaved), c.want) << c.what;
  }
}

TEST(EmbeddedFile, ReadsTheWholeFileAndNothingForAMissingOne) {
  std::vector<std::uint8_t> bytes(70000);
  // i * 7 alone would repeat every 256 bytes; i / 256 shifts each block by one, so a block read
  // twice in a row shows. With 70000 bytes, a length cut to 16 bits would come out as 4464.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  const std::uint8_t other[] = {1, 2, 3};
  const EmbeddedFile files[] = {
      {"/sounds/other.wav", other, sizeof other},
      {"/pictures/big.bmp", bytes.data(), bytes.size()},
      {"/pictures/empty.bmp", bytes.data(), 0},
  };
  EXPECT_EQ(readEmbeddedFile(files, "/pictures/big.bmp"), bytes);
  EXPECT_EQ(readEmbeddedFile(files, "/sounds/other.wav"), std::vector<std::uint8_t>({1, 2, 3}));
  EXPECT_TRUE(readEmbeddedFile(files, "/pictures/empty.bmp").empty()) << "an empty file";
  // A missing file gives the same empty result as an empty one, so a caller can't tell them apart
  // by it.
  EXPECT_TRUE(readEmbeddedFile(files, "/pictures/missing.bmp").empty()) << "a missing file";
  EXPECT_TRUE(readEmbeddedFile(files, "big.bmp").empty()) << "a name without its folder";
  EXPECT_TRUE(readEmbeddedFile({}, "/pictures/big.bmp").empty()) << "no files at all";
}

}  // namespace
}  // namespace zelmora
