// The asset maker's synthesiser: voices mixed in floating point, then scaled into 8-bit samples
// that stay clear of the limits.
#include "assets/maker/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "assets/catalogue.h"

namespace zelmora::maker {
namespace {

// Equal-tempered semitone ratios, written out so no pow() is needed.
constexpr std::array<double, 12> kSemitone{1.0,       1.0594631, 1.1224620, 1.1892071, 1.2599210, 1.3348399,
                                           1.4142136, 1.4983071, 1.5874011, 1.6817928, 1.7817974, 1.8877486};

double frequency(int midi) {
  const int octave = midi / 12 - 1;  // C4 = 60 = octave 4
  double f = 261.6255653 * kSemitone[static_cast<std::size_t>(midi % 12)];
  for (int o = 4; o < octave; ++o) f *= 2;
  for (int o = 4; o > octave; --o) f /= 2;
  return f;
}

enum class Wave { Square50, Square25, Square12, Triangle };

double oscillator(Wave wave, double phase) {  // phase in [0, 1)
  switch (wave) {
    case Wave::Square50: return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Square25: return phase < 0.25 ? 1.0 : -1.0;
    case Wave::Square12: return phase < 0.125 ? 1.0 : -1.0;
    case Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
  }
  return 0;
}

// A stereo float track; mono sounds use the left channel only.
struct Track {
  int rate;
  std::vector<double> left, right;
  Track(int r, int frames) : rate(r), left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames)) {}
  int frames() const { return static_cast<int>(left.size()); }
};

// One note with short linear attack and release ramps, so it starts and stops without a click.
void note(Track& t, Wave wave, int midi, int start, int length, double volume, double panLeft, double panRight,
          double decayPerSecond = 0.0, double vibrato = 0.0) {
  const int attack = t.rate / 250;   // 4 ms
  const int release = t.rate / 100;  // 10 ms
  const double base = frequency(midi);
  double phase = 0;
  double level = 1.0;
  const double decay = 1.0 - decayPerSecond / t.rate;
  for (int i = 0; i < length && start + i < t.frames(); ++i) {
    double env = level;
    if (i < attack) env *= static_cast<double>(i) / attack;
    if (i > length - release) env *= static_cast<double>(length - i) / release;
    level *= decay;
    double f = base;
    if (vibrato > 0) {
      // a slow triangle wobble of the pitch
      const double v = oscillator(Wave::Triangle, std::fmod(i * 5.5 / t.rate, 1.0));
      f *= 1.0 + vibrato * v;
    }
    const double s = oscillator(wave, phase) * env * volume;
    phase += f / t.rate;
    phase -= std::floor(phase);
    t.left[static_cast<std::size_t>(start + i)] += s * panLeft;
    t.right[static_cast<std::size_t>(start + i)] += s * panRight;
  }
}

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<double>((state_ >> 9) & 0xFFFF) / 32767.5 - 1.0;
  }

 private:
  std::uint32_t state_;
};

void kick(Track& t, int start, double volume) {
  const int length = t.rate * 12 / 100;
  double phase = 0;
  for (int i = 0; i < length && start + i < t.frames(); ++i) {
    const double u = static_cast<double>(i) / length;
    const double f = 140 - 95 * u;  // a falling thump
    const double env = (i < 40 ? i / 40.0 : 1.0) * (1 - u) * (1 - u);
    const double s = oscillator(Wave::Triangle, phase) * env * volume;
    phase += f / t.rate;
    phase -= std::floor(phase);
    t.left[static_cast<std::size_t>(start + i)] += s;
    t.right[static_cast<std::size_t>(start + i)] += s;
  }
}

void hiss(Track& t, Noise& noise, int start, double seconds, double volume, bool bright, double pan) {
  const int length = static_cast<int>(t.rate * seconds);
  double previous = 0;
  for (int i = 0; i < length && start + i < t.frames(); ++i) {
    const double u = static_cast<double>(i) / length;
    const double n = noise.next();
    const double s = (bright ? (n - previous) * 0.5 : n) * (i < 20 ? i / 20.0 : 1.0) * (1 - u) * (1 - u) * volume;
    previous = n;
    t.left[static_cast<std::size_t>(start + i)] += s * (1 - pan);
    t.right[static_cast<std::size_t>(start + i)] += s * pan;
  }
}

// Scales so the loudest sample sits at `peak` (of 128) and rounds to unsigned 8 bits.
std::vector<std::uint8_t> render(const Track& t, int channels, double peak) {
  double loudest = 1e-9;
  for (int i = 0; i < t.frames(); ++i) {
    loudest = std::max({loudest, std::fabs(t.left[static_cast<std::size_t>(i)]),
                        channels == 2 ? std::fabs(t.right[static_cast<std::size_t>(i)]) : 0.0});
  }
  const double gain = peak / loudest;
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(t.frames() * channels));
  auto sample = [&](double v) {
    const long s = std::lround(128 + v * gain);
    return static_cast<std::uint8_t>(std::clamp(s, 16L, 240L));
  };
  for (int i = 0; i < t.frames(); ++i) {
    out.push_back(sample(t.left[static_cast<std::size_t>(i)]));
    if (channels == 2) out.push_back(sample(t.right[static_cast<std::size_t>(i)]));
  }
  return out;
}

struct Step {
  int midi;  // 0: rest
  int sixteenths;
};

std::vector<std::uint8_t> titleTune() {
  const SoundEntry& entry = findSound(SoundId::Title);
  Track t(entry.rate, entry.frames);
  constexpr int kStep = 2400;  // one sixteenth, about 138 beats a minute
  constexpr int C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84, D6 = 86, E6 = 88, F6 = 89;
  // chords of the ten bars (the last two repeat the first two while the tune fades)
  constexpr std::array<std::array<int, 3>, 10> chords{{{57, 60, 64},
                                                       {53, 57, 60},
                                                       {48, 52, 55},
                                                       {55, 59, 62},
                                                       {57, 60, 64},
                                                       {53, 57, 60},
                                                       {55, 59, 62},
                                                       {48, 52, 55},
                                                       {57, 60, 64},
                                                       {53, 57, 60}}};
  const std::vector<std::vector<Step>> melody{
      {{E5, 2}, {A5, 2}, {G5, 1}, {A5, 1}, {E5, 2}, {C5, 2}, {D5, 2}, {E5, 4}},
      {{F5, 2}, {A5, 2}, {C6, 2}, {A5, 2}, {G5, 2}, {F5, 2}, {E5, 4}},
      {{E5, 2}, {G5, 2}, {C6, 4}, {B5, 2}, {G5, 2}, {E5, 4}},
      {{D5, 2}, {G5, 2}, {B5, 2}, {D6, 2}, {B5, 2}, {A5, 2}, {G5, 4}},
      {{A5, 2}, {E5, 2}, {A5, 2}, {C6, 2}, {B5, 2}, {A5, 2}, {E5, 4}},
      {{F5, 2}, {A5, 2}, {C6, 2}, {F6, 2}, {E6, 2}, {C6, 2}, {A5, 4}},
      {{G5, 1}, {A5, 1}, {B5, 2}, {D6, 2}, {G5, 2}, {B5, 2}, {D6, 2}, {F6, 4}},
      {{E6, 2}, {D6, 2}, {C6, 2}, {B5, 2}, {C6, 8}},
      {{E5, 2}, {A5, 2}, {G5, 1}, {A5, 1}, {E5, 2}, {C5, 2}, {D5, 2}, {E5, 4}},
      {{F5, 2}, {A5, 2}, {C6, 2}, {A5, 2}, {G5, 2}, {F5, 2}, {E5, 4}},
  };
  Noise noise(1984);
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const int barStart = static_cast<int>(bar) * 16 * kStep;
    // melody, left of centre, with a quieter echo on the right
    int at = barStart;
    for (const Step& s : melody[bar]) {
      const int length = s.sixteenths * kStep - kStep / 6;
      if (s.midi != 0) {
        note(t, Wave::Square25, s.midi, at, length, 0.30, 0.75, 0.35, 1.2, s.sixteenths >= 4 ? 0.006 : 0.0);
        note(t, Wave::Square25, s.midi, at + 3 * kStep / 2, length, 0.10, 0.0, 0.6, 2.0);
      }
      at += s.sixteenths * kStep;
    }
    // bass: the root, octave jumping in eighths
    for (int e = 0; e < 8; ++e) {
      const int root = chords[bar][0] - 12;
      note(t, Wave::Triangle, root + (e % 2 == 1 ? 12 : 0), barStart + e * 2 * kStep, 2 * kStep - kStep / 3, 0.42, 0.5,
           0.5);
    }
    // arpeggio of the chord in sixteenths, soft, right of centre
    for (int i = 0; i < 16; ++i) {
      const int tone = chords[bar][static_cast<std::size_t>(i % 3)] + 12;
      note(t, Wave::Square12, tone, barStart + i * kStep, kStep - kStep / 4, 0.09, 0.25, 0.6, 6.0);
    }
    // drums: kick on 1 and 3, snare on 2 and 4, closed hats on the eighths
    for (int i = 0; i < 16; ++i) {
      const int start = barStart + i * kStep;
      if (i == 0 || i == 8 || (i == 10 && bar % 2 == 1)) kick(t, start, 0.55);
      if (i == 4 || i == 12) hiss(t, noise, start, 0.12, 0.22, false, 0.5);
      if (i % 2 == 0) hiss(t, noise, start, 0.03, 0.14, true, i % 4 == 0 ? 0.35 : 0.65);
    }
  }
  // a short lead-in ramp and the fade-out over the last 3.5 seconds
  const int fadeStart = t.frames() - static_cast<int>(3.5 * t.rate);
  for (int i = 0; i < t.frames(); ++i) {
    double g = 1.0;
    if (i < 64) g = i / 64.0;
    if (i >= fadeStart) {
      const double u = static_cast<double>(t.frames() - 1 - i) / (t.frames() - 1 - fadeStart);
      g = u * u;
    }
    t.left[static_cast<std::size_t>(i)] *= g;
    t.right[static_cast<std::size_t>(i)] *= g;
  }
  return render(t, 2, 96);
}

std::vector<std::uint8_t> gameJingle() {
  const SoundEntry& entry = findSound(SoundId::Game);
  Track t(entry.rate, entry.frames);
  constexpr int kStep = 1323;  // 0.12 s
  constexpr int C4 = 60, G4 = 67, C5 = 72, E5 = 76, G5 = 79, C6 = 84;
  // "get ready": a rising call, an answer, then the held chord
  const Step call[] = {{G4, 1}, {C5, 1}, {E5, 1}, {G5, 2}, {E5, 1}, {G5, 2}, {C6, 10}};
  int at = kStep / 4;
  for (const Step& s : call) {
    const int length = s.sixteenths * kStep - kStep / 5;
    const bool last = s.sixteenths >= 10;
    note(t, Wave::Square25, s.midi, at, length, 0.45, 1, 0, last ? 1.6 : 0.8, last ? 0.008 : 0.0);
    at += s.sixteenths * kStep;
  }
  const int chordAt = kStep / 4 + 8 * kStep;
  for (int tone : {C5, E5, G5}) note(t, Wave::Square12, tone, chordAt, 10 * kStep - kStep / 5, 0.16, 1, 0, 1.6);
  const int bass[] = {C4 - 24, C4 - 12, C4 - 24, C4 - 12, C4 - 24};
  for (int i = 0; i < 4; ++i)
    note(t, Wave::Triangle, bass[i], kStep / 4 + 2 * i * kStep, 2 * kStep - kStep / 4, 0.5, 1, 0);
  note(t, Wave::Triangle, C4 - 24, chordAt, 10 * kStep - kStep / 5, 0.5, 1, 0, 1.4);
  Noise noise(7);
  for (int i = 0; i < 8; i += 2) hiss(t, noise, kStep / 4 + i * kStep, 0.05, 0.15, true, 0.0);
  kick(t, chordAt, 0.6);
  hiss(t, noise, chordAt, 0.25, 0.25, false, 0.0);
  // fade the tail to silence before the end
  const int fadeStart = t.frames() - t.rate * 6 / 10;
  for (int i = fadeStart; i < t.frames(); ++i) {
    const double u = static_cast<double>(t.frames() - 1 - i) / (t.frames() - 1 - fadeStart);
    t.left[static_cast<std::size_t>(i)] *= u * u;
  }
  return render(t, 1, 92);
}

}  // namespace

std::vector<std::uint8_t> makeSound(SoundId id) {
  // No default: a sound without its maker here is a warning, not a copy of another sound.
  switch (id) {
    case SoundId::Title: return titleTune();
    case SoundId::Game: return gameJingle();
  }
  std::abort();  // not a sound's id
}

}  // namespace zelmora::maker
