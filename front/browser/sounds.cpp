// Sounds: the embedded wave files, decoded once and handed to the page's audio.
#include "front/browser/sounds.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/file_formats.h"
#include "front/browser/embedded_file.h"
#include "front/browser/wave_samples.h"

// The samples channel after channel, `frames` each.
EM_JS(void, zelmora_js_define_sound, (int id, int rate, int channels, int frames, const float* samples), {
  Module.zelmoraAudio.define(id, rate, channels, frames,
                             HEAPF32.subarray(samples >> 2, (samples >> 2) + channels * frames));
});
EM_JS(void, zelmora_js_play_sound, (int id), { Module.zelmoraAudio.play(id); });
EM_JS(int, zelmora_js_audio_ready, (), { return Module.zelmoraAudio.ready() ? 1 : 0; });
EM_JS(void, zelmora_js_stop_sounds, (), { Module.zelmoraAudio.stopAll(); });

namespace zelmora::sounds {

namespace {

// Asked for before the page had its audio: they start once it has, in the order asked.
std::vector<SoundId> waiting;

// Hands the sound to the page once; false when it cannot be read. Only once the page has its
// audio: what it is handed before is lost.
bool ensureSound(SoundId id) {
  static std::array<signed char, kSoundCount> state{};  // 0 unknown, 1 handed over, -1 unreadable
  auto& s = state.at(static_cast<std::size_t>(id));
  if (s == 0) {
    s = -1;
    const std::vector<std::uint8_t> bytes =
        readEmbeddedFile(embeddedFiles(), std::string("/sounds/") + findSound(id).fileName);
    if (const auto wave = files::decodeWave(bytes); wave && !wave->samples.empty()) {
      const std::vector<float> samples = planarSamples(wave->channels, wave->samples);
      zelmora_js_define_sound(static_cast<int>(id), wave->rate, wave->channels,
                              static_cast<int>(samples.size()) / wave->channels, samples.data());
      s = 1;
    }
  }
  return s == 1;
}

}  // namespace

void play(SoundId id) {
  if (!zelmora_js_audio_ready()) {
    if (std::find(waiting.begin(), waiting.end(), id) == waiting.end()) waiting.push_back(id);
    return;
  }
  if (ensureSound(id)) zelmora_js_play_sound(static_cast<int>(id));
}

void stopAll() {
  waiting.clear();
  zelmora_js_stop_sounds();
}

bool prepareNext() {
  if (!zelmora_js_audio_ready()) return false;
  if (!waiting.empty()) {
    const std::vector<SoundId> due = std::move(waiting);
    waiting.clear();
    for (const SoundId id : due) play(id);
    return true;
  }
  static int next = 0;
  if (next >= kSoundCount) return false;
  ensureSound(static_cast<SoundId>(next++));
  return true;
}

}  // namespace zelmora::sounds
