// The browser's own keys beside the game's.
#include "front/browser/browser_keys.h"

#include "runtime/virtual_keys.h"

namespace zelmora {
namespace {

bool playsWith(int keyCode, const PlayerKeys& players) {
  for (const PlayerKeySet& p : players) {
    if (keyCode == p.left || keyCode == p.right || keyCode == p.fire) return true;
  }
  return false;
}

bool isModifier(int keyCode) {
  return keyCode == vk::kShift || keyCode == vk::kControl || keyCode == vk::kAlt || keyCode == vk::kLeftWindows ||
         keyCode == vk::kRightWindows;
}

}  // namespace

bool browserKeepsKey(int keyCode, BrowserModifiers m, const PlayerKeys& players) {
  if (keyCode == 0) return true;
  // Reload and the developer tools work as on any page; F11 is the game's full screen.
  if (keyCode == vk::kF1 + 4 || keyCode == vk::kF1 + 11) return true;
  if (!m.ctrl && !m.meta) return false;
  // Ctrl is player 1's fire key: while it is held, the players' keys and the front end's (P
  // pauses, M mutes as without it) stay the game's.
  if (isModifier(keyCode) || playsWith(keyCode, players)) return false;
  return !frontAction(keyCode, KeyModifiers{m.shift, m.alt}).has_value();
}

}  // namespace zelmora
