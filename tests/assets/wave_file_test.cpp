// The wave reader: what the writer wrote comes back unchanged, files from other writers are
// read as they are meant, damaged ones are refused with the reason, and the packed sounds read
// as catalogued.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/file_formats.h"
#include "assets/qt_assets.h"

namespace zelmora {
namespace {

using files::Bytes;

// Low byte first, as RIFF stores its numbers: 11025 is 0x2B11 and goes out as 11 2B. The casts
// keep only the lowest eight bits of each shifted value.
void put16(Bytes& b, int v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}
// Exactly four characters are read, so a shorter tag must be padded with spaces, as "fmt " is.
void putTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(tag[i]));
}

// A chunk with its pad byte when the body is odd.
void chunk(Bytes& b, const char* tag, const Bytes& body, bool pad = true) {
  putTag(b, tag);
  // The size counts the body without its pad byte: a body of 5 records 5 although 6 bytes follow.
  put32(b, std::uint32_t(body.size()));
  b.insert(b.end(), body.begin(), body.end());
  if (pad && body.size() % 2) b.push_back(0);
}

// A negative blockAlign means derive it: 2 channels of 8 bits give 2. Zero or more is written as
// given, which lets a case state a block size that contradicts the channels.
Bytes format(int tag, int channels, std::uint32_t rate, int bits, int blockAlign = -1) {
  Bytes f;
  put16(f, tag);
  put16(f, channels);
  put32(f, rate);
  const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
  put32(f, rate * std::uint32_t(align));
  put16(f, align);
  put16(f, bits);
  return f;
}

// The size is known only once the chunks are in, so a zero holds its place and is overwritten at
// bytes 4 to 7. It leaves out the tag and the size field themselves: the mono case below is 50
// bytes long and records 42.
Bytes riff(const std::function<void(Bytes&)>& chunks) {
  Bytes b;
  putTag(b, "RIFF");
  put32(b, 0);
  putTag(b, "WAVE");
  chunks(b);
  const std::uint32_t size = std::uint32_t(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = std::uint8_t(size >> (8 * i));
  return b;
}

// Neighbouring samples differ, so one that is lost, repeated or shifted shows up in a comparison.
// A shorter ramp is the beginning of a longer one, which is how a case can expect ramp(4) from
// ramp(5).
Bytes ramp(std::size_t n) {
  Bytes s(n);
  for (std::size_t i = 0; i < n; ++i) s[i] = std::uint8_t(100 + i);
  return s;
}

// A file with this format chunk and eight samples of data.
Bytes withFormat(const Bytes& fmt) {
  return riff([&fmt](Bytes& b) {
    chunk(b, "fmt ", fmt);
    chunk(b, "data", ramp(8));
  });
}

struct GoodCase {
  const char* name;
  Bytes file;
  int rate;
  int channels;
  Bytes samples;
};

TEST(WaveFile, ReadsGoodFiles) {
  const GoodCase cases[] = {
      {"mono", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 1, 11025, 8));
         chunk(b, "data", ramp(6));
       }),
       11025, 1, ramp(6)},
      {"stereo after an odd chunk and its pad byte", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 2, 22050, 8));
         // Three bytes of body, so a pad byte follows. A reader that steps by the recorded size
         // alone would look for "data" one byte too early.
         chunk(b, "LIST", Bytes{'I', 'N', 'F'});
         chunk(b, "data", ramp(8));
       }),
       22050, 2, ramp(8)},
      {"odd data with its pad byte, then another chunk", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 1, 8000, 8));
         chunk(b, "data", ramp(5));
         chunk(b, "note", Bytes{1, 2});
       }),
       8000, 1, ramp(5)},
      {"odd data last, pad byte missing", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 1, 8000, 8));
         // The file ends right after the seventh sample; the missing pad byte must not count as a
         // chunk running past the end.
         chunk(b, "data", ramp(7), false);
       }),
       8000, 1, ramp(7)},
      {"a partial last frame is dropped", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 2, 44100, 8));
         // Stereo frames take two bytes, so five bytes hold two frames and the fifth byte is left
         // over.
         chunk(b, "data", ramp(5));
       }),
       44100, 2, ramp(4)},
      {"format after the data, longer format chunk", riff([](Bytes& b) {
         chunk(b, "data", ramp(4));
         Bytes f = format(1, 1, 11025, 8);
         put16(f, 0);  // the extra size field some writers add
         chunk(b, "fmt ", f);
       }),
       11025, 1, ramp(4)},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled beforehand to show that a successful read clears the reason.
    std::string why = "stale";
    const auto wave = files::decodeWave(c.file, &why);
    // ASSERT rather than EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(wave.has_value()) << why;
    EXPECT_EQ(why, "");
    EXPECT_EQ(wave->rate, c.rate);
    EXPECT_EQ(wave->channels, c.channels);
    EXPECT_EQ(wave->samples, c.samples);
  }
}

struct BrokenCase {
  const char* name;
  Bytes file;
  const char* why;
};

TEST(WaveFile, RefusesBrokenFilesAndSaysWhy) {
  Bytes notWave = riff([](Bytes& b) { chunk(b, "data", ramp(4)); });
  // Bytes 8 to 11 hold the form type; the RIFF tag and the size stay valid.
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  Bytes truncatedHeader = riff([](Bytes& b) { chunk(b, "fmt ", format(1, 1, 8000, 8)); });
  // Ten bytes end in the middle of "WAVE".
  truncatedHeader.resize(10);
  // Some files break more than one rule, so the expected text also fixes which check speaks first:
  // 32-bit float is reported as not PCM, not for its bits, and zero channels before the block size
  // that cannot match them.
  const BrokenCase cases[] = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"cut inside the RIFF header", truncatedHeader, "not a RIFF WAVE file"},
      {"not WAVE", notWave, "not a RIFF WAVE file"},
      {"float samples", withFormat(format(3, 1, 8000, 32)), "not PCM"},
      {"extensible format", withFormat(format(0xFFFE, 1, 8000, 8)), "not PCM"},
      {"16-bit", withFormat(format(1, 1, 8000, 16)), "not 8 bits a sample"},
      {"no channels", withFormat(format(1, 0, 8000, 8, 1)), "bad channel count"},
      {"rate zero", withFormat(format(1, 1, 0, 8)), "bad sample rate"},
      {"block size not the channel count", withFormat(format(1, 2, 8000, 8, 4)),
       "block size does not fit the channels"},
      {"short format chunk", withFormat(Bytes{1, 0, 1, 0, 0x40, 0x1f, 0, 0}), "the format chunk is too short"},
      {"truncated data",
       [] {
         Bytes b = riff([](Bytes& w) {
           chunk(w, "fmt ", format(1, 1, 8000, 8));
           chunk(w, "data", ramp(100));
         });
         // Cut after the sizes were written: the data chunk still claims 100 bytes while 90
         // remain.
         b.resize(b.size() - 10);
         return b;
       }(),
       "a chunk runs past the end of the file"},
      {"no format chunk", riff([](Bytes& b) { chunk(b, "data", ramp(8)); }), "no format chunk"},
      {"no data chunk", riff([](Bytes& b) { chunk(b, "fmt ", format(1, 1, 8000, 8)); }), "no data chunk"},
      {"less than one frame", riff([](Bytes& b) {
         chunk(b, "fmt ", format(1, 2, 8000, 8));
         // The pad byte brings the file to two bytes here, but the recorded size is 1, and a
         // stereo frame must not be completed with padding.
         chunk(b, "data", ramp(1));
       }),
       "no samples"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(files::decodeWave(c.file, &why).has_value());
    EXPECT_EQ(why, c.why);
  }
}

// Empty both when the resource cannot be opened and when the decoder refuses it.
std::optional<files::DecodedWave> embedded(SoundId id) {
  QFile file(soundResource(id));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  return files::decodeWave(
      {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
}

TEST(WaveFile, ReadsThePackedSoundsAsCatalogued) {
  for (const SoundEntry& entry : soundCatalogue()) {
    SCOPED_TRACE(entry.fileName);
    const auto wave = embedded(entry.id);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->rate, entry.rate);
    EXPECT_EQ(wave->channels, entry.channels);
    // Samples are single bytes, interleaved by channel, so 1000 stereo frames make 2000.
    EXPECT_EQ(wave->samples.size(), std::size_t(entry.frames) * std::size_t(entry.channels));
  }
}

struct RoundTrip {
  const char* name;
  int rate;
  int channels;
  Bytes samples;
};

// A mistake shared by writer and reader would cancel out here; the files built by hand in
// ReadsGoodFiles check the reader independently.
TEST(WaveFile, ReadsBackWhatItWrote) {
  Bytes everyValue(256);
  for (std::size_t i = 0; i < everyValue.size(); ++i) everyValue[i] = static_cast<std::uint8_t>(i);
  const RoundTrip cases[] = {
      {"mono, one sample", 11025, 1, {128}},
      {"mono, odd length: a pad byte follows", 8000, 1, ramp(7)},
      {"stereo", 22050, 2, ramp(8)},
      {"every sample value", 44100, 1, everyValue},
      {"the most channels", 8000, files::kWaveMaxChannels, ramp(2 * files::kWaveMaxChannels)},
      {"the highest rate", static_cast<int>(files::kWaveMaxRate), 1, ramp(3)},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = files::encodeWave(c.rate, c.channels, c.samples);
    std::string why = "stale";
    const auto wave = files::decodeWave(file, &why);
    ASSERT_TRUE(wave.has_value()) << why;
    EXPECT_EQ(why, "");
    EXPECT_EQ(wave->rate, c.rate);
    EXPECT_EQ(wave->channels, c.channels);
    EXPECT_EQ(wave->samples, c.samples);
  }
}

// Written correctly, refused anyway: more than the sound server plays.
TEST(WaveFile, RefusesWhatTheSoundServerCannotPlay) {
  // Each value is one past a limit that ReadsBackWhatItWrote accepts, so together they pin both
  // limits as inclusive. The samples form whole frames, leaving the limit as the only ground for
  // refusal.
  const BrokenCase cases[] = {
      {"one channel too many", files::encodeWave(8000, files::kWaveMaxChannels + 1, ramp(files::kWaveMaxChannels + 1)),
       "bad channel count"},
      {"a rate too high", files::encodeWave(static_cast<int>(files::kWaveMaxRate) + 1, 1, ramp(2)), "bad sample rate"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(files::decodeWave(c.file, &why).has_value());
    EXPECT_EQ(why, c.why);
  }
}

// The reason argument may be left out, on the refusing path as well as on the successful one.
TEST(WaveFile, WithoutAReasonWantedStillRefuses) {
  EXPECT_FALSE(files::decodeWave(Bytes{'R', 'I', 'F', 'F'}).has_value());
  EXPECT_TRUE(files::decodeWave(files::encodeWave(8000, 1, ramp(2))).has_value());
}

}  // namespace
}  // namespace zelmora
