#pragma once
// Gamepads as another way to press the players' keys: the first pad connected plays with
// player 1's keys, the next with player 2's; a third waits until one of them is pulled out.
// The rules are told which keys those are: the game's, handed over at program start.
// Plain C++ with no toolkit or pad library type, so that the rules can be tried with made-up
// pad states; the pad adapter reads the pads and feeds them in.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "front/common/front_actions.h"
#include "runtime/player_keys.h"

namespace zelmora {

// What of a pad the game uses, as a game controller mapping names it.
struct PadState {
  std::int16_t leftStickX = 0;  // -32768 (left) … 32767 (right)
  bool dpadLeft = false;
  bool dpadRight = false;
  bool south = false;  // the bottom face button (A on an Xbox pad, cross on a PlayStation pad)
  bool rightShoulder = false;
  // The buttons that move around the screens rather than play.
  bool start = false;
  bool back = false;  // Back, Select or View, by the pad's make
  bool dpadUp = false;
  bool dpadDown = false;
};

// A key going down or up, as the keyboard would give it: the virtual-key code the screens see
// and a physical key of its own, one per player's key, that no keyboard scan code uses.
struct PadKeyChange {
  unsigned physicalKey;
  int keyCode;
  bool down;
};

class PadRules {
 public:
  // The stick counts as pushed past this, and as let go back under the lower mark: a stick
  // resting near one mark must not flicker a key down and up (each new press moves a step).
  static constexpr int kStickPress = 12000;
  static constexpr int kStickRelease = 8000;
  static constexpr unsigned kPhysicalKeyBase = 0x20000;

  explicit PadRules(const PlayerKeys& keys) : keys_(keys) {}

  // `pad` is any number naming a pad while it is connected.
  std::vector<PadKeyChange> connected(int pad);
  std::vector<PadKeyChange> changed(int pad, const PadState& state);
  // The same, and the front-end actions the change asks for, one per button press, added to
  // `actions`: Start presses Enter, Back Esc, the d-pad's down and up Tab and Shift+Tab. Only a
  // pad that plays asks for them, as only it presses keys.
  std::vector<PadKeyChange> changed(int pad, const PadState& state, std::vector<FrontAction>& actions);
  std::vector<PadKeyChange> disconnected(int pad);

  // The player (1 or 2) whose keys the pad presses; none for a pad that waits.
  std::optional<int> playerOf(int pad) const;

 private:
  struct Pad {
    int id;
    PadState state;
    bool stickLeft = false, stickRight = false;  // past the dead zone, with its hysteresis
  };
  enum Key { kLeft, kRight, kFire, kKeyCount };
  // The player's key that each of a pad's keys presses, in Key order.
  static constexpr int PlayerKeySet::*kKeyOf[kKeyCount] = {&PlayerKeySet::left, &PlayerKeySet::right,
                                                           &PlayerKeySet::fire};
  using Keys = std::array<bool, kKeyCount>;

  static Keys keysOf(const Pad& p);
  static void readStick(Pad& p);
  // Key changes from `before` to the pad's present keys in slot `slot`: releases first, so a
  // change of direction lets go of the old key before the new one goes down.
  std::vector<PadKeyChange> diff(int slot, const Keys& before, const Keys& after) const;
  Pad* find(int pad);

  PlayerKeys keys_;
  std::array<std::optional<Pad>, 2> slots_;
  std::vector<Pad> waiting_;  // in the order they were connected
};

}  // namespace zelmora
