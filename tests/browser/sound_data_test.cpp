// The sounds' way to the page's audio: the embedded file read whole, its 8-bit samples as
// floats, one channel after the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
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
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("zelmora-embedded-" + std::to_string(::getpid()));
  std::vector<std::uint8_t> bytes(70000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(readEmbeddedFile(path.string()), bytes);
  std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
  EXPECT_TRUE(readEmbeddedFile(path.string()).empty()) << "an empty file";
  std::filesystem::remove(path);
  EXPECT_TRUE(readEmbeddedFile(path.string()).empty()) << "a missing file";
}

}  // namespace
}  // namespace zelmora
