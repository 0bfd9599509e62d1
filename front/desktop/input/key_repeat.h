#pragma once
// The desktop's key repeat as the window system tells it. The player's path repeats held keys
// each on its own schedule at that timing, so that two players can hold keys at once: the X
// server repeats only the key pressed last, and a tap of the other player's fire key would stop
// a held arrow key for good.
#include "front/common/held_keys.h"

namespace zelmora {

// The desktop's key repeat delay and interval (the X server's, where there is one).
RepeatTiming desktopKeyRepeat();

// Asks the X server to send a held key's repeats as presses alone, without the release that
// would otherwise come before each; where the server cannot, the pairs are recognised.
void askForDetectableKeyRepeat();

}  // namespace zelmora
