// The game's message boxes stay with their window: centred on it (on the playfield for the game
// screen), wide enough for their caption, a dialog of their window without a minimise button,
// answered by Enter, Space, Esc and a pad's fire button.
#include "front/desktop/window/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/player_keys.h"
#include "game/playfield.h"
#include "game/spiel.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/geometry.h"
#include "tests/gui/test_screen.h"

namespace zelmora {
namespace {

MessageBox* openBox() { return dynamic_cast<MessageBox*>(QApplication::activeModalWidget()); }

// Runs `look` once the box of `text` is open, then answers it (or, should `look` not, closes it
// after a while so that the test fails instead of hanging). Returns how long the box was open.
qint64 withBox(QtHost& host, const char* text, const std::function<void(MessageBox&)>& look) {
  QTimer::singleShot(0, [&look] {
    MessageBox* box = openBox();
    ASSERT_NE(box, nullptr);
    look(*box);
  });
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] {
    if (MessageBox* box = openBox()) box->done(0);
  });
  giveUp.start(3000);
  QElapsedTimer open;
  open.start();
  host.messageBox(text);
  return open.elapsed();
}

struct Placed {
  QRect box;  // with its frame
  QRect window;
  Qt::WindowFlags flags;
};

Placed place(QtHost& host, FormWindow& window, const char* text) {
  Placed p;
  withBox(host, text, [&](MessageBox& box) {
    p = {box.frameGeometry(), QRect(window.mapToGlobal(QPoint(0, 0)), window.size()), box.windowFlags()};
    box.escapeButton()->click();
  });
  return p;
}

void expectCaptionFitsAndNoMinimise(const Placed& p, const std::string& what) {
  QFont title = QApplication::font();
  title.setBold(true);
  EXPECT_GE(p.box.width(), QFontMetrics(title).horizontalAdvance(QStringLiteral("Zelmora")) + 100) << what;
  EXPECT_EQ(p.flags & Qt::WindowType_Mask, Qt::Dialog) << what;
  EXPECT_FALSE(p.flags.testFlag(Qt::WindowMinimizeButtonHint)) << what;
  EXPECT_FALSE(p.flags.testFlag(Qt::WindowMaximizeButtonHint)) << what;
}

TEST(MessageBoxes, TheGameScreensBoxesAreCentredOnThePlayfieldAndShowTheirCaption) {
  QtHost host{kPlayerKeys, [] { return std::int64_t{0}; }};
  MixingRandom random{7};
  Program program{host, random};
  Spiel spiel{program};
  host.attach(program);
  program.show(spiel);
  FormWindow& window = *host.window(spiel);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const QSize playfield(twipsToPixels(playfield::kWidth), twipsToPixels(playfield::kHeight));
  // A short text (the narrowest box) and a long one: both centred, both wide enough.
  for (const char* text : {"Game Over", "Du bist mit einem Meteor zusammengestoßen und hast ein Leben verloren"}) {
    const Placed p = place(host, window, text);
    const QPoint playfieldCentre = p.window.topLeft() + QPoint(playfield.width() / 2, playfield.height() / 2);
    EXPECT_LE((p.box.center() - playfieldCentre).manhattanLength(), 2) << text;
    // Over the playfield, not over the status bar or the window's middle.
    EXPECT_GT((p.box.center() - p.window.center()).manhattanLength(), 10) << text;
    expectCaptionFitsAndNoMinimise(p, text);
  }
  program.end();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(MessageBoxes, AScreenThatDeclaresNoAreaHasItsBoxesCentredOnTheWholeWindow) {
  testing::ProbeScreen s;
  s.window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s.window()));
  const Placed p = place(s.host, s.window(), "Game Over");
  EXPECT_LE((p.box.center() - p.window.center()).manhattanLength(), 2)
      << "box " << p.box.x() << "," << p.box.y() << " " << p.box.width() << "x" << p.box.height() << ", window "
      << p.window.x() << "," << p.window.y() << " " << p.window.width() << "x" << p.window.height();
  expectCaptionFitsAndNoMinimise(p, "probe");
}

TEST(MessageBoxes, EnterSpaceAndEscapeAnswerTheBox) {
  testing::ProbeScreen s;
  const std::vector<std::pair<const char*, Qt::Key>> keys{{"Return", Qt::Key_Return},
                                                          {"Enter", Qt::Key_Enter},
                                                          {"Space", Qt::Key_Space},
                                                          {"Escape", Qt::Key_Escape},
                                                          {"X", Qt::Key_X}};
  for (const auto& [name, key] : keys) {
    bool answered = false;
    withBox(s.host, name, [&answered, key](MessageBox& box) {
      // Wherever the focus stands in the box.
      box.setFocus();
      QTest::keyClick(&box, key);
      answered = !box.isVisible();
      if (!answered) box.done(0);
    });
    // Any other key leaves it open.
    EXPECT_EQ(answered, key != Qt::Key_X) << name;
  }
}

TEST(MessageBoxes, AnswerOpenMessageBoxAnswersOnlyAnOpenBox) {
  testing::ProbeScreen s;
  EXPECT_FALSE(answerOpenMessageBox());
  bool answered = false;
  const qint64 open = withBox(s.host, "Game Over", [&answered](MessageBox&) { answered = answerOpenMessageBox(); });
  EXPECT_TRUE(answered);
  EXPECT_LT(open, 2500);
  EXPECT_FALSE(answerOpenMessageBox());
}

}  // namespace
}  // namespace zelmora
