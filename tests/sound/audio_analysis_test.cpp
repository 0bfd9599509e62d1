// The measurements the playback test relies on, on made-up signals with known answers.
#include "tests/sound/audio_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

namespace zelmora::sound {
namespace {

// Times are in seconds, and `end` is exclusive.
struct Burst {
  double start, end, amplitude, hz;
};

// Sine bursts, the same in every channel, in silence.
Audio bursts(int rate, int channels, double seconds, std::initializer_list<Burst> list) {
  Audio a{rate, channels, std::vector<float>(static_cast<std::size_t>(seconds * rate) * channels, 0.0f)};
  for (const Burst& b : list) {
    // The phase counts from the start of the audio, not of the burst, so a burst begins at zero
    // only where `hz * start` is a whole number of half cycles. Overlapping bursts overwrite
    // rather than add, and each must end within `seconds`, as the index is not checked.
    for (int f = static_cast<int>(b.start * rate); f < static_cast<int>(b.end * rate); ++f) {
      const float v = static_cast<float>(b.amplitude * std::sin(2 * std::numbers::pi * b.hz * f / rate));
      for (int c = 0; c < channels; ++c) a.samples[static_cast<std::size_t>(f) * channels + c] = v;
    }
  }
  return a;
}

// Builds the plain 44-byte header followed by the data, with no pad byte after an odd length.
// `bits` is written as given, so a test can ask for a depth that `decodeWave` refuses.
std::vector<std::uint8_t> waveFile(int rate, int channels, int bits, const std::vector<std::uint8_t>& data) {
  auto put32 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [](std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  std::vector<std::uint8_t> b{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the "fmt " chunk and 8
  // for the data header make 36.
  put32(b, static_cast<std::uint32_t>(36 + data.size()));
  for (char ch : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(ch));
  put32(b, 16);
  put16(b, 1);
  put16(b, static_cast<std::uint16_t>(channels));
  put32(b, static_cast<std::uint32_t>(rate));
  put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
  put16(b, static_cast<std::uint16_t>(channels * bits / 8));
  put16(b, static_cast<std::uint16_t>(bits));
  for (char ch : std::string("data")) b.push_back(static_cast<std::uint8_t>(ch));
  put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(DecodeWave, EightBitUnsignedIsCentredOn128) {
  // Interleaved, so the frames are (128, 0) and (255, 192); the last sample is (192 - 128) / 128 =
  // 0.5.
  const auto w = decodeWave(waveFile(11025, 2, 8, {128, 0, 255, 192}));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->rate, 11025);
  EXPECT_EQ(w->channels, 2);
  EXPECT_EQ(w->frames(), 2);
  EXPECT_FLOAT_EQ(w->at(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(w->at(0, 1), -1.0f);
  EXPECT_FLOAT_EQ(w->at(1, 0), 127.0f / 128);
  EXPECT_FLOAT_EQ(w->at(1, 1), 0.5f);
}

TEST(DecodeWave, SixteenBitSignedLittleEndian) {
  // Low byte first, these are 0x8000, 0x7fff and 0x4000: both ends of the range and half scale.
  const auto w = decodeWave(waveFile(44100, 1, 16, {0x00, 0x80, 0xff, 0x7f, 0x00, 0x40}));
  ASSERT_TRUE(w);
  ASSERT_EQ(w->frames(), 3);
  EXPECT_FLOAT_EQ(w->at(0, 0), -1.0f);
  EXPECT_FLOAT_EQ(w->at(1, 0), 32767.0f / 32768);
  EXPECT_FLOAT_EQ(w->at(2, 0), 0.5f);
}

TEST(DecodeWave, RejectsWhatItCannotRead) {
  auto truncated = waveFile(8000, 1, 8, {1, 2, 3, 4});
  truncated.resize(truncated.size() - 2);  // the data chunk claims more than there is
  // Its chunks are well formed, so it is refused only by the check on the bit depth.
  auto twentyFour = waveFile(8000, 1, 24, {1, 2, 3});
  auto notWave = waveFile(8000, 1, 8, {1});
  // Byte 8 is the first letter of "WAVE".
  notWave[8] = 'X';
  for (const auto& bytes : {truncated, twentyFour, notWave, std::vector<std::uint8_t>{}}) {
    EXPECT_FALSE(decodeWave(bytes));
  }
}

TEST(FromS16le, DropsATrailingPartialFrame) {
  // A stereo frame takes 4 bytes, so the fifth is left over. 0xc000 is -16384, which gives -0.5.
  const Audio a = fromS16le(std::vector<std::uint8_t>{0x00, 0x40, 0x00, 0xc0, 0x01}, 22050, 2);
  ASSERT_EQ(a.frames(), 1);
  EXPECT_FLOAT_EQ(a.at(0, 0), 0.5f);
  EXPECT_FLOAT_EQ(a.at(0, 1), -0.5f);
}

// The signal is the sum of `bursts`; `expected` lists the stretches in order of time.
struct StretchCase {
  const char* name;
  std::vector<Burst> bursts;
  std::vector<Stretch> expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }

class LoudStretches : public ::testing::TestWithParam<StretchCase> {};

TEST_P(LoudStretches, FindsTheBurstsToTheWindow) {
  const StretchCase& t = GetParam();
  Audio a = bursts(8000, 2, 6.0, {});
  for (const Burst& b : t.bursts) {
    // Each burst is made alone and added, because `bursts` would overwrite where two overlap.
    const Audio one = bursts(8000, 2, 6.0, {b});
    for (std::size_t i = 0; i < a.samples.size(); ++i) a.samples[i] += one.samples[i];
  }
  const std::vector<Stretch> found = loudStretches(a, 0.05, 0.003, 0.5);
  ASSERT_EQ(found.size(), t.expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    // Found edges lie on multiples of the 0.05 s window, so they may be off by one window; the
    // extra 0.001 absorbs rounding.
    EXPECT_NEAR(found[i].start, t.expected[i].start, 0.051) << "stretch " << i;
    EXPECT_NEAR(found[i].end, t.expected[i].end, 0.051) << "stretch " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, LoudStretches,
    ::testing::Values(StretchCase{"silence", {}, {}}, StretchCase{"one", {{1.0, 3.0, 0.5, 440}}, {{1.0, 3.0}}},
                      StretchCase{"two_apart", {{0.5, 1.5, 0.5, 440}, {3.0, 4.2, 0.2, 660}}, {{0.5, 1.5}, {3.0, 4.2}}},
                      StretchCase{"short_rest_bridged", {{0.5, 1.5, 0.5, 440}, {1.8, 2.5, 0.5, 440}}, {{0.5, 2.5}}},
                      StretchCase{"below_threshold", {{1.0, 2.0, 0.003, 440}}, {}},
                      StretchCase{"just_above_threshold", {{1.0, 2.0, 0.006, 440}}, {{1.0, 2.0}}},
                      StretchCase{"to_the_end", {{4.0, 6.0, 0.5, 440}}, {{4.0, 6.0}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Levels, PeakRmsAndFullScaleRuns) {
  // At 8000 Hz a 100 Hz sine has 80 frames per cycle, so a sample falls right on its crest and the
  // peak reaches 0.5.
  Audio a = bursts(8000, 2, 1.0, {{0.0, 1.0, 0.5, 100}});
  Levels l = levels(a, 0.0, 1.0);
  EXPECT_NEAR(l.peak, 0.5, 0.001);
  EXPECT_NEAR(l.rms, 0.5 / std::sqrt(2.0), 0.001);
  EXPECT_EQ(l.longestFullScaleRun, 0);

  // Clipped: five frames in a row at full scale in the right channel, three in the left.
  for (int f = 4000; f < 4005; ++f) a.samples[static_cast<std::size_t>(f) * 2 + 1] = 1.0f;
  // Negative on purpose: runs are counted on the magnitude, so -1.0 is full scale as well.
  for (int f = 6000; f < 6003; ++f) a.samples[static_cast<std::size_t>(f) * 2] = -1.0f;
  l = levels(a, 0.0, 1.0);
  EXPECT_EQ(l.peak, 1.0);
  EXPECT_EQ(l.longestFullScaleRun, 5);
  // 0.7 s is frame 5600, after the run at 4000 and before the one at 6000.
  EXPECT_EQ(levels(a, 0.7, 1.0).longestFullScaleRun, 3);  // only the left one's run is inside
  EXPECT_EQ(levels(a, 0.0, 0.4).longestFullScaleRun, 0);
}

TEST(FirstAbove, FindsTheOnsetToTheFrame) {
  const Audio a = bursts(8000, 1, 2.0, {{0.7, 1.0, 0.5, 250}});  // sin is 0 at the first frame
  const auto at = firstAbove(a, 0.0, 2.0, 0.01);
  ASSERT_TRUE(at);
  // The second frame of the burst is already about 0.5 · sin(2π · 250 / 8000) = 0.098, well over
  // the level of 0.01, so the onset is found one frame late.
  EXPECT_NEAR(*at, 0.7, 2.0 / 8000);
  // The burst's end is exclusive, so from 1.0 s on there is only silence.
  EXPECT_FALSE(firstAbove(a, 1.0, 2.0, 0.01));
  EXPECT_FALSE(firstAbove(a, 0.0, 2.0, 0.6));
}

TEST(Correlation, SignAndDegenerateSeries) {
  const std::vector<double> up{1, 2, 3, 4}, down{4, 3, 2, 1}, flat{2, 2, 2, 2};
  EXPECT_NEAR(correlation(up, up), 1.0, 1e-12);
  EXPECT_NEAR(correlation(up, down), -1.0, 1e-12);
  // Exactly 0, from the early return for a series without variance.
  EXPECT_EQ(correlation(up, flat), 0.0);
}

// A beat of decaying notes, as a melody's loudness looks.
Audio melody(int rate, int channels, double offset, bool reversed) {
  // Four seconds hold the three seconds of notes for an `offset` of up to 1.
  Audio a{rate, channels, std::vector<float>(static_cast<std::size_t>(4 * rate) * channels, 0.0f)};
  for (int f = 0; f < a.frames(); ++f) {
    const double t = f / static_cast<double>(rate) - offset;
    if (t < 0 || t >= 3.0) continue;
    // Reversing runs the loudness backwards, so notes swell instead of decaying and the accents
    // come in opposite order.
    const double u = reversed ? 3.0 - t : t;
    // Twelve notes of 0.25 s, every third one accented. At u = 0.8 this is note 3, 0.05 s in:
    // amplitude 0.6 · exp(-0.6), about 0.33, at 420 Hz.
    const int note = static_cast<int>(u / 0.25);
    const double inNote = u - note * 0.25;
    const double amp = (note % 3 == 0 ? 0.6 : 0.3) * std::exp(-inNote * 12);
    const double v = amp * std::sin(2 * std::numbers::pi * (300 + 40 * note) * t);
    for (int c = 0; c < channels; ++c) a.samples[static_cast<std::size_t>(f) * channels + c] = static_cast<float>(v);
  }
  return a;
}

TEST(EnvelopeMatch, SameSoundAtAnotherRateAndShiftMatches) {
  const Audio wave = melody(11025, 1, 0.0, false);
  const Audio heard = melody(44100, 2, 0.53, false);                 // played later, resampled, in stereo
  // The sound starts at 0.53 s and the search at 0.50 s, so the match lies at a shift of +0.03 s.
  EXPECT_GT(envelopeMatch(heard, 0.50, wave, 0.0, 3.0, 0.1), 0.95);  // found within the shift
}

TEST(EnvelopeMatch, OtherSoundOrWrongPlaceDoesNot) {
  const Audio wave = melody(11025, 1, 0.0, false);
  const Audio backwards = melody(44100, 2, 0.5, true);
  const Audio heard = melody(44100, 2, 0.5, false);
  EXPECT_LT(envelopeMatch(backwards, 0.5, wave, 0.0, 3.0, 0.1), 0.7);
  // The shift may make up only 50 ms of that, which leaves at least 70 ms, a good part of a 250 ms
  // note.
  EXPECT_LT(envelopeMatch(heard, 0.62, wave, 0.0, 3.0, 0.05), 0.7);  // misaligned by 120 ms
}

TEST(EnvelopeMatch, ReportsTheWorstChannel) {
  const Audio wave = melody(22050, 2, 0.0, false);
  Audio heard = melody(22050, 2, 0.0, false);
  const Audio other = melody(22050, 2, 0.0, true);
  // Only the right channel gets the reversed melody. The left still matches fully, so a score
  // taken from the better channel would come out near 1 and fail the check below.
  for (int f = 0; f < heard.frames(); ++f) heard.samples[static_cast<std::size_t>(f) * 2 + 1] = other.at(f, 1);
  EXPECT_LT(envelopeMatch(heard, 0.0, wave, 0.0, 3.0, 0.1), 0.7);
}

}  // namespace
}  // namespace zelmora::sound
