// Printing the score sheet: its size on paper, and the PDF that stands in for a missing printer.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "front/desktop/print/printing.h"
#include "tests/print/test_support.h"

namespace zelmora {
namespace {

// --- Size on paper --------------------------------------------------------------------------

struct SizeCase {
  QSize pixels;
  QSizeF dpi;
  QSize printable;  // device dots; invalid: unlimited
  double inchesWide, inchesHigh;
  double scaleX, scaleY;
};

TEST(PrintSize, FifteenTwipsAPixelAndFourteenFortyTwipsAnInch) {
  const std::vector<SizeCase> cases = {
      // The game window at 600 and 300 dpi: 5.3125 x 5.1875 inches.
      {{510, 498}, {600, 600}, {}, 5.3125, 5.1875, 6.25, 6.25},
      {{510, 498}, {300, 300}, {2400, 3300}, 5.3125, 5.1875, 3.125, 3.125},
      // Different resolutions across and down keep the true size both ways.
      {{96, 48}, {1200, 600}, {}, 1.0, 0.5, 12.5, 6.25},
      // The PDF's 1200 dpi on A4 inside 10 mm margins: fits, no shrinking.
      {{510, 498}, {1200, 1200}, {8976, 13087}, 5.3125, 5.1875, 12.5, 12.5},
      // A printable area 3 inches wide at 300 dpi: shrunk to fit, proportions kept.
      {{510, 498}, {300, 300}, {900, 3000}, 5.3125, 5.1875, 900.0 / 510, 900.0 / 510},
      // Too low: the height decides.
      {{480, 960}, {100, 100}, {2000, 500}, 5.0, 10.0, 500.0 / 960, 500.0 / 960},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pixels.width() << "x" << c.pixels.height() << " at " << c.dpi.width() << "x"
                                    << c.dpi.height() << " dpi");
    const QSizeF inches = printedSizeInches(c.pixels);
    EXPECT_DOUBLE_EQ(inches.width(), c.inchesWide);
    EXPECT_DOUBLE_EQ(inches.height(), c.inchesHigh);
    const QSizeF scale = sheetScale(c.pixels, c.dpi, c.printable);
    EXPECT_NEAR(scale.width(), c.scaleX, 1e-9);
    EXPECT_NEAR(scale.height(), c.scaleY, 1e-9);
  }
}

// --- File names -----------------------------------------------------------------------------

TEST(ResultFile, NameCarriesDateAndTime) {
  const QDateTime when(QDate(2026, 12, 13), QTime(15, 40, 12));
  EXPECT_EQ(resultBaseName(when), QStringLiteral("Zelmora-Ergebnis-2026-12-13_15-40-12"));
  const QDateTime morning(QDate(2027, 1, 2), QTime(3, 4, 5));
  EXPECT_EQ(resultBaseName(morning), QStringLiteral("Zelmora-Ergebnis-2027-01-02_03-04-05"));
}

// --- The score sheet of the game screen ------------------------------------------------------

constexpr double kMarginPt = 10 / 25.4 * 72;  // the PDF's 10 mm margin
double twipsToPoints(int twips) { return twips / 20.0; }

TEST(ScoreSheetPdf, TextStaysTextAtItsTrueSizeAndPlace) {
  SheetScreen screen;
  ASSERT_EQ(screen.window().size(), QSize(510, 498));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath("sheet.pdf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  QString error;
  ASSERT_TRUE(
      writePdf(file, recordWindow(screen.window()), screen.window().size(), QStringLiteral("Zelmora Ergebnis"), &error))
      << error.toStdString();
  file.close();

  const std::vector<Word> words = pdfWords(file.fileName());
  // Places of the sheet's labels (twips, the sheet at 0,0); text drawn from the top of its box.
  struct Expected {
    const char* text;
    int leftTwips, topTwips;
  };
  const Expected expected[] = {
      {"Zelmora", 2640, 360},  // Label14
      {"Deine", 120, 960},     // Label10 "Deine Punkte:", two lines in its box
      {"4711", 1560, 960},     // Label11, the score
      {"3", 3000, 2040},       // Label13, the level
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.text);
    const Word* w = findWord(words, QString::fromUtf8(e.text));
    ASSERT_NE(w, nullptr);
    // A glyph starts a little right of its pen position and below the box top: a few points.
    EXPECT_NEAR(w->x, kMarginPt + twipsToPoints(e.leftTwips), 4.0);
    EXPECT_NEAR(w->y, kMarginPt + twipsToPoints(e.topTwips), 6.0);
  }
  const Word* punkte = findWord(words, QStringLiteral("Punkte:"));
  ASSERT_NE(punkte, nullptr);
  EXPECT_NEAR(punkte->x, kMarginPt + twipsToPoints(120), 4.0);
  // The status bar of the game lies under the sheet: covered, so not printed.
  EXPECT_EQ(findWord(words, QStringLiteral("Leben:")), nullptr);
  EXPECT_EQ(findWord(words, QStringLiteral("Zeit:")), nullptr);
}

}  // namespace
}  // namespace zelmora
