#pragma once
// What every stored picture and sound is: its file, its format and its size. No toolkit needed,
// so the core, the maker and the tests can all walk the same table.
#include <cstdint>
#include <span>

#include "assets/picture_id.h"

namespace zelmora {

enum class PictureFormat : std::uint8_t {
  Bitmap24,    // 24 bits per pixel
  Bitmap256,   // 8 bits per pixel, 256-colour palette
  Bitmap16,    // 4 bits per pixel, 16-colour palette
  Icon,        // one 32 x 32 image, 16 colours and a mask
  IconWith16,  // a 32 x 32 and a 16 x 16 image, each 16 colours and a mask
  Cursor,      // one 32 x 32 image, 16 colours and a mask, with a hot spot
};

struct PictureEntry {
  PictureId id;
  const char* fileName;
  PictureFormat format;
  int width;
  int height;
};

struct SoundEntry {
  SoundId id;
  const char* fileName;
  int rate;  // sample frames per second
  int channels;
  int frames;
  const char* streamTitle;  // the playing stream's name, as the desktop's sound settings list it
  const char* logWord;      // the sound's name in the scripted driver's log: "sound title"
};

// The hot spot stored in the hand pointer's cursor file.
inline constexpr int kCursorHotX = 12;
inline constexpr int kCursorHotY = 1;

// The 47 pictures in PictureId order (ProgramIcon .. HeaderPicture).
std::span<const PictureEntry> pictureCatalogue();

// Every picture the maker makes: the 47 and the sound object's box.
std::span<const PictureEntry> allPictures();

// The entry of a picture; nullptr for PictureId::None and unknown ids.
const PictureEntry* findPicture(PictureId id);

bool isIconFormat(PictureFormat format);

// The sounds in SoundId order.
std::span<const SoundEntry> soundCatalogue();
const SoundEntry& findSound(SoundId id);

}  // namespace zelmora
