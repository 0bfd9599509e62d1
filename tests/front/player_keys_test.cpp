// The players' keys are one table, which the game's key handler steers and fires by and the
// gamepads press: a pad moves and fires its own player's rocket whatever keys the table gives
// the players, and a changed row changes what the keyboard's keys do.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/player_keys.h"
#include "game/spiel.h"
#include "runtime/host.h"
#include "runtime/program.h"
#include "front/common/pad_rules.h"
#include "runtime/random_source.h"
#include "runtime/virtual_keys.h"

namespace zelmora {
namespace {

class QuietHost final : public Host {
 public:
  void messageBox(std::string_view) override {}
  void playSound(SoundId) override {}
  void printForm(Form&) override {}
};

constexpr int letter(char c) { return vk::kA + (c - 'A'); }

// Player 2 on J and L instead of the game's keys; player 1 and player 2's fire key unchanged.
constexpr PlayerKeys kPlayer2OnJL = {{kPlayerKeys[0], {letter('J'), letter('L'), kPlayerKeys[1].fire}}};

struct Keyset {
  std::string what;
  PlayerKeys keys;
};
const Keyset kKeysets[] = {{"the game's keys", kPlayerKeys}, {"player 2 on J and L", kPlayer2OnJL}};

// What a key (or a pad's press) did: each rocket's move in steering steps, and which shot fired.
struct Effect {
  int moved1 = 0, moved2 = 0;
  bool fire1 = false, fire2 = false;
  bool operator==(const Effect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Effect& e) {
  return out << "moved " << e.moved1 << "/" << e.moved2 << ", fired " << e.fire1 << "/" << e.fire2;
}

// The game screen loaded on a stopped clock, steering and firing by `keys`.
class Game {
 public:
  explicit Game(const PlayerKeys& keys) : spiel_(program_, keys) { program_.show(spiel_); }

  // Runs `press` (which sends key-downs through `key`) and says what it did.
  template <typename Press>
  Effect effectOf(Press press) {
    spiel_.control("Timer1").disable();
    spiel_.control("Timer13").disable();
    const int left1 = rocketLeft("Image1"), left2 = rocketLeft("Image28");
    press();
    return {(rocketLeft("Image1") - left1) / kStep, (rocketLeft("Image28") - left2) / kStep,
            spiel_.control("Timer1").enabled(), spiel_.control("Timer13").enabled()};
  }
  void key(int code) { program_.keyDown(spiel_, code); }

 private:
  static constexpr int kStep = 120;
  int rocketLeft(std::string_view name) { return spiel_.control(name).left(); }

  QuietHost host_;
  MixingRandom random_{7};
  Program program_{host_, random_};
  Spiel spiel_;
};

TEST(PlayerKeys, EachPadSteersAndFiresItsPlayersRocketByTheTable) {
  struct Case {
    std::string what;
    int pad;
    PadState state;
    Effect effect;
  };
  const Case cases[] = {
      {"pad 1 left", 1, {.dpadLeft = true}, {.moved1 = -1}},
      {"pad 1 right", 1, {.leftStickX = 30000}, {.moved1 = 1}},
      {"pad 1 fire", 1, {.south = true}, {.fire1 = true}},
      {"pad 2 left", 2, {.leftStickX = -30000}, {.moved2 = -1}},
      {"pad 2 right", 2, {.dpadRight = true}, {.moved2 = 1}},
      {"pad 2 fire", 2, {.rightShoulder = true}, {.fire2 = true}},
  };
  for (const Keyset& k : kKeysets) {
    Game game(k.keys);
    PadRules pads(k.keys);
    pads.connected(1);
    pads.connected(2);
    for (const Case& c : cases) {
      const Effect effect = game.effectOf([&] {
        // A press and its release; only the key-downs reach the screen, as from the keyboard.
        for (const PadState& s : {c.state, PadState{}}) {
          for (const PadKeyChange& change : pads.changed(c.pad, s)) {
            if (change.down) game.key(change.keyCode);
          }
        }
      });
      EXPECT_EQ(effect, c.effect) << k.what << ": " << c.what;
    }
  }
}

TEST(PlayerKeys, AChangedRowChangesWhatTheKeyboardsKeysDo) {
  struct Case {
    std::string what;
    const PlayerKeys& keys;
    int code;
    Effect effect;
  };
  const Case cases[] = {
      {"the game's keys: A", kPlayerKeys, letter('A'), {.moved2 = -1}},
      {"the game's keys: D", kPlayerKeys, letter('D'), {.moved2 = 1}},
      {"the game's keys: J", kPlayerKeys, letter('J'), {}},
      {"the game's keys: L", kPlayerKeys, letter('L'), {}},
      {"player 2 on J and L: J", kPlayer2OnJL, letter('J'), {.moved2 = -1}},
      {"player 2 on J and L: L", kPlayer2OnJL, letter('L'), {.moved2 = 1}},
      {"player 2 on J and L: A", kPlayer2OnJL, letter('A'), {}},
      {"player 2 on J and L: D", kPlayer2OnJL, letter('D'), {}},
      {"player 2 on J and L: player 2 fires as before", kPlayer2OnJL, kPlayer2OnJL[1].fire, {.fire2 = true}},
      {"player 2 on J and L: player 1 steers as before", kPlayer2OnJL, kPlayer2OnJL[0].left, {.moved1 = -1}},
  };
  for (const Case& c : cases) {
    Game game(c.keys);
    EXPECT_EQ(game.effectOf([&] { game.key(c.code); }), c.effect) << c.what;
  }
}

}  // namespace
}  // namespace zelmora
