// zelmora-sound-check: checks a recording of the program's sound output against its waves.
//   zelmora-sound-check RECORDING RATE CHANNELS [--sound NAME WAVE AFTER TOLERANCE]...
// RECORDING is raw signed 16-bit little endian (as parec writes it). Each --sound expects the
// wave WAVE to be heard starting within a second after AFTER seconds of the recording, as long
// as the wave itself is audible (± TOLERANCE seconds), following its loudness, at its level,
// unclipped. Every loud stretch of the recording must belong to one of the sounds.
// Prints the figures and one "ok:" or "FAILED:" line per check; exits 1 when any check fails.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/sound/audio_analysis.h"

namespace {

using namespace zelmora::sound;

constexpr double kWindow = 0.050;          // loudness windows
constexpr double kSilence = 0.003;         // RMS at or below this (about -50 dBFS) is silence
constexpr double kBridge = 0.5;            // rests shorter than this stay inside one stretch
constexpr double kOnsetWithin = 1.0;       // seconds from the cause to the first sound
constexpr double kFirstSound = 1.5 / 128;  // above the quietest step of an 8-bit wave
constexpr double kMinMatch = 0.9;          // envelope correlation with the wave
constexpr double kLevelDb = 3.0;           // allowed level difference to the wave
constexpr int kMaxFullScaleRun = 2;        // longer runs at full scale are clipping

struct Expected {
  std::string name;
  std::string wavePath;
  double after = 0, latest = 0;  // the cause lies between these moments of the recording
  double tolerance = 0;
};

// AFTER is a moment ("12.5") or the span in which the cause happened ("12.5..13.2"): the test
// knows when it acted and when it saw the program react, not the moment in between.
bool parseAfter(const std::string& text, Expected& e) {
  char* end = nullptr;
  e.after = std::strtod(text.c_str(), &end);
  e.latest = e.after;
  if (end == text.c_str()) return false;
  if (*end == '\0') return true;
  if (std::strncmp(end, "..", 2) != 0) return false;
  const char* rest = end + 2;
  e.latest = std::strtod(rest, &end);
  return end != rest && *end == '\0' && e.latest >= e.after;
}

std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

double dB(double v) { return v > 0 ? 20 * std::log10(v) : -999.0; }

int failures = 0;
void check(bool ok, const std::string& what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  if (!ok) ++failures;
}

int usage() {
  std::fputs("usage: zelmora-sound-check RECORDING RATE CHANNELS [--sound NAME WAVE AFTER TOLERANCE]...\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return usage();
  const std::string recordingPath = argv[1];
  const int rate = std::atoi(argv[2]), channels = std::atoi(argv[3]);
  if (rate <= 0 || channels <= 0) return usage();
  std::vector<Expected> expected;
  for (int i = 4; i < argc; i += 5) {
    if (std::string(argv[i]) != "--sound" || i + 4 >= argc) return usage();
    Expected e{argv[i + 1], argv[i + 2], 0, 0, std::atof(argv[i + 4])};
    if (!parseAfter(argv[i + 3], e)) return usage();
    expected.push_back(e);
  }

  const auto raw = readFile(recordingPath);
  if (!raw) {
    std::fprintf(stderr, "cannot read %s\n", recordingPath.c_str());
    return 2;
  }
  const Audio recording = fromS16le(*raw, rate, channels);
  std::printf("recording: %.2f s, %d Hz, %d channels\n", recording.seconds(), rate, channels);
  const std::vector<Stretch> heard = loudStretches(recording, kWindow, kSilence, kBridge);
  for (const Stretch& s : heard) std::printf("heard: %.3f .. %.3f s (%.3f s)\n", s.start, s.end, s.length());
  std::vector<bool> claimed(heard.size(), false);

  for (const Expected& e : expected) {
    const auto bytes = readFile(e.wavePath);
    const std::optional<Audio> wave = bytes ? decodeWave(*bytes) : std::nullopt;
    if (!wave) {
      std::fprintf(stderr, "cannot read the wave %s\n", e.wavePath.c_str());
      return 2;
    }
    // The wave measured as the recording is: its own audible part, one stretch.
    const std::vector<Stretch> audible = loudStretches(*wave, kWindow, kSilence, kBridge);
    if (audible.size() != 1) {
      std::fprintf(stderr, "the wave %s has %zu loud stretches, not one\n", e.wavePath.c_str(), audible.size());
      return 2;
    }
    const Stretch ownPart = audible.front();
    std::printf("%s: wave %.3f s long, audible %.3f .. %.3f s (%.3f s)\n", e.name.c_str(), wave->seconds(),
                ownPart.start, ownPart.end, ownPart.length());

    std::size_t found = heard.size();
    for (std::size_t i = 0; i < heard.size(); ++i) {
      if (!claimed[i] && heard[i].start >= e.after - kWindow && heard[i].start <= e.latest + kOnsetWithin) {
        found = i;
        break;
      }
    }
    char what[256];
    std::snprintf(what, sizeof what, "%s is heard from %.3f s to %.1f s after %.3f s", e.name.c_str(), e.after,
                  kOnsetWithin, e.latest);
    check(found < heard.size(), what);
    if (found == heard.size()) continue;
    claimed[found] = true;
    const Stretch s = heard[found];
    // When the wave started playing: its first sound heard, less the quiet lead in the wave.
    const double heardFirst = firstAbove(recording, s.start, s.end, kFirstSound).value_or(s.start);
    const double waveFirst = firstAbove(*wave, ownPart.start, ownPart.end, kFirstSound).value_or(ownPart.start);
    const double started = heardFirst - waveFirst;
    std::printf("%s: first heard at %.3f s, %.3f s into the wave: started at %.3f s, cause at %.3f .. %.3f s\n",
                e.name.c_str(), heardFirst, waveFirst, started, e.after, e.latest);
    std::snprintf(what, sizeof what, "%s starts at %.3f s, from its cause at %.3f .. %.3f s to %.1f s later",
                  e.name.c_str(), started, e.after, e.latest, kOnsetWithin);
    check(started >= e.after - kWindow && started <= e.latest + kOnsetWithin, what);

    std::snprintf(what, sizeof what, "%s lasts %.3f s, as the wave (%.3f s) ± %.2f s", e.name.c_str(), s.length(),
                  ownPart.length(), e.tolerance);
    check(std::fabs(s.length() - ownPart.length()) <= e.tolerance, what);

    const double length = std::min(s.length(), ownPart.length());
    const double match = envelopeMatch(recording, s.start, *wave, ownPart.start, length, 2 * kWindow);
    std::snprintf(what, sizeof what, "%s follows the wave's loudness (envelope correlation %.3f >= %.2f)",
                  e.name.c_str(), match, kMinMatch);
    check(match >= kMinMatch, what);

    const Levels l = levels(recording, s.start, s.end);
    const Levels w = levels(*wave, ownPart.start, ownPart.end, 1.0);
    std::printf("%s: peak %.1f dBFS (wave %.1f), rms %.1f dBFS (wave %.1f), longest full-scale run %d frames\n",
                e.name.c_str(), dB(l.peak), dB(w.peak), dB(l.rms), dB(w.rms), l.longestFullScaleRun);
    for (int c = 0; c < channels; ++c) {
      const int waveChannel = wave->channels == 1 ? 0 : std::min(c, wave->channels - 1);
      const double diff = dB(channelRms(recording, c, s.start, s.start + length)) -
                          dB(channelRms(*wave, waveChannel, ownPart.start, ownPart.start + length));
      std::snprintf(what, sizeof what, "%s channel %d is at the wave's level (%+.2f dB, within ±%.0f dB)",
                    e.name.c_str(), c + 1, diff, kLevelDb);
      check(std::fabs(diff) <= kLevelDb, what);
    }
    std::snprintf(what, sizeof what, "%s is not clipped (longest full-scale run %d <= %d frames)", e.name.c_str(),
                  l.longestFullScaleRun, kMaxFullScaleRun);
    check(l.longestFullScaleRun <= kMaxFullScaleRun, what);
  }

  for (std::size_t i = 0; i < heard.size(); ++i) {
    char what[160];
    std::snprintf(what, sizeof what, "the sound heard at %.3f .. %.3f s is one of the expected", heard[i].start,
                  heard[i].end);
    if (!claimed[i]) check(false, what);
  }
  if (heard.empty()) check(false, "anything is heard at all");
  return failures > 0 ? 1 : 0;
}
