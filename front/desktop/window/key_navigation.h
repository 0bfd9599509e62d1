#pragma once
// A pad's navigation buttons on the game's open message box (the player's path carries out the
// rest of the navigation itself).
#include "front/common/front_actions.h"

namespace zelmora {

// A pad's Start and Back on an open message box: Enter and Esc, which answer it. False when no
// box is open or the action is another.
bool padActionOnMessageBox(FrontAction action);

}  // namespace zelmora
