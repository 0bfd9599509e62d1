// The pause and mute in the Qt host: the ways in and out, the clock standing still in between,
// nothing due, input dropped, the overlay shown; mute and its note.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <tuple>

#include "front/common/pause_rules.h"
#include "tests/gui/test_screen.h"

namespace zelmora {
namespace {

using testing::ProbeScreen;

enum class WayIn { P, PauseKey, Minimised, FocusLost };
enum class WayOut { P, PauseKey, Return, Enter };
const char* const kInNames[] = {"P", "PauseKey", "Minimised", "FocusLost"};
const char* const kOutNames[] = {"P", "PauseKey", "Return", "Enter"};

// The probe screen in play while its timer runs, every 20 ms from game time 0.
struct PlayingProbe : ProbeScreen {
  PlayingProbe() {
    form.inPlay = [this] { return form.control("Tick").enabled(); };
    form.control("Over").onClick = [this] { form.control("Tick").enable(); };
    EXPECT_TRUE(host.click(form.control("Over")));
    form.control("Over").onClick = [this] { clicks.emplace_back("Over"); };
  }
  // As the window system gives them: key events, a state change, an activation change.
  void goIn(WayIn way) {
    switch (way) {
      case WayIn::P: QTest::keyClick(&window(), Qt::Key_P); break;
      case WayIn::PauseKey: QTest::keyClick(&window(), Qt::Key_Pause); break;
      case WayIn::Minimised: window().setWindowState(Qt::WindowMinimized); break;
      case WayIn::FocusLost: {
        // The keyboard goes to another window and stays there.
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        ASSERT_FALSE(window().isActiveWindow());
        QEvent left(QEvent::ActivationChange);
        QCoreApplication::sendEvent(&window(), &left);
        // The keyboard counts as gone once it has stayed away a moment.
        EXPECT_FALSE(host.paused()) << "not at once";
        EXPECT_TRUE(QTest::qWaitFor([this] { return host.paused(); }, 2000));
        break;
      }
    }
  }
  void goOut(WayOut way) {
    constexpr Qt::Key kKeys[] = {Qt::Key_P, Qt::Key_Pause, Qt::Key_Return, Qt::Key_Enter};
    QTest::keyClick(&window(), kKeys[static_cast<int>(way)]);
  }
  QWidget elsewhere;  // another program's window, which takes the keyboard
  bool overlayShown() {
    const auto overlays = window().findChildren<QWidget*>(QStringLiteral("pauseOverlay"));
    return overlays.size() == 1 && overlays.front()->isVisible();
  }
};

class PauseWays : public ::testing::TestWithParam<std::tuple<WayIn, WayOut>> {};

TEST_P(PauseWays, TheClockStandsNothingIsDueAndTheGameGoesOnWhereItStood) {
  PlayingProbe s;
  // Keys bring the game to the clock's time: ticks at 20 and 40.
  s.clockMs = 25;
  ASSERT_TRUE(s.host.keyDown(s.form, 65));
  s.clockMs = 45;
  ASSERT_TRUE(s.host.keyDown(s.form, 65));
  ASSERT_EQ(s.ticks, 2);
  const std::optional<int> waitBefore = s.host.armedWaitMs();
  ASSERT_TRUE(waitBefore.has_value());

  s.goIn(std::get<0>(GetParam()));
  ASSERT_TRUE(s.host.paused());
  EXPECT_TRUE(s.window().pausedShown());
  EXPECT_TRUE(s.overlayShown());
  EXPECT_FALSE(s.host.armedWaitMs().has_value());  // no wake-up while paused
  s.clockMs = 3045;                                // three seconds pass
  EXPECT_EQ(s.host.gameNow(), 45);
  // Keys, clicks and the other front-end keys do nothing meanwhile.
  s.keys.clear();
  QTest::keyClick(&s.window(), Qt::Key_A);
  QTest::keyClick(&s.window(), Qt::Key_Left);
  QTest::mouseClick(&s.window(), Qt::LeftButton, {}, QPoint(50, 50));  // on the picture "Over"
  EXPECT_FALSE(s.host.keyDown(s.form, 65));
  EXPECT_FALSE(s.host.click(s.form.control("Over")));
  EXPECT_TRUE(s.host.frontAction(s.form, FrontAction::Help));
  EXPECT_TRUE(s.host.frontAction(s.form, FrontAction::Back));
  QTest::qWait(60);
  EXPECT_TRUE(s.keys.empty());
  EXPECT_TRUE(s.clicks.empty());
  EXPECT_EQ(s.ticks, 2);
  EXPECT_TRUE(s.host.paused());

  s.goOut(std::get<1>(GetParam()));
  EXPECT_FALSE(s.host.paused());
  EXPECT_FALSE(s.overlayShown());
  EXPECT_EQ(s.host.gameNow(), 45);
  ASSERT_TRUE(s.host.armedWaitMs().has_value());
  EXPECT_EQ(*s.host.armedWaitMs(), *waitBefore);  // the next tick as far off as before
  s.clockMs = 3062;
  ASSERT_TRUE(s.host.keyDown(s.form, 65));
  EXPECT_EQ(s.program.now(), 62);
  EXPECT_EQ(s.ticks, 3);  // the tick of 60, no more
}

INSTANTIATE_TEST_SUITE_P(
    Host, PauseWays,
    ::testing::Combine(::testing::Values(WayIn::P, WayIn::PauseKey, WayIn::Minimised, WayIn::FocusLost),
                       ::testing::Values(WayOut::P, WayOut::PauseKey, WayOut::Return, WayOut::Enter)),
    [](const ::testing::TestParamInfo<std::tuple<WayIn, WayOut>>& i) {
      return std::string(kInNames[static_cast<int>(std::get<0>(i.param))]) + "_" +
             kOutNames[static_cast<int>(std::get<1>(i.param))];
    });

// Leaving the window pauses only while the screen is in play; by hand any screen that can be
// paused pauses; a screen that cannot leaves the key to itself.
TEST(Pause, OnlyInPlayDoesLeavingTheWindowPause) {
  PlayingProbe s;
  s.form.control("Tick").disable();
  s.host.windowLeft(s.form);
  EXPECT_FALSE(s.host.paused());
  EXPECT_TRUE(s.host.frontAction(s.form, FrontAction::Pause));
  EXPECT_TRUE(s.host.paused());
  EXPECT_TRUE(s.host.frontAction(s.form, FrontAction::Pause));
  EXPECT_FALSE(s.host.paused());

  ProbeScreen plain;  // no inPlay: not a screen to pause
  plain["Tick"].enable();
  plain.host.windowLeft(plain.form);
  EXPECT_FALSE(plain.host.frontAction(plain.form, FrontAction::Pause));
  EXPECT_FALSE(plain.host.paused());
}

// A host told not to pause on leaving (a tool with a held clock, whose offscreen windows never
// have the keyboard) leaves the game running however the window is left; the keys still pause.
TEST(Pause, LeavingTheWindowPausesNotWhenTheHostIsToldSo) {
  PlayingProbe s;
  s.host.setPauseWhenLeft(false);
  s.window().setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(s.host.paused());
  s.window().setWindowState(Qt::WindowNoState);
  s.host.windowLeft(s.form);
  EXPECT_FALSE(s.host.paused());
  EXPECT_TRUE(s.host.frontAction(s.form, FrontAction::Pause));
  EXPECT_TRUE(s.host.paused());
}

// Coming back to the window does not resume: the player does, by key.
TEST(Pause, ComingBackToTheWindowKeepsThePause) {
  PlayingProbe s;
  s.window().setWindowState(Qt::WindowMinimized);
  ASSERT_TRUE(s.host.paused());
  s.window().setWindowState(Qt::WindowNoState);
  s.window().activateWindow();
  QTest::qWait(50);
  EXPECT_TRUE(s.host.paused());
}

// The overlay darkens the window and writes on it; without it the picture is the game's own.
TEST(Pause, TheOverlayCoversTheWindow) {
  PlayingProbe s;
  const QImage before = s.render();
  ASSERT_TRUE(s.host.pause(s.form));
  const QImage paused = s.render();
  // The green frame at (150,60) shows darkened.
  const QColor under = before.pixelColor(150, 60), over = paused.pixelColor(150, 60);
  EXPECT_EQ(under, QColor(0, 255, 0));
  EXPECT_LT(over.green(), 120);
  EXPECT_GT(over.green(), 20);  // still to be seen beneath
  // Somewhere white text: the title and the keys.
  int white = 0;
  for (int y = 0; y < paused.height(); ++y)
    for (int x = 0; x < paused.width(); ++x) white += paused.pixelColor(x, y) == QColor(Qt::white);
  EXPECT_GT(white, 100);
  s.host.resume();
  EXPECT_EQ(s.render(), before);
}

TEST(Mute, MTurnsTheSoundOffAndOnWithANoteThatGoes) {
  PlayingProbe s;
  const QImage before = s.render();
  EXPECT_FALSE(s.host.muted());
  QTest::keyClick(&s.window(), Qt::Key_M);
  EXPECT_TRUE(s.host.muted());
  const auto notes = s.window().findChildren<QWidget*>(QStringLiteral("windowNote"));
  ASSERT_EQ(notes.size(), 1);
  EXPECT_TRUE(notes.front()->isVisible());
  EXPECT_NE(s.render(), before);
  EXPECT_TRUE(s.host.frontAction(s.form, FrontAction::Mute));
  EXPECT_FALSE(s.host.muted());
  EXPECT_TRUE(notes.front()->isVisible());
  // Mute acts while paused too, and keeps the pause.
  ASSERT_TRUE(s.host.pause(s.form));
  EXPECT_TRUE(s.host.frontAction(s.form, FrontAction::Mute));
  EXPECT_TRUE(s.host.muted());
  EXPECT_TRUE(s.host.paused());
  s.host.resume();
  // Gone by itself after its time.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !notes.front()->isVisible(); }, kMuteNoteMs + 1000));
  EXPECT_EQ(s.render(), before);
}

}  // namespace
}  // namespace zelmora
