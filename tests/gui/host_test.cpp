// The host: message boxes, sounds, windows of the screens and the game clock.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "test_screen.h"

namespace zelmora {
namespace {

using testing::ProbeScreen;

TEST(Host, MessageBoxIsModalWithTitleTextAndOneOkAndStopsTheClock) {
  ProbeScreen s;
  s.clockMs = 1000;
  QString title, text;
  int buttons = -1;
  QMessageBox::Icon icon = QMessageBox::Critical;
  bool modal = false;
  std::int64_t gameTimeInside = -1;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    buttons = static_cast<int>(box->buttons().size());
    icon = box->icon();
    modal = box->isModal();
    s.clockMs = 6000;  // five seconds pass with the box open
    gameTimeInside = s.host.gameNow();
    box->button(QMessageBox::Ok)->click();
  });
  s.host.messageBox("Spiel vorbei – schade");
  EXPECT_EQ(title, QStringLiteral("Zelmora"));
  EXPECT_EQ(text, QString::fromUtf8("Spiel vorbei – schade"));
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_TRUE(modal);
  EXPECT_EQ(gameTimeInside, 1000);
  EXPECT_EQ(s.host.gameNow(), 1000);
  s.clockMs = 6100;
  EXPECT_EQ(s.host.gameNow(), 1100);
}

TEST(Host, TheTimerIsArmedOnlyWhileATickIsDue) {
  ProbeScreen s;
  EXPECT_FALSE(s.host.armedWaitMs().has_value());
  s["Over"].onClick = [&] { s["Tick"].enable(); };
  s.clockMs = 5;
  ASSERT_TRUE(s.host.click(s["Over"]));
  ASSERT_TRUE(s.host.armedWaitMs().has_value());
  EXPECT_LE(*s.host.armedWaitMs(), 20);
  EXPECT_GE(*s.host.armedWaitMs(), 15);
  s["Under"].onClick = [&] { s["Tick"].disable(); };
  ASSERT_TRUE(s.host.click(s["Under"]));
  EXPECT_FALSE(s.host.armedWaitMs().has_value());
}

TEST(Host, ALateTimerTicksOnceAndKeepsItsSchedule) {
  ProbeScreen s;
  s["Over"].onClick = [&] { s["Tick"].enable(); };
  ASSERT_TRUE(s.host.click(s["Over"]));  // countdown from 0, every 20 ms
  s.clockMs = 50;                         // two ticks (20, 40) are late
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.ticks > 0; }, 2000));
  EXPECT_EQ(s.ticks, 1);
  EXPECT_EQ(s.program.now(), 50);
  ASSERT_TRUE(s.host.armedWaitMs().has_value());
  EXPECT_LE(*s.host.armedWaitMs(), 10);  // next at 60
}

TEST(Host, InputHappensAtTheCurrentGameTime) {
  ProbeScreen s;
  s["Over"].onClick = [&] { s["Tick"].enable(); };
  ASSERT_TRUE(s.host.click(s["Over"]));
  int ticksSeenByClick = -1;
  int ticksSeenByKey = -1;
  s["Under"].onClick = [&] { ticksSeenByClick = s.ticks; };
  s.form.onKeyDown = [&](int) { ticksSeenByKey = s.ticks; };
  s.clockMs = 25;
  ASSERT_TRUE(s.host.click(s["Under"]));
  EXPECT_EQ(ticksSeenByClick, 1);
  EXPECT_EQ(s.program.now(), 25);
  s.clockMs = 45;
  ASSERT_TRUE(s.host.keyDown(s.form, 32));
  EXPECT_EQ(ticksSeenByKey, 2);
}

TEST(Host, TheCloseBoxAsksTheProgramWhichUnloadsTheScreen) {
  ProbeScreen s;
  bool unloaded = false;
  s.form.onUnload = [&] { unloaded = true; };
  QPointer<QWidget> window = &s.window();
  EXPECT_FALSE(window->close());  // the window stays until the program unloads the screen
  EXPECT_TRUE(unloaded);
  EXPECT_FALSE(s.form.loaded());
  EXPECT_EQ(s.host.window(s.form), nullptr);
  EXPECT_FALSE(window->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());

  s.program.show(s.form);  // a new load gets a new window
  ASSERT_NE(s.host.window(s.form), nullptr);
  EXPECT_TRUE(s.window().isVisible());
}

TEST(Host, TheCloseBoxWhileAHandlerRunsIsDropped) {
  ProbeScreen s;
  QWidget* before = &s.window();
  s["Over"].onClick = [&] { EXPECT_FALSE(before->close()); };
  ASSERT_TRUE(s.host.click(s["Over"]));
  EXPECT_TRUE(s.form.loaded());
  EXPECT_EQ(s.host.window(s.form), before);
  EXPECT_TRUE(before->isVisible());
}

TEST(Host, TheEndClosesEveryWindowAndTakesNoMoreInput) {
  ProbeScreen s;
  s["Over"].onClick = [&] { s["Tick"].enable(); };
  ASSERT_TRUE(s.host.click(s["Over"]));
  s["Under"].onClick = [&] { s.program.end(); };
  ASSERT_TRUE(s.host.click(s["Under"]));
  EXPECT_EQ(s.host.window(s.form), nullptr);
  EXPECT_FALSE(s.host.armedWaitMs().has_value());
  EXPECT_FALSE(s.host.click(s["Over"]));
  EXPECT_FALSE(s.host.keyDown(s.form, 32));
}

TEST(Host, SoundsThatAreNotPackedStaySilentAndNeverBlock) {
  ProbeScreen s;
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 3; ++i) {
    s.host.playSound(SoundId::Title);
    s.host.playSound(SoundId::Game);
  }
  EXPECT_LT(clock.elapsed(), 200);
}

}  // namespace
}  // namespace zelmora
