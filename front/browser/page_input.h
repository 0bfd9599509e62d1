#pragma once
// The page's events as the player's path takes them: the browser's key codes and strings, its
// pads in the standard mapping, the page losing the keyboard or being hidden. Plain C++, so that
// it builds natively and is tried beside the desktop's windows.
#include <cstdint>
#include <functional>
#include <string_view>

#include "front/common/pad_rules.h"
#include "runtime/player_keys.h"

namespace zelmora {

class Control;
class Form;
class PlayerPath;
class PlayerPathPort;

class PageInput {
 public:
  // `nowMs`: the page's monotonic clock, which stamps the keys.
  PageInput(PlayerPath& path, PlayerPathPort& port, const PlayerKeys& playerKeys, std::function<std::int64_t()> nowMs);

  // A key on the page: `code` the key's place, `key` what it types, as the browser names them.
  void keyDown(std::string_view code, std::string_view key, bool browserRepeat, bool shift, bool alt);
  void keyUp(std::string_view code, std::string_view key);
  // Whether the page leaves a key-down to the browser (reload, Ctrl's shortcuts) instead of
  // taking it for the game.
  bool browserKeeps(std::string_view code, std::string_view key, bool ctrl, bool meta, bool shift, bool alt) const;
  // What a click on the page landed on: a window's close box, else a control (either may be null).
  void click(Form* closeBox, Control* control);
  // The page lost the keyboard (another window, or the browser's own dialog), got it back, or
  // was hidden (another tab, minimised).
  void focusLost();
  void focusBack();
  void hidden();
  // A pad as the page polled it, in the standard mapping: the left stick's x from -1 to 1, the
  // buttons pressed or not. `pad` names it while connected.
  struct PadButtons {
    double stickX = 0;
    bool left = false, right = false, south = false, rightShoulder = false;
    bool start = false, back = false, up = false, down = false;
  };
  void pad(int pad, const PadButtons& buttons);
  void padGone(int pad);

 private:
  unsigned physicalKey(std::string_view code) const;

  PlayerPath& path_;
  PlayerPathPort& port_;
  PlayerKeys playerKeys_;
  std::function<std::int64_t()> nowMs_;
};

}  // namespace zelmora
