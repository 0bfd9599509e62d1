// Printing the score sheet: its size on paper, the PDF that stands in for a missing printer, and
// what the player is told.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>
#include <vector>

#include "shell/app.h"
#include "shell/qt/form_window.h"
#include "shell/qt/printing.h"
#include "shell/qt/qt_host.h"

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
    SCOPED_TRACE(testing::Message() << c.pixels.width() << "x" << c.pixels.height() << " at "
                                    << c.dpi.width() << "x" << c.dpi.height() << " dpi");
    const QSizeF inches = printedSizeInches(c.pixels);
    EXPECT_DOUBLE_EQ(inches.width(), c.inchesWide);
    EXPECT_DOUBLE_EQ(inches.height(), c.inchesHigh);
    const QSizeF scale = sheetScale(c.pixels, c.dpi, c.printable);
    EXPECT_NEAR(scale.width(), c.scaleX, 1e-9);
    EXPECT_NEAR(scale.height(), c.scaleY, 1e-9);
  }
}

// --- File names -----------------------------------------------------------------------------

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST(ResultFile, NameCarriesDateAndTime) {
  const QDateTime when(QDate(2026, 12, 13), QTime(15, 40, 12));
  EXPECT_EQ(resultBaseName(when), QStringLiteral("Zelmora-Ergebnis-2026-12-13_15-40-12"));
  const QDateTime morning(QDate(2027, 1, 2), QTime(3, 4, 5));
  EXPECT_EQ(resultBaseName(morning), QStringLiteral("Zelmora-Ergebnis-2027-01-02_03-04-05"));
}

TEST(ResultFile, NeverOpensAnExistingFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString base = QStringLiteral("Zelmora-Ergebnis-2026-12-13_15-40-12");
  // Someone else's file under the first name, and a link to nowhere under the third.
  {
    QFile other(dir.filePath(base + ".pdf"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("fremd");
  }
  ASSERT_TRUE(QFile::link(dir.filePath("nirgends"), dir.filePath(base + "-3.pdf")));

  QString error;
  std::vector<QString> made;
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<QFile> f = createNewFile(dir.path(), base, QStringLiteral("pdf"), &error);
    ASSERT_TRUE(f) << error.toStdString();
    f->write("neu");
    made.push_back(QFileInfo(f->fileName()).fileName());
  }
  EXPECT_EQ(made, (std::vector<QString>{base + "-2.pdf", base + "-4.pdf", base + "-5.pdf"}));
  EXPECT_EQ(readAll(dir.filePath(base + ".pdf")), QByteArray("fremd"));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("nirgends")));
}

TEST(ResultFile, SaysWhyWhenTheFolderIsMissing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString error;
  const QString folder = dir.filePath("fehlt");
  EXPECT_FALSE(createNewFile(folder, QStringLiteral("x"), QStringLiteral("pdf"), &error));
  EXPECT_TRUE(error.contains(folder)) << error.toStdString();
}

// Sets an environment variable for one test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

TEST(ResultFile, DocumentsFolderIsTheUsersAndIsMadeWhenMissing) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString config = home.filePath(".config");
  ASSERT_TRUE(QDir().mkpath(config));
  {
    QFile dirs(config + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  }
  ScopedEnv h("HOME", QFile::encodeName(home.path()));
  ScopedEnv x("XDG_CONFIG_HOME", QFile::encodeName(config));
  QString error;
  const QString folder = documentsFolder(&error);
  EXPECT_EQ(folder, home.filePath("Dokumente")) << error.toStdString();
  EXPECT_TRUE(QFileInfo(home.filePath("Dokumente")).isDir());
}

// --- The score sheet of the game screen ------------------------------------------------------

struct Word {
  QString text;
  double x, y;  // top-left, in points from the page's top-left
};

// Words of the PDF's first page with their places, by pdftotext.
std::vector<Word> pdfWords(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000) || p.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext (poppler-utils) failed on " << pdf.toStdString() << ": "
                  << p.errorString().toStdString() << p.readAllStandardError().toStdString();
    return {};
  }
  std::vector<Word> words;
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re"));
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return words;
}

const Word* findWord(const std::vector<Word>& words, const QString& text) {
  for (const Word& w : words) {
    if (w.text == text) return &w;
  }
  return nullptr;
}

// The game screen after the print button moved the white sheet over it, on a fake clock.
struct SheetScreen {
  std::int64_t clockMs = 0;
  QtHost host{[this] { return clockMs; }};
  MixingRandom random{7};
  App app{host, random};

  SheetScreen() {
    host.attach(app.program());
    Spiel& spiel = app.spiel();
    app.program().show(spiel);
    Control& sheet = spiel.control("Frame1");
    sheet.show();
    sheet.setTop(0);
    sheet.setLeft(0);
    spiel.control("Label11").setCaption("4711");
    spiel.control("Label13").setCaption("3");
    QCoreApplication::processEvents();
  }
  ~SheetScreen() {
    app.program().end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QWidget& window() { return *host.window(app.spiel()); }
};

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
  ASSERT_TRUE(writePdf(file, recordWindow(screen.window()), screen.window().size(),
                       QStringLiteral("Zelmora Ergebnis"), &error))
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

// --- Printing without a printer ---------------------------------------------------------------

// A CUPS server address where nothing answers: a socket path that does not exist.
QByteArray nowhere(const QTemporaryDir& dir) { return QFile::encodeName(dir.filePath("kein-cupsd.sock")); }

const QString kSavedPrefix = QStringLiteral("Es ist kein Drucker da. Das Ergebnis steht jetzt als PDF in:\n");

TEST(PrintOrSave, WithoutPrinterSavesAPdfAndSaysWhere) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ScopedEnv server("CUPS_SERVER", nowhere(dir));
  SheetScreen screen;
  PrintOptions options;
  options.folder = dir.filePath("Dokumente/neu");  // missing: made on the way
  options.when = QDateTime(QDate(2026, 12, 13), QTime(15, 40, 12));

  QElapsedTimer timer;
  timer.start();
  const QString first = printOrSave(screen.window(), options);
  const qint64 firstMs = timer.restart();
  const QString second = printOrSave(screen.window(), options);
  const qint64 secondMs = timer.elapsed();

  const QString folder = QDir::toNativeSeparators(options.folder);
  EXPECT_EQ(first, kSavedPrefix + folder + "/Zelmora-Ergebnis-2026-12-13_15-40-12.pdf");
  EXPECT_EQ(second, kSavedPrefix + folder + "/Zelmora-Ergebnis-2026-12-13_15-40-12-2.pdf");
  // Looking for the printer must not wait when no server runs.
  EXPECT_LT(firstMs, 3000);
  EXPECT_LT(secondMs, 3000);
  for (const QString& message : {first, second}) {
    const QString path = message.mid(kSavedPrefix.size());
    SCOPED_TRACE(path.toStdString());
    const std::vector<Word> words = pdfWords(path);
    EXPECT_NE(findWord(words, QStringLiteral("4711")), nullptr);
    EXPECT_NE(findWord(words, QStringLiteral("Punkte:")), nullptr);
  }
}

TEST(PrintOrSave, SaysWhyWhenNeitherPrintingNorSavingWorks) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ScopedEnv server("CUPS_SERVER", nowhere(dir));
  // A file where the folder should be: no folder can be made there.
  {
    QFile blocker(dir.filePath("Dokumente"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  SheetScreen screen;
  PrintOptions options;
  options.folder = dir.filePath("Dokumente/Zelmora");
  const QString message = printOrSave(screen.window(), options);
  EXPECT_TRUE(message.startsWith(
      "Das Ergebnis konnte nicht gedruckt und nicht gespeichert werden: "))
      << message.toStdString();
  EXPECT_TRUE(message.contains(options.folder)) << message.toStdString();
}

// A CUPS server that takes the connection and never answers: the kernel accepts into the
// backlog of a socket nobody reads.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(fd_, 16) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
      return;
    }
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST(PrintOrSave, APrinterServerThatDoesNotAnswerIsGivenUpOn) {
  SilentServer silent;
  ASSERT_NE(silent.port(), 0);
  ScopedEnv server("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(silent.port()));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  SheetScreen screen;
  PrintOptions options;
  options.folder = dir.path();
  options.timeoutMs = 1500;

  QElapsedTimer timer;
  timer.start();
  const QString first = printOrSave(screen.window(), options);
  const qint64 firstMs = timer.restart();
  // The job given up on still hangs: the next print does not queue behind it.
  const QString second = printOrSave(screen.window(), options);
  const qint64 secondMs = timer.elapsed();

  EXPECT_GE(firstMs, 1500);
  EXPECT_LT(firstMs, 4000);
  EXPECT_LT(secondMs, 1000);
  const QString tail = QStringLiteral("). Das Ergebnis steht jetzt als PDF in:\n");
  EXPECT_TRUE(first.startsWith("Das Drucken hat nicht geklappt (der Drucker hat in 1.5 s nicht geantwortet" + tail))
      << first.toStdString();
  EXPECT_TRUE(second.startsWith("Das Drucken hat nicht geklappt (der Drucker antwortet nicht" + tail))
      << second.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList({"Zelmora-Ergebnis-*.pdf"}, QDir::Files).size(), 2);
}

}  // namespace
}  // namespace zelmora
