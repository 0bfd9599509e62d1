// The one table of stored pictures and sounds, in id order, checked when it is compiled.
#include "assets/catalogue.h"

#include <array>

namespace zelmora {
namespace {

using P = PictureId;
using F = PictureFormat;

// Holds the stored pictures and sounds as two constant tables and answers lookups in them without
// a search. A row's place follows from its id: picture ids start at 1, so picture n sits in row n
// - 1, while sound ids start at 0 and are the row number itself. The static_asserts stop the build
// when a row is missing, doubled or out of order, so the lookups can index directly. The spans,
// pointers and references handed out point into these tables and stay valid for the whole run.
constexpr auto kPictures = std::to_array<PictureEntry>({
    {P::ProgramIcon, "program.ico", F::Icon, 32, 32},
    {P::Anim1, "anim1.bmp", F::Bitmap256, 66, 80},
    {P::Anim2, "anim2.bmp", F::Bitmap256, 66, 80},
    {P::Anim3, "anim3.bmp", F::Bitmap256, 66, 80},
    {P::InfoButton, "info.ico", F::IconWith16, 32, 32},
    {P::HandPointer, "hand.cur", F::Cursor, 32, 32},
    {P::StartButton, "start_button.bmp", F::Bitmap24, 190, 63},
    {P::StartPointer, "start_pointer.ico", F::Icon, 32, 32},
    {P::TitlePicture, "title.bmp", F::Bitmap24, 476, 150},
    {P::ContinueButton, "continue.ico", F::IconWith16, 32, 32},
    {P::PrintButton, "print.bmp", F::Bitmap256, 24, 23},
    {P::EndButton, "end.bmp", F::Bitmap16, 16, 16},
    {P::RestartButton, "restart.bmp", F::Bitmap256, 24, 23},
    {P::Logo, "logo.bmp", F::Bitmap24, 100, 90},
    {P::TwoPlayerChoice, "two_player_choice.bmp", F::Bitmap24, 172, 63},
    {P::TwoPlayerPointer, "two_player_pointer.ico", F::Icon, 32, 32},
    {P::OnePlayerChoice, "one_player_choice.bmp", F::Bitmap24, 172, 63},
    {P::OnePlayerPointer, "one_player_pointer.ico", F::Icon, 32, 32},
    {P::FallingObject12, "alien_green.ico", F::Icon, 32, 32},
    {P::TwoPlayerPicture, "two_player_banner.bmp", F::Bitmap24, 345, 68},
    {P::OnePlayerPicture, "one_player_banner.bmp", F::Bitmap24, 347, 65},
    {P::Shot2, "shot2.ico", F::Icon, 32, 32},
    {P::Marker, "marker.ico", F::Icon, 32, 32},
    {P::Rocket2, "rocket2.ico", F::Icon, 32, 32},
    {P::Banner5, "level5.bmp", F::Bitmap24, 253, 65},
    {P::Banner4, "level4.bmp", F::Bitmap24, 246, 65},
    {P::Banner3, "level3.bmp", F::Bitmap24, 253, 65},
    {P::Banner2, "level2.bmp", F::Bitmap24, 253, 66},
    {P::Banner1, "level1.bmp", F::Bitmap24, 250, 65},
    {P::Satellite, "satellite.ico", F::Icon, 32, 32},
    {P::FallingObject16, "meteor_fire.ico", F::Icon, 32, 32},
    {P::DecorationStrip, "decoration.bmp", F::Bitmap24, 67, 529},
    {P::LifeIcon, "life.ico", F::Icon, 32, 32},
    {P::FallingObject4, "meteor_rock.ico", F::Icon, 32, 32},
    {P::FallingObject6, "meteor_ice.ico", F::Icon, 32, 32},
    {P::Shot1, "shot1.ico", F::Icon, 32, 32},
    {P::Rocket1, "rocket1.ico", F::Icon, 32, 32},
    {P::GameOver, "game_over.bmp", F::Bitmap24, 292, 155},
    {P::Victory, "victory.bmp", F::Bitmap24, 222, 183},
    {P::Winner2, "winner2.bmp", F::Bitmap24, 262, 273},
    {P::Winner1, "winner1.bmp", F::Bitmap24, 330, 273},
    {P::StartPicture, "start_plate.bmp", F::Bitmap24, 249, 85},
    {P::BackButton, "back.ico", F::IconWith16, 32, 32},
    {P::KeyPage, "keys.bmp", F::Bitmap24, 286, 273},
    {P::GameScreenPicture, "game_screen.bmp", F::Bitmap24, 502, 496},
    {P::IntroPicture, "intro.bmp", F::Bitmap24, 225, 161},
    {P::HeaderPicture, "header.bmp", F::Bitmap24, 177, 71},
    {P::SoundObject, "sound_object.ico", F::Icon, 32, 32},
});

// Whether row i holds the id numbered firstId + i.
template <typename Row, std::size_t N>
constexpr bool inIdOrder(const std::array<Row, N>& rows, std::size_t firstId) {
  // With firstId 1, row 0 must hold id 1 and row 47 id 48; the first row out of step ends the
  // check.
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(rows[i].id) != firstId + i) return false;
  }
  return true;
}

// One row more than kPictureCount: the last, SoundObject, is made like the others but is not part
// of pictureCatalogue().
static_assert(kPictures.size() == kPictureCount + 1);
static_assert(inIdOrder(kPictures, 1), "the table is indexed by PictureId");

// The columns after the file name are rate, channels and frames; a stereo frame counts once,
// though it holds two samples.
constexpr auto kSounds = std::to_array<SoundEntry>({
    {SoundId::Title, "title.wav", 22050, 2, 378881, "Zelmora: Titelmusik", "title"},
    {SoundId::Game, "game.wav", 11025, 1, 30361, "Zelmora: Spielgeräusch", "game"},
});

static_assert(kSounds.size() == kSoundCount);
static_assert(inIdOrder(kSounds, 0), "the table is indexed by SoundId");

}  // namespace

// Cuts off the last row, so SoundObject has to stay at the end of the table.
std::span<const PictureEntry> pictureCatalogue() {
  return std::span<const PictureEntry>(kPictures).first(kPictureCount);
}

std::span<const PictureEntry> allPictures() { return kPictures; }

// Covers the extra row too: id 48 gives row 47, although pictureCatalogue() ends at row 46.
const PictureEntry* findPicture(PictureId id) {
  const auto n = static_cast<std::size_t>(id);
  // Zero has to be caught before the subtraction below, where n - 1 would wrap round to a huge
  // index.
  if (n < 1 || n > kPictures.size()) return nullptr;
  return &kPictures[n - 1];
}

// Cursors count as icons here, since they share the icon's layout of colours and mask.
bool isIconFormat(PictureFormat format) { return format == F::Icon || format == F::IconWith16 || format == F::Cursor; }

std::span<const SoundEntry> soundCatalogue() { return kSounds; }

// There is no range check as in findPicture, because a reference cannot say "not found": the id
// must be one of the table's.
const SoundEntry& findSound(SoundId id) { return kSounds[static_cast<std::size_t>(id)]; }

}  // namespace zelmora
