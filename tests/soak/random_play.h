#pragma once
// A random player: one seed gives one stream of everything a player can do on the loaded
// screens (keys, mostly the game's; clicks on every control; close boxes; waits of 1 ms to a
// few seconds). For the soak and for the paint comparison alike.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "game/player_keys.h"
#include "runtime/form.h"
#include "runtime/program.h"

namespace zelmora {

class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : dice_(seed * 7919 + 1) {}

  // Does one thing on a loaded screen; a wait goes through `wait(gameMs)`, which is to bring the
  // program to that game time. False when no screen is loaded.
  template <typename Wait>
  bool step(Program& program, Wait&& wait) {
    std::vector<Form*> loaded;
    for (Form* f : program.forms()) {
      if (f->loaded()) loaded.push_back(f);
    }
    if (loaded.empty()) return false;
    const auto& [one, two] = kPlayerKeys;
    const int gameKeys[] = {one.fire, one.left, one.right, two.left, two.right, two.fire};
    Form& form = *loaded[pick(loaded.size())];
    const auto roll = pick(1000);
    if (roll < 400) {
      const int code = pick(5) != 0 ? gameKeys[pick(6)] : static_cast<int>(pick(256));
      program.keyDown(form, code);
    } else if (roll < 700) {
      const auto controls = form.controls();
      program.click(*controls[pick(controls.size())]);
    } else if (roll < 702) {
      program.close(form);
    } else {
      // 1 ms to a few seconds, most of them short.
      const double exponent = std::uniform_real_distribution<double>(0.0, 3.5)(dice_);
      wait(program.now() + static_cast<std::int64_t>(std::pow(10.0, exponent)));
    }
    return true;
  }

 private:
  std::size_t pick(std::size_t n) { return static_cast<std::size_t>(dice_() % n); }

  std::mt19937_64 dice_;
};

}  // namespace zelmora
