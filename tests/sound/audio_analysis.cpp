/*
 * Turns PCM bytes into interleaved float samples and measures them by time span, keeping nothing
 * between calls. Both decoders end in the same `Audio` form, and 16-bit waves go through
 * `fromS16le`. Most measurements turn seconds into frames with `frameAt`, which clamps to the
 * audio, so a span reaching past an end is cut short. `envelope` instead keeps its windows at full
 * width and lets the outside count as silence. `envelopeMatch` rests on that: it slides envelopes
 * of the recording against one of the reference and scores them with `correlation`.
 */
#include "tests/sound/audio_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace zelmora::sound {

namespace {

// The caller must make sure four bytes are there. The top byte is widened to unsigned before its
// shift, as a promoted int shifted by 24 could reach the sign bit.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Compares exactly four bytes, so `tag` needs four characters and `b` four bytes from `at`.
bool tagIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
  return std::memcmp(b.data() + at, tag.data(), 4) == 0;
}

// The first frame at or after `seconds`, within [0, frames].
int frameAt(const Audio& a, double seconds) {
  // Rounds to the nearest frame: 0.10004 s at 8000 Hz is 800.32 frames and gives 800.
  const long f = std::lround(seconds * a.rate);
  return static_cast<int>(std::clamp<long>(f, 0, a.frames()));
}

}  // namespace

std::optional<Audio> decodeWave(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !tagIs(bytes, 0, "RIFF") || !tagIs(bytes, 8, "WAVE")) return std::nullopt;
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::optional<std::span<const std::uint8_t>> data;
  // Needs a whole 8-byte chunk header to go on; a shorter tail ends the walk. Chunks of other
  // kinds are stepped over, and "fmt " and "data" may come in either order, since the data is only
  // noted here and decoded afterwards.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t size = le32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps `body` within the bytes, so this subtraction cannot wrap.
    if (size > bytes.size() - body) return std::nullopt;
    // The fields read below reach up to byte 15 of the chunk.
    if (tagIs(bytes, at, "fmt ") && size >= 16) {
      format = le16(bytes, body);
      channels = le16(bytes, body + 2);
      rate = static_cast<int>(le32(bytes, body + 4));
      bits = le16(bytes, body + 14);
    } else if (tagIs(bytes, at, "data")) {
      data = bytes.subspan(body, size);
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  // The zeros set at the start make a wave without a usable "fmt " chunk fail here. Format 1 is
  // PCM.
  if (format != 1 || channels < 1 || rate < 1 || !data || (bits != 8 && bits != 16)) return std::nullopt;
  if (bits == 16) return fromS16le(*data, rate, channels);
  Audio a{rate, channels, {}};
  // Rounds down to whole frames: 5 bytes in stereo give 4 samples.
  const std::size_t n = data->size() / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
  a.samples.reserve(n);
  for (std::size_t i = 0; i < n; ++i) a.samples.push_back(((*data)[i] - 128) / 128.0f);
  return a;
}

Audio fromS16le(std::span<const std::uint8_t> bytes, int rate, int channels) {
  Audio a{rate, channels, {}};
  const std::size_t frameBytes = 2 * static_cast<std::size_t>(channels);
  const std::size_t n = bytes.size() / frameBytes * static_cast<std::size_t>(channels);
  a.samples.reserve(n);
  // The cast restores the sign: 0x8000 becomes -32768 and so -1.0.
  for (std::size_t i = 0; i < n; ++i) a.samples.push_back(static_cast<std::int16_t>(le16(bytes, 2 * i)) / 32768.0f);
  return a;
}

std::vector<Stretch> loudStretches(const Audio& audio, double window, double threshold, double bridge) {
  std::vector<Stretch> out;
  // Only whole windows are measured; a shorter tail is left out.
  const int windows = static_cast<int>(audio.seconds() / window);
  for (int k = 0; k < windows; ++k) {
    const int from = frameAt(audio, k * window), to = frameAt(audio, (k + 1) * window);
    double sum = 0;
    for (int f = from; f < to; ++f) {
      for (int c = 0; c < audio.channels; ++c) sum += double(audio.at(f, c)) * audio.at(f, c);
    }
    const int n = (to - from) * audio.channels;
    if (n == 0 || std::sqrt(sum / n) <= threshold) continue;
    const double start = k * window, end = (k + 1) * window;
    // Neighbouring loud windows have a gap of 0 and join here too, so `bridge` must be above 0 or
    // each window would become its own stretch.
    if (!out.empty() && start - out.back().end < bridge) {
      out.back().end = end;
    } else {
      out.push_back({start, end});
    }
  }
  return out;
}

Levels levels(const Audio& audio, double from, double to, double fullScale) {
  Levels l;
  const int a = frameAt(audio, from), b = frameAt(audio, to);
  double sum = 0;
  // Goes channel by channel so that a full-scale run is counted over consecutive frames of one
  // channel and starts afresh in the next.
  for (int c = 0; c < audio.channels; ++c) {
    int run = 0;
    for (int f = a; f < b; ++f) {
      const double v = std::fabs(audio.at(f, c));
      l.peak = std::max(l.peak, v);
      sum += v * v;
      run = v >= fullScale ? run + 1 : 0;
      l.longestFullScaleRun = std::max(l.longestFullScaleRun, run);
    }
  }
  const int n = (b - a) * audio.channels;
  l.rms = n > 0 ? std::sqrt(sum / n) : 0.0;
  return l;
}

std::optional<double> firstAbove(const Audio& audio, double from, double to, double level) {
  const int a = frameAt(audio, from), b = frameAt(audio, to);
  // Frames form the outer loop, so the earliest time wins whichever channel it is in.
  for (int f = a; f < b; ++f) {
    for (int c = 0; c < audio.channels; ++c) {
      if (std::fabs(audio.at(f, c)) > level) return static_cast<double>(f) / audio.rate;
    }
  }
  return std::nullopt;
}

double channelRms(const Audio& audio, int channel, double from, double to) {
  const int a = frameAt(audio, from), b = frameAt(audio, to);
  double sum = 0;
  for (int f = a; f < b; ++f) sum += double(audio.at(f, channel)) * audio.at(f, channel);
  return b > a ? std::sqrt(sum / (b - a)) : 0.0;
}

std::vector<double> envelope(const Audio& audio, int channel, double start, double hop, int count) {
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int k = 0; k < count; ++k) {
    // Not clamped, unlike `frameAt`: the divisor below stays the full window width, so a window
    // half outside the audio reads quieter.
    const long from = std::lround((start + k * hop) * audio.rate);
    const long to = std::lround((start + (k + 1) * hop) * audio.rate);
    double sum = 0;
    for (long f = std::max(from, 0L); f < std::min<long>(to, audio.frames()); ++f) {
      sum += double(audio.at(static_cast<int>(f), channel)) * audio.at(static_cast<int>(f), channel);
    }
    out.push_back(to > from ? std::sqrt(sum / double(to - from)) : 0.0);
  }
  return out;
}

double correlation(std::span<const double> a, std::span<const double> b) {
  const std::size_t n = std::min(a.size(), b.size());
  if (n < 2) return 0;
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < n; ++i) ma += a[i], mb += b[i];
  ma /= double(n), mb /= double(n);
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  // A constant series has no variance, and the division below would be by zero.
  if (saa <= 0 || sbb <= 0) return 0;
  return sab / std::sqrt(saa * sbb);
}

double envelopeMatch(const Audio& recorded, double recordedStart, const Audio& reference, double referenceStart,
                     double length, double maxShift) {
  constexpr double kHop = 0.010;
  constexpr double kShiftStep = 0.002;
  const int count = static_cast<int>(length / kHop);
  double worst = 1.0;
  for (int c = 0; c < recorded.channels; ++c) {
    // A reference with fewer channels lends its last one to the remaining channels of the
    // recording.
    const int refChannel = reference.channels == 1 ? 0 : std::min(c, reference.channels - 1);
    const std::vector<double> ref = envelope(reference, refChannel, referenceStart, kHop, count);
    double best = -1.0;
    // The small allowance keeps the last shift in despite rounding in the repeated additions: 0.1
    // gives 101 shifts, from -0.1 to +0.1.
    for (double shift = -maxShift; shift <= maxShift + 1e-9; shift += kShiftStep) {
      best = std::max(best, correlation(envelope(recorded, c, recordedStart + shift, kHop, count), ref));
    }
    worst = std::min(worst, best);
  }
  return worst;
}

}  // namespace zelmora::sound
