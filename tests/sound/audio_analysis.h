#pragma once
// Measurements on recorded sound for the playback test: where it is loud, how loud, whether it
// clips, and whether its loudness over time follows a reference wave.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zelmora::sound {

// Interleaved samples scaled to -1 .. 1 (full scale of the source format).
struct Audio {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;

  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
  double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
  float at(int frame, int channel) const {
    return samples[static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels) +
                   static_cast<std::size_t>(channel)];
  }
};

// A PCM wave of 8 bits (unsigned) or 16 bits (signed, little endian); nullopt when malformed.
std::optional<Audio> decodeWave(std::span<const std::uint8_t> bytes);

// Raw signed 16-bit little endian frames, as parec writes them; a trailing partial frame is dropped.
Audio fromS16le(std::span<const std::uint8_t> bytes, int rate, int channels);

// A time span in seconds from the start of the audio.
struct Stretch {
  double start = 0;
  double end = 0;
  double length() const { return end - start; }
};

// The stretches where the RMS of consecutive windows (all channels together) exceeds
// `threshold`; gaps shorter than `bridge` seconds are joined, since music has short rests.
std::vector<Stretch> loudStretches(const Audio& audio, double window, double threshold, double bridge);

struct Levels {
  double peak = 0;              // largest absolute sample, any channel
  double rms = 0;               // over all channels
  int longestFullScaleRun = 0;  // consecutive frames at full scale in one channel
};

// Levels in [from, to) seconds. A sample counts as full scale at or above `fullScale`.
Levels levels(const Audio& audio, double from, double to, double fullScale = 32767.0 / 32768.0);

// RMS of one channel in windows of `hop` seconds from `start`, `count` windows; frames outside
// the audio count as silence. Window k covers frames from round((start + k·hop)·rate).
std::vector<double> envelope(const Audio& audio, int channel, double start, double hop, int count);

// The time of the first frame in [from, to) seconds where any channel's magnitude exceeds
// `level`; nullopt when there is none.
std::optional<double> firstAbove(const Audio& audio, double from, double to, double level);

// RMS of one channel in [from, to) seconds.
double channelRms(const Audio& audio, int channel, double from, double to);

// Pearson correlation of two series of equal length; 0 when either is constant.
double correlation(std::span<const double> a, std::span<const double> b);

// How well the loudness of `recorded` from `recordedStart` follows that of `reference` from
// `referenceStart` over `length` seconds: the best correlation of their 10 ms envelopes over
// shifts of up to ±`maxShift` seconds, taken for each channel of the recording (a mono
// reference is compared with every channel) and the worst channel reported.
double envelopeMatch(const Audio& recorded, double recordedStart, const Audio& reference, double referenceStart,
                     double length, double maxShift);

}  // namespace zelmora::sound
