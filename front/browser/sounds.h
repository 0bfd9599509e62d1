#pragma once
// The program's sounds through the page's Web Audio: the embedded waves, decoded here once each
// and handed to the page, which plays them (after the player's first click or key).
#include "assets/picture_id.h"

namespace zelmora::sounds {

// Starts the sound from its beginning; the same sound still playing stops first, other sounds
// play on beside it. A sound that cannot be read stays silent. Before the page has its audio
// (it makes it after the first frame) the sound waits and starts with prepareNext.
void play(SoundId id);
// Stops every sound still playing or waiting to start (pause, mute): none comes back by itself.
void stopAll();

// Once the page has its audio: starts the sounds that waited for it, else decodes the next
// sound not yet handed to the page, without playing it; false once all are there (or while
// the page has no audio yet). The page calls this in its idle time after the first frame, so
// that a later first play starts at once.
bool prepareNext();

}  // namespace zelmora::sounds
