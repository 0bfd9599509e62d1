// Sounds: the embedded wave files, decoded once and handed to the page's audio.
#include "shell/web/sounds.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/file_formats.h"

// Plays a sound by its id: the first request reads and decodes the wave file and defines it in the
// page's audio, and later requests send only the id.
EM_JS(void, zelmora_js_define_sound, (int id, int rate, int channels, const std::uint8_t* samples, int bytes),
      { Module.zelmoraAudio.define(id, rate, channels, HEAPU8.slice(samples, samples + bytes)); });
EM_JS(void, zelmora_js_play_sound, (int id), { Module.zelmoraAudio.play(id); });

namespace zelmora::sounds {

void play(SoundId id) {
  static std::array<signed char, 8> state{};  // 0 unknown, 1 handed over, -1 unreadable
  auto& s = state.at(static_cast<std::size_t>(id));
  if (s == 0) {
    // Set before the attempt, so a file that does not decode or holds no samples is tried just
    // once and then stays silent.
    s = -1;
    std::ifstream in(std::string("/sounds/") + findSound(id).fileName, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (const auto wave = files::decodeWave(bytes); wave && !wave->samples.empty()) {
      // The binding copies the samples with slice, so they may be freed once this call returns.
      zelmora_js_define_sound(static_cast<int>(id), wave->rate, wave->channels, wave->samples.data(),
                              static_cast<int>(wave->samples.size()));
      s = 1;
    }
  }
  // The first request also comes here, right after its definition.
  if (s == 1) zelmora_js_play_sound(static_cast<int>(id));
}

}  // namespace zelmora::sounds
