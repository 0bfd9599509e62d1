#pragma once
// The program's sounds through the page's Web Audio: the embedded waves, decoded here once each
// and handed to the page, which plays them (after the player's first click or key).
#include "assets/picture_id.h"

namespace zelmora::sounds {

// Starts the sound from its beginning; the same sound still playing stops first, other sounds
// play on beside it. A sound that cannot be read stays silent.
void play(SoundId id);
// Stops every sound still playing (pause, mute): none comes back by itself.
void stopAll();

// Decodes the next sound not yet handed to the page, without playing it; false once all are
// there. The page calls this while it waits for the player, so the first play starts at once.
bool prepareNext();

}  // namespace zelmora::sounds
