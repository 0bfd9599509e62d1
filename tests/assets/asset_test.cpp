// The embedded pictures and sounds, read byte by byte against the catalogue; what the Qt side
// makes of them; and that the maker reproduces the committed files exactly.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "assets/qt_assets.h"

namespace zelmora {
namespace {

// Gives an empty array when the resource cannot be opened, which the size checks in the header
// tests then report.
QByteArray readResource(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QByteArray pictureBytes(PictureId id) { return readResource(pictureResource(id)); }

// Little-endian fields, read independently of the program's own reader.
std::uint32_t u8(const QByteArray& b, int at) { return static_cast<std::uint8_t>(b[at]); }
// Low byte first: 28 00 reads as 40. u32() joins two such halves the same way. There is no bounds
// check, so the field must lie inside b.
std::uint32_t u16(const QByteArray& b, int at) { return u8(b, at) | (u8(b, at + 1) << 8); }
std::uint32_t u32(const QByteArray& b, int at) { return u16(b, at) | (u16(b, at + 2) << 16); }
std::string tag(const QByteArray& b, int at) { return b.mid(at, 4).toStdString(); }

// Bitmap rows are padded to a multiple of 4 bytes. 32 pixels at 4 bits are 128 bits, or 16 bytes;
// 3 pixels at 24 bits are 72 bits, or 9 bytes, padded to 12.
int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

int bitsOf(PictureFormat f) {
  switch (f) {
    case PictureFormat::Bitmap24: return 24;
    case PictureFormat::Bitmap256: return 8;
    default: return 4;
  }
}

// The colour of (x, y) in a device-independent bitmap of `height` rows whose header is at `dib`
// and whose colour rows start at `pixels`; rows are stored bottom-up.
QRgb storedColour(const QByteArray& b, int dib, int pixels, int height, int x, int y) {
  const int width = static_cast<int>(u32(b, dib + 4));
  const int bits = static_cast<int>(u16(b, dib + 14));
  // The top row is stored last: with 32 rows, y = 0 is stored row 31. The height is a parameter
  // because the header of an icon image gives twice the visible height.
  const int row = pixels + (height - 1 - y) * rowBytes(width, bits);
  // A 24-bit pixel is stored blue, green, red, so red is at offset 2.
  if (bits == 24)
    return qRgb(static_cast<int>(u8(b, row + 3 * x + 2)), static_cast<int>(u8(b, row + 3 * x + 1)),
                static_cast<int>(u8(b, row + 3 * x)));
  // At 4 bits two pixels share a byte, the left one in the high half: 0x5a gives 5 for x = 0 and
  // 10 for x = 1.
  const int index = bits == 8 ? static_cast<int>(u8(b, row + x))
                              : static_cast<int>((u8(b, row + x / 2) >> (x % 2 == 0 ? 4 : 0)) & 15u);
  // The palette follows the 40-byte header. An entry is blue, green, red and an unused byte, so
  // bytes 10 20 30 00 read as 0x00302010, which is already the layout of QRgb apart from the alpha
  // added here.
  return 0xFF000000u | u32(b, dib + 40 + 4 * index);
}

}  // namespace

// Parameters print as their file names.
void PrintTo(const PictureEntry& e, std::ostream* os) { *os << e.fileName; }
// Both overloads stand outside the unnamed namespace, because GoogleTest finds PrintTo by
// argument-dependent lookup in the namespace of the argument's type.
void PrintTo(const SoundEntry& e, std::ostream* os) { *os << e.fileName; }

namespace {

// GoogleTest allows only letters, digits and underscores in a parameter's test name, so the dot
// before the extension has to go.
std::string nameOf(const PictureEntry& e) {
  std::string n = e.fileName;
  for (char& c : n) {
    if (c == '.') c = '_';
  }
  return n;
}

void expectBitmapHeaders(const PictureEntry& e, const QByteArray& b) {
  // 14 bytes of file header and 40 of bitmap header; the fields read below all lie inside them.
  ASSERT_GE(b.size(), 54);
  const int bits = bitsOf(e.format);
  const int colours = bits == 24 ? 0 : (1 << bits);
  EXPECT_EQ(tag(b, 0).substr(0, 2), "BM");
  EXPECT_EQ(u32(b, 2), static_cast<std::uint32_t>(b.size()));
  // The pixels start right after the palette: at 118 for 16 colours, 1078 for 256 and 54 for
  // 24-bit pictures, which have none.
  EXPECT_EQ(u32(b, 10), 54u + 4u * colours) << "palette of " << colours << " colours";
  EXPECT_EQ(u32(b, 14), 40u);  // BITMAPINFOHEADER
  EXPECT_EQ(static_cast<int>(u32(b, 18)), e.width);
  EXPECT_EQ(static_cast<int>(u32(b, 22)), e.height);  // positive: bottom-up
  EXPECT_EQ(u16(b, 26), 1u);
  EXPECT_EQ(static_cast<int>(u16(b, 28)), bits);
  EXPECT_EQ(u32(b, 30), 0u);  // BI_RGB
  // The count of colours used; 0 stands for the full palette of that depth.
  EXPECT_TRUE(u32(b, 46) == 0u || static_cast<int>(u32(b, 46)) == colours);
  EXPECT_EQ(b.size(), 54 + 4 * colours + rowBytes(e.width, bits) * e.height);
}

void expectIconHeaders(const PictureEntry& e, const QByteArray& b) {
  // A 6-byte directory header and one 16-byte entry, the least a file with one image needs.
  ASSERT_GE(b.size(), 22);
  const bool cursor = e.format == PictureFormat::Cursor;
  const std::vector<int> sizes = e.format == PictureFormat::IconWith16 ? std::vector{32, 16} : std::vector{32};
  EXPECT_EQ(u16(b, 0), 0u);
  // The type field: 1 for an icon, 2 for a cursor.
  EXPECT_EQ(u16(b, 2), cursor ? 2u : 1u);
  // Must stop the check on a mismatch, since the loop reads one directory entry for each expected
  // size.
  ASSERT_EQ(u16(b, 4), sizes.size());
  // Images have to follow the directory and each other without gaps. The first is expected at 22
  // in a file with one image and at 38 in a file with two.
  int expectedOffset = 6 + 16 * static_cast<int>(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    const int entry = 6 + 16 * static_cast<int>(i);
    const int s = sizes[i];
    EXPECT_EQ(static_cast<int>(u8(b, entry)), s);
    EXPECT_EQ(static_cast<int>(u8(b, entry + 1)), s);
    EXPECT_EQ(u8(b, entry + 2), 16u);  // colours
    // The same two fields mean different things: the hot spot in a cursor, planes and bits per
    // pixel in an icon.
    if (cursor) {
      EXPECT_EQ(static_cast<int>(u16(b, entry + 4)), kCursorHotX);
      EXPECT_EQ(static_cast<int>(u16(b, entry + 6)), kCursorHotY);
    } else {
      EXPECT_EQ(u16(b, entry + 4), 1u);
      EXPECT_EQ(u16(b, entry + 6), 4u);
    }
    const int size = static_cast<int>(u32(b, entry + 8));
    const int offset = static_cast<int>(u32(b, entry + 12));
    EXPECT_EQ(offset, expectedOffset);
    // Header, 16 palette entries, 4-bit colour rows and mask rows. For 32 pixels that is 40 + 64 +
    // 512 + 128 = 744 bytes, for 16 pixels 40 + 64 + 128 + 64 = 296.
    EXPECT_EQ(size, 40 + 16 * 4 + rowBytes(s, 4) * s + rowBytes(s, 1) * s) << "colours and a 1-bit mask";
    ASSERT_LE(offset + size, b.size());
    EXPECT_EQ(u32(b, offset), 40u);
    EXPECT_EQ(static_cast<int>(u32(b, offset + 4)), s);
    EXPECT_EQ(static_cast<int>(u32(b, offset + 8)), 2 * s);  // colour rows and mask rows
    EXPECT_EQ(u16(b, offset + 14), 4u);
    EXPECT_EQ(u32(b, offset + 16), 0u);
    expectedOffset = offset + size;
  }
  // Nothing may follow the last image.
  EXPECT_EQ(expectedOffset, b.size());
}

class EmbeddedPicture : public ::testing::TestWithParam<PictureEntry> {};

TEST_P(EmbeddedPicture, HeadersMatchTheCatalogue) {
  const PictureEntry& e = GetParam();
  const QByteArray b = pictureBytes(e.id);
  if (isIconFormat(e.format)) {
    expectIconHeaders(e, b);
  } else {
    expectBitmapHeaders(e, b);
  }
}

// picture() gives the stored pixels: bitmaps opaque, icons transparent exactly where the mask says.
TEST_P(EmbeddedPicture, PictureShowsTheStoredPixels) {
  const PictureEntry& e = GetParam();
  const QImage image = picture(e.id);
  // Stops the test here on a wrong size, because the loops below read pixels by the catalogue's
  // width and height.
  ASSERT_EQ(image.size(), QSize(e.width, e.height));
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  const QByteArray b = pictureBytes(e.id);
  const bool icon = isIconFormat(e.format);
  // For an icon, the offset field of the first directory entry; for a bitmap, the end of the
  // 14-byte file header.
  const int dib = icon ? static_cast<int>(u32(b, 6 + 12)) : 14;
  // 40 bytes of header and 64 of palette, that is 16 colours of 4 bytes.
  const int pixels = icon ? dib + 40 + 64 : static_cast<int>(u32(b, 10));
  const int mask = pixels + rowBytes(e.width, 4) * e.height;
  int clear = 0;
  for (int y = 0; y < e.height; ++y) {
    for (int x = 0; x < e.width; ++x) {
      const QRgb shown = image.pixel(x, y);
      // A mask row of 32 pixels takes 4 bytes, and the leftmost pixel is the highest bit: x = 10
      // is byte 1, bit 0x20. Testing icon first keeps bitmaps, which have no mask, from reading
      // past their pixels.
      const bool masked = icon && (u8(b, mask + (e.height - 1 - y) * 4 + x / 8) & (0x80u >> (x % 8))) != 0;
      ASSERT_EQ(qAlpha(shown), masked ? 0 : 255) << "at " << x << "," << y;
      if (masked) {
        ++clear;
      } else {
        ASSERT_EQ(shown, storedColour(b, dib, pixels, e.height, x, y)) << "at " << x << "," << y;
      }
    }
  }
  // A mask that hides nothing or everything would pass the comparison pixel by pixel, so the count
  // of clear pixels rules out both.
  if (icon) {
    EXPECT_GT(clear, 0) << "transparent around the shape";
    EXPECT_LT(clear, e.width * e.height) << "something to see";
  }
}

std::vector<PictureEntry> everyPicture() {
  const auto all = allPictures();
  return {all.begin(), all.end()};
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EmbeddedPicture, ::testing::ValuesIn(everyPicture()),
                         [](const auto& p) { return nameOf(p.param); });

TEST(Catalogue, CoversEveryPictureOnceInIdOrder) {
  ASSERT_EQ(pictureCatalogue().size(), static_cast<std::size_t>(kPictureCount));
  std::set<std::string> names;
  for (const PictureEntry& e : allPictures()) {
    // Compares addresses: the lookup must return this very row, so two rows with the same id
    // cannot both pass.
    EXPECT_EQ(findPicture(e.id), &e);
    EXPECT_TRUE(names.insert(e.fileName).second) << e.fileName;
  }
  EXPECT_EQ(findPicture(PictureId::None), nullptr);
  EXPECT_EQ(findPicture(PictureId::SoundObject)->format, PictureFormat::Icon);
  int with16 = 0;
  for (const PictureEntry& e : pictureCatalogue()) with16 += e.format == PictureFormat::IconWith16;
  EXPECT_EQ(with16, 3);
}

// Places every picture must (or must not) cover: sprites are drawn over each other.
struct Spot {
  PictureId id;
  int x, y;
  bool opaque;
};

TEST(Picture, TransparentAndSolidWhereTheScreensNeedIt) {
  const Spot spots[] = {
      {PictureId::Marker, 0, 0, false},      {PictureId::Marker, 31, 0, false},
      {PictureId::Marker, 0, 31, false},     {PictureId::Marker, 31, 31, false},
      {PictureId::Marker, 16, 16, true},     {PictureId::HandPointer, kCursorHotX, kCursorHotY, true},
      {PictureId::HandPointer, 0, 0, false}, {PictureId::Rocket1, 0, 0, false},
      {PictureId::Rocket2, 16, 10, true},    {PictureId::Rocket1, 16, 10, true},
      {PictureId::LifeIcon, 16, 16, true},   {PictureId::LifeIcon, 16, 1, false},
  };
  for (const Spot& s : spots) {
    // Only full alpha counts as opaque; a half-transparent pixel would pass as not opaque.
    EXPECT_EQ(qAlpha(picture(s.id).pixel(s.x, s.y)) == 255, s.opaque)
        << findPicture(s.id)->fileName << " at " << s.x << "," << s.y;
  }
  // Shots are squeezed to 2 x 16 pixels: the columns a squeeze samples must carry the bolt.
  for (PictureId shot : {PictureId::Shot1, PictureId::Shot2}) {
    // scaled() ignores the aspect ratio and does not smooth by default, so it picks single source
    // pixels instead of blending them.
    const QImage squeezed = picture(shot).scaled(2, 16);
    // The first and last rows are left out, so the bolt need not reach the very ends.
    for (int y = 1; y < 15; ++y) {
      EXPECT_EQ(qAlpha(squeezed.pixel(0, y)), 255) << y;
      EXPECT_EQ(qAlpha(squeezed.pixel(1, y)), 255) << y;
    }
  }
  // The two rockets differ at a glance.
  EXPECT_NE(picture(PictureId::Rocket1).pixel(16, 14), picture(PictureId::Rocket2).pixel(16, 14));
}

TEST(Picture, NoneIsNull) { EXPECT_TRUE(picture(PictureId::None).isNull()); }

// The caller's image is the only copy: nothing decoded stays behind in the assets, so the window's
// pixmap made from it can take its pixels over instead of copying them.
TEST(Picture, IsTheCallersOnlyCopy) {
  for (const PictureId id : {PictureId::GameScreenPicture, PictureId::Rocket1}) {
    const QImage first = picture(id);
    EXPECT_TRUE(first.isDetached()) << static_cast<int>(id);
    // first is still alive here. If the assets kept a shared decoded image, the two would share
    // its data and isDetached() would be false.
    const QImage second = picture(id);
    EXPECT_TRUE(second.isDetached()) << static_cast<int>(id);
    EXPECT_EQ(first, second) << static_cast<int>(id);
  }
}

TEST(PointerCursor, HotSpotsAtTheFingertipOrTheCentre) {
  const QCursor hand = pointerCursor(PictureId::HandPointer);
  EXPECT_EQ(hand.hotSpot(), QPoint(12, 1));
  EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
  for (PictureId id : {PictureId::StartPointer, PictureId::OnePlayerPointer, PictureId::TwoPlayerPointer}) {
    const QCursor c = pointerCursor(id);
    EXPECT_EQ(c.hotSpot(), QPoint(16, 16));
    // The pixmap may come back in another pixel format, and images of different formats do not
    // compare equal, so it is converted first.
    EXPECT_EQ(c.pixmap().toImage().convertToFormat(QImage::Format_ARGB32), picture(id));
  }
}

TEST(WindowIcon, IsTheProgramIcon) {
  const QIcon icon = windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
  EXPECT_EQ(icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32), picture(PictureId::ProgramIcon));
}

class EmbeddedSound : public ::testing::TestWithParam<SoundEntry> {};

TEST_P(EmbeddedSound, IsEightBitPcmOfTheRightLength) {
  const SoundEntry& e = GetParam();
  const QString path = soundResource(e.id);
  // The resource path has to follow from the file name in the catalogue.
  EXPECT_EQ(path, QStringLiteral(":/sounds/") + QString::fromLatin1(e.fileName));
  const QByteArray b = readResource(path);
  const int data = e.frames * e.channels;
  // 8-bit samples take one byte each after a 44-byte header. RIFF chunks are padded to an even
  // length, so 101 bytes of data make a file of 146.
  ASSERT_EQ(b.size(), 44 + data + data % 2);
  EXPECT_EQ(tag(b, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
  EXPECT_EQ(u32(b, 4), static_cast<std::uint32_t>(b.size() - 8));
  EXPECT_EQ(tag(b, 8), "WAVE");
  EXPECT_EQ(tag(b, 12), "fmt ");
  EXPECT_EQ(u32(b, 16), 16u);
  EXPECT_EQ(u16(b, 20), 1u);  // PCM
  EXPECT_EQ(static_cast<int>(u16(b, 22)), e.channels);
  EXPECT_EQ(static_cast<int>(u32(b, 24)), e.rate);
  EXPECT_EQ(static_cast<int>(u32(b, 28)), e.rate * e.channels);
  EXPECT_EQ(static_cast<int>(u16(b, 32)), e.channels);
  EXPECT_EQ(u16(b, 34), 8u);
  EXPECT_EQ(tag(b, 36), "data");
  // The data size does not count the padding byte.
  EXPECT_EQ(static_cast<int>(u32(b, 40)), data);
  // Loud enough to hear, never near clipping, and silent at both ends (no click).
  int low = 255, high = 0;
  // 8-bit PCM is unsigned with silence at 128, so the limits below lie on both sides of that
  // value.
  for (int i = 0; i < data; ++i) {
    low = std::min(low, static_cast<int>(u8(b, 44 + i)));
    high = std::max(high, static_cast<int>(u8(b, 44 + i)));
  }
  EXPECT_GE(low, 16);
  EXPECT_LE(high, 240);
  EXPECT_GT(high - low, 120);
  for (int i : {0, data - 1}) EXPECT_NEAR(static_cast<int>(u8(b, 44 + i)), 128, 2) << "sample " << i;
}

// A sound's file, its stream on the sound server and its word in the driver's log are its own:
// a row copied for a new sound and not renamed would play or log as the one it was copied from.
TEST(Catalogue, CoversEverySoundOnceWithNamesOfItsOwn) {
  ASSERT_EQ(soundCatalogue().size(), static_cast<std::size_t>(kSoundCount));
  // One set holds the names of all three kinds, so a file name may not equal a stream title or a
  // log word either, not even within its own row.
  std::set<std::string> names;
  for (const SoundEntry& e : soundCatalogue()) {
    EXPECT_EQ(&findSound(e.id), &e);
    for (const char* name : {e.fileName, e.streamTitle, e.logWord}) {
      EXPECT_NE(std::string(name), "") << e.fileName;
      EXPECT_TRUE(names.insert(name).second) << name;
    }
  }
}

// The log word becomes the test's name, so it must consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, EmbeddedSound, ::testing::ValuesIn(soundCatalogue()),
                         [](const auto& p) { return std::string(p.param.logWord); });

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the maker with dir as its argument. A maker that does not start, takes over two minutes,
// crashes or exits with another code than 0 gives false; its error output appears among the test's
// own.
bool runMaker(const QString& dir) {
  QProcess maker;
  maker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  maker.start(QStringLiteral(ZELMORA_ASSET_MAKER), {dir});
  return maker.waitForFinished(120000) && maker.exitStatus() == QProcess::NormalExit && maker.exitCode() == 0;
}

TEST(Maker, TwoRunsGiveTheCommittedBytes) {
  // Two directories keep the runs apart, so the second cannot pass by leaving the first one's
  // files in place.
  QTemporaryDir first, second;
  ASSERT_TRUE(first.isValid() && second.isValid());
  ASSERT_TRUE(runMaker(first.path()));
  ASSERT_TRUE(runMaker(second.path()));
  QStringList expected;
  for (const PictureEntry& e : allPictures()) {
    const QString name = QString::fromLatin1(e.fileName);
    expected << name;
    const QByteArray made = fileBytes(QDir(first.path()).filePath(name));
    // A missing file also reads as empty, and two empty arrays are equal, so this has to come
    // before the comparisons.
    ASSERT_FALSE(made.isEmpty()) << e.fileName;
    EXPECT_EQ(made, fileBytes(QDir(second.path()).filePath(name))) << e.fileName << " differs between runs";
    EXPECT_EQ(made, pictureBytes(e.id)) << e.fileName << " differs from the committed file";
  }
  for (const SoundEntry& e : soundCatalogue()) {
    const QString name = QString::fromLatin1(e.fileName);
    expected << name;
    const QByteArray made = fileBytes(QDir(first.path()).filePath(name));
    ASSERT_FALSE(made.isEmpty()) << e.fileName;
    EXPECT_EQ(made, fileBytes(QDir(second.path()).filePath(name))) << e.fileName << " differs between runs";
    EXPECT_EQ(made, readResource(soundResource(e.id))) << e.fileName << " differs from the committed file";
  }
  // The names were gathered pictures first, then sounds; the directory listing comes sorted by
  // name. A file too many fails as surely as one missing.
  expected.sort();
  EXPECT_EQ(QDir(first.path()).entryList(QDir::Files, QDir::Name), expected) << "exactly the catalogue's files";
}

}  // namespace
}  // namespace zelmora

// A main of its own, because the pixmaps and cursors in these tests need a running
// QGuiApplication.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Has to come before the application object, which picks its platform when it is constructed. A
  // platform already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
