// The host: message boxes, sounds, windows of the screens and the game clock.
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "game/player_keys.h"
#include "front/desktop/platform/wake_timer.h"
#include "tests/gui/test_screen.h"

namespace zelmora {
namespace {

using testing::ProbeScreen;

namespace {

// The box's one button.
QAbstractButton* onlyButton(QMessageBox* box) { return box->buttons().size() == 1 ? box->buttons().front() : nullptr; }

// A plain OK: no icon on the box or its button, the button named OK and taken by Return.
bool plainOk(QMessageBox* box) {
  QAbstractButton* ok = onlyButton(box);
  return box->icon() == QMessageBox::NoIcon && ok != nullptr && ok->text() == QStringLiteral("OK") &&
         ok->icon().isNull() && box->defaultButton() == ok && box->escapeButton() == ok;
}

}  // namespace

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
    ASSERT_NE(onlyButton(box), nullptr);
    onlyButton(box)->click();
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

TEST(Host, EachMessageShowsItsOwnTextWithOnePlainOk) {
  ProbeScreen s;
  std::vector<QString> texts;
  std::vector<int> buttons;
  std::vector<bool> plain;
  auto answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    texts.push_back(box->text());
    buttons.push_back(static_cast<int>(box->buttons().size()));
    plain.push_back(plainOk(box));
    s.clockMs += 1000;
    ASSERT_NE(onlyButton(box), nullptr);
    onlyButton(box)->click();
  };
  for (const char* text : {"Du hast ein Leben verloren", "Game Over"}) {
    QTimer::singleShot(0, answer);
    s.host.messageBox(text);
  }
  // A box opened while another is open.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(0, answer);
    s.host.messageBox("innen");
    answer();
  });
  s.host.messageBox("aussen");
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], QStringLiteral("Du hast ein Leben verloren"));
  EXPECT_EQ(texts[1], QStringLiteral("Game Over"));
  EXPECT_EQ(texts[2], QStringLiteral("innen"));
  EXPECT_EQ(texts[3], QStringLiteral("aussen"));
  EXPECT_EQ(buttons, std::vector<int>(4, 1));
  EXPECT_EQ(plain, std::vector<bool>(4, true));
  EXPECT_EQ(s.host.gameNow(), 0);  // four seconds passed, all of them with a box open
}

// The keyboard answers a box as the mouse does: Return takes the OK, Escape too.
TEST(Host, ReturnOrEscapeAnswersTheBox) {
  ProbeScreen s;
  std::vector<QString> answered;
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    QTimer::singleShot(0, [&answered, key] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      answered.push_back(box->text());
      QTest::keyClick(box, key);
    });
    QTimer::singleShot(3000, [] {
      // Not answered: close it, so that the test fails instead of hanging.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(0);
    });
    QElapsedTimer waited;
    waited.start();
    s.host.messageBox(key == Qt::Key_Return ? "Return" : "Escape");
    EXPECT_LT(waited.elapsed(), 2500) << (key == Qt::Key_Return ? "Return" : "Escape");
  }
  EXPECT_EQ(answered, (std::vector<QString>{QStringLiteral("Return"), QStringLiteral("Escape")}));
}

TEST(Host, AWakeUpComesOnceAndNeverBeforeItsDeadline) {
  int wakes = 0;
  std::int64_t wokeAt = 0;
  WakeTimer timer([&] {
    ++wakes;
    wokeAt = WakeTimer::nowNs();
  });
#if defined(__linux__)
  EXPECT_TRUE(timer.precise());
#endif
  // Between two whole milliseconds.
  const std::int64_t deadline = WakeTimer::nowNs() + 3'500'000;
  timer.arm(deadline);
  EXPECT_TRUE(timer.armed());
  ASSERT_TRUE(QTest::qWaitFor([&] { return wakes > 0; }, 2000));
  EXPECT_GE(wokeAt, deadline);
  EXPECT_FALSE(timer.armed());
  EXPECT_FALSE(timer.remainingNs().has_value());
  QTest::qWait(20);
  EXPECT_EQ(wakes, 1);
}

TEST(Host, AStoppedOrReplacedWakeUpDoesNotCome) {
  int wakes = 0;
  WakeTimer timer([&] { ++wakes; });
  // Expired, but not yet seen by the event loop, when it is stopped.
  timer.arm(WakeTimer::nowNs() - 1'000'000);
  timer.stop();
  QTest::qWait(20);
  EXPECT_EQ(wakes, 0);
  EXPECT_FALSE(timer.armed());
  // Expired and then moved ten seconds on.
  timer.arm(WakeTimer::nowNs() - 1'000'000);
  timer.arm(WakeTimer::nowNs() + 10'000'000'000);
  QTest::qWait(20);
  EXPECT_EQ(wakes, 0);
  ASSERT_TRUE(timer.remainingNs().has_value());
  EXPECT_GT(*timer.remainingNs(), 9'000'000'000);
}

// The probe screen shown on the monotonic clock.
struct RealClockScreen {
  QtHost host{kPlayerKeys};
  MixingRandom random{7};
  Program program{host, random};
  Form form{program, testing::kProbeForm};
  RealClockScreen() {
    host.attach(program);
    program.show(form);
  }
};

TEST(Host, OnTheRealClockATickNeverRunsBeforeItsMillisecond) {
  RealClockScreen s;
  auto& [host, random, program, form] = s;
  std::vector<std::int64_t> due, clock;
  form.control("Tick").onTimer = [&] {
    due.push_back(program.now());
    clock.push_back(host.gameNow());
  };
  form.control("Over").onClick = [&] { form.control("Tick").enable(); };
  ASSERT_TRUE(host.click(form.control("Over")));
  const std::int64_t start = program.now();
  ASSERT_TRUE(QTest::qWaitFor([&] { return due.size() >= 5; }, 5000));
  for (std::size_t i = 0; i < due.size(); ++i) {
    EXPECT_EQ((due[i] - start) % 20, 0) << "tick " << i << " off the 20 ms schedule";
    EXPECT_GE(clock[i], due[i]) << "tick " << i << " ran early";
  }
  form.control("Tick").disable();
}

// Counts the paints a window gets.
class PaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Ticks 10 ms apart share one paint: a change waits for the next tick only while that tick
// comes within a 60 Hz frame of it, and nothing is left unpainted when the ticks stop.
TEST(Host, TicksWithinOneDisplayFrameShareAPaint) {
  RealClockScreen s;
  auto& [host, random, program, form] = s;
  FormWindow* window = host.window(form);
  ASSERT_NE(window, nullptr);
  QTest::qWait(50);  // the first paint of the window
  PaintCounter counter;
  window->installEventFilter(&counter);
  Control& tick = form.control("Tick");
  Control& mover = form.control("Over");
  int ticks = 0;
  std::vector<bool> heldAfterTick;
  tick.onTimer = [&] {
    ++ticks;
    mover.setLeft(mover.left() + 15);  // one pixel to the right: a repaint is due
    if (ticks == 20) tick.disable();
  };
  form.control("Under").onClick = [&] {
    tick.setInterval(10);
    tick.enable();
  };
  ASSERT_TRUE(host.click(form.control("Under")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 20; }, 5000));
  QTest::qWait(50);
  EXPECT_FALSE(host.paintHeld()) << "a change was left unpainted";
  EXPECT_EQ(window->paintedRect(mover).left(), 30 + 20);
  // About every second tick paints (each tick alone: 20 paints); a late tick may shift the
  // pairs, never leave a change for longer.
  EXPECT_GE(counter.paints, 6);
  EXPECT_LE(counter.paints, 15);
  window->removeEventFilter(&counter);
}

// A repaint held for the next tick is painted by the tick that ends the hold, in the same turn of
// the event loop: a request posted to the loop's own thread would cost it a wake-up of its own.
TEST(Host, AHeldRepaintIsPaintedByTheTickThatEndsTheHold) {
  RealClockScreen s;
  auto& [host, random, program, form] = s;
  FormWindow* window = host.window(form);
  ASSERT_NE(window, nullptr);
  QTest::qWait(50);  // the first paint of the window
  // Each turn of the event loop begins with a wake-up. A paint after a tick in that tick's turn
  // was made by the tick; a posted one comes at the start of a later turn, before its tick.
  int turn = 0;
  auto* dispatcher = QAbstractEventDispatcher::instance();
  ASSERT_NE(dispatcher, nullptr);
  const auto awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&turn] { ++turn; });
  std::vector<int> tickTurns;
  struct PaintsAfterTicks final : QObject {
    const std::vector<int>* tickTurns = nullptr;
    const int* turn = nullptr;
    int paints = 0, inTickTurn = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::Paint) return false;
      ++paints;
      if (!tickTurns->empty() && tickTurns->back() == *turn) ++inTickTurn;
      return false;
    }
  } filter;
  filter.tickTurns = &tickTurns;
  filter.turn = &turn;
  window->installEventFilter(&filter);
  Control& tick = form.control("Tick");
  Control& mover = form.control("Over");
  tick.onTimer = [&] {
    tickTurns.push_back(turn);
    mover.setLeft(mover.left() + 15);
    if (tickTurns.size() == 20) tick.disable();
  };
  form.control("Under").onClick = [&] {
    tick.setInterval(10);
    tick.enable();
  };
  ASSERT_TRUE(host.click(form.control("Under")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return tickTurns.size() >= 20; }, 5000));
  QTest::qWait(50);
  window->removeEventFilter(&filter);
  QObject::disconnect(awake);
  EXPECT_FALSE(host.paintHeld()) << "a change was left unpainted";
  // Ticks 10 ms apart are held in pairs. A late tick may need no hold; not one of twenty held
  // is none.
  EXPECT_GE(filter.inTickTurn, 1) << filter.paints << " paints, none in the turn of the tick before";
}

// The screens draw no focus and look the same active or not: taking or losing the focus, as
// every new window does just after its first frame, repaints nothing.
TEST(Host, FocusAndActivationRepaintNothing) {
  RealClockScreen s;
  FormWindow* window = s.host.window(s.form);
  ASSERT_NE(window, nullptr);
  QTest::qWait(50);  // the first paint of the window
  PaintCounter counter;
  window->installEventFilter(&counter);
  QFocusEvent focusIn(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QEvent activate(QEvent::WindowActivate);
  QEvent deactivate(QEvent::WindowDeactivate);
  for (QEvent* e : std::initializer_list<QEvent*>{&activate, &focusIn, &deactivate, &focusOut}) {
    QCoreApplication::sendEvent(window, e);
    QTest::qWait(30);
    EXPECT_EQ(counter.paints, 0) << "after event type " << int(e->type());
  }
  window->removeEventFilter(&counter);
}

// The window of an unloaded screen waits for its deletion, hidden, and may outlive the host and
// the screen: a repaint request Qt still sends it must not reach for the host (the sanitizer
// build sees any such use).
TEST(Host, AnUnloadedWindowOutlivingTheHostAsksItNothing) {
  QPointer<FormWindow> window;
  {
    RealClockScreen s;
    window = s.host.window(s.form);
    ASSERT_FALSE(window.isNull());
    s.program.unload(s.form);
  }
  ASSERT_FALSE(window.isNull()) << "deleted before the test could send it anything";
  QEvent update(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(window, &update);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

// Resident pages of this process, in KiB.
long residentKib() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * 4;
}

// A screen that goes gives the heap's free pages back: holes freed between blocks still in use
// stay resident until then.
TEST(Host, AnUnloadedScreenGivesFreedHeapPagesBack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator holds freed blocks back itself; glibc's heap is not in use";
#endif
  RealClockScreen s;
  constexpr std::size_t kBlock = 64 * 1024;  // below the size that is mapped apart
  std::vector<std::unique_ptr<char[]>> blocks;
  for (int i = 0; i < 128; ++i) {
    blocks.emplace_back(new char[kBlock]);
    std::fill_n(blocks.back().get(), kBlock, static_cast<char>(i + 1));
  }
  for (std::size_t i = 0; i < blocks.size(); i += 2) blocks[i].reset();  // 4 MiB of holes
  const long freed = residentKib();
  s.program.unload(s.form);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::sendPostedEvents();
  EXPECT_LT(residentKib(), freed - 2048) << "the holes freed are still resident";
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
  s.clockMs = 50;                        // two ticks (20, 40) are late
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
