#pragma once
// Which key-downs the page leaves to the browser. The page takes every key the game or the front
// end answers, so that a player's key never scrolls the page or opens a browser dialog: with
// player 1 holding Ctrl to fire, player 2's A, D and Q must not select, bookmark or quit. The
// browser keeps reload (F5, Ctrl+R), its developer tools (F12), and every other key with Ctrl
// or Meta (new tab, zoom, find, ...), and keys the screens have no code for.
#include "front/common/front_actions.h"
#include "runtime/player_keys.h"

namespace zelmora {

struct BrowserModifiers {
  bool ctrl = false;
  bool meta = false;  // the Windows or Command key
  bool shift = false;
  bool alt = false;
};

// `keyCode` as browserKeyCode() gives it (0: none); `players`: the keys the game plays with.
bool browserKeepsKey(int keyCode, BrowserModifiers modifiers, const PlayerKeys& players);

}  // namespace zelmora
