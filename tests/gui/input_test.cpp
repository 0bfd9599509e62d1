// Mouse and keys reach the program as the window system would deliver them.
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>

#include "front/common/focus_ring.h"
#include "runtime/virtual_keys.h"
#include "tests/gui/test_screen.h"

namespace zelmora {
namespace {

using testing::ProbeScreen;
using Clicks = std::vector<std::string>;

// Through the QWindow, so that Qt finds the child widget under the point as for a real click.
void clickAt(ProbeScreen& s, QPoint pos) {
  QTest::mouseClick(s.window().windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
}

void keyPress(ProbeScreen& s, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyPress(s.window().windowHandle(), key, modifiers);
}

TEST(Input, AClickGoesToTheTopmostVisibleControlUnderTheMouse) {
  const std::pair<QPoint, Clicks> cases[] = {
      {{40, 40}, {"Over"}},  // both pictures lie here
      {{20, 20}, {"Under"}},
      {{60, 60}, {"Over"}},
      {{95, 15}, {"Empty"}},  // a picture box without a picture still takes clicks
      {{100, 140}, {"Caption"}},
      {{115, 25}, {"Inner"}},  // inside the frame
      {{150, 80}, {"Box"}},    // the frame itself
      {{240, 30}, {"Go"}},     // a button
      {{225, 105}, {}},        // the sound object takes no click
      {{250, 160}, {}},        // lines take no click
      {{5, 5}, {}},            // the bare window
  };
  for (const auto& [pos, expected] : cases) {
    ProbeScreen s;
    clickAt(s, pos);
    EXPECT_EQ(s.clicks, expected) << pos.x() << "," << pos.y();
  }
}

TEST(Input, AControlInAHiddenFrameGetsNoClick) {
  ProbeScreen s;
  s["Box"].hide();
  clickAt(s, {115, 25});
  clickAt(s, {150, 80});
  EXPECT_TRUE(s.clicks.empty());
}

TEST(Input, ReleasingAwayFromThePressedControlIsNoClick) {
  ProbeScreen s;
  QWindow* w = s.window().windowHandle();
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, {20, 20});
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, {5, 5});
  EXPECT_TRUE(s.clicks.empty());
  QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, {20, 20});
  EXPECT_TRUE(s.clicks.empty());
}

TEST(Input, KeysReachTheScreenAsWindowsCodes) {
  const std::pair<Qt::Key, int> cases[] = {{Qt::Key_Control, 17}, {Qt::Key_Shift, 16}, {Qt::Key_Left, 37},
                                           {Qt::Key_Down, 40},    {Qt::Key_Space, 32}, {Qt::Key_Tab, 9},
                                           {Qt::Key_Escape, 27},  {Qt::Key_P, 80}};
  for (auto [key, code] : cases) {
    ProbeScreen s;
    // With nothing to click there is nothing to move a focus to: Tab reaches the screen too.
    for (const auto& c : s.form.controls()) c->onClick = nullptr;
    keyPress(s, key);
    EXPECT_EQ(s.keys, std::vector<int>{code}) << key;
  }
}

void sendKey(ProbeScreen& s, QEvent::Type type, Qt::Key key, bool systemRepeat = false) {
  QKeyEvent e(type, key, Qt::NoModifier, QString(), systemRepeat);
  QCoreApplication::sendEvent(&s.window(), &e);
}

long countOf(const std::vector<int>& keys, int code) { return std::count(keys.begin(), keys.end(), code); }

// With controls to click, Tab and Shift+Tab move the focus among them and Enter clicks the one
// marked, as the mouse would; the screen sees none of these keys.
TEST(Input, TabMovesTheFocusAndEnterClicksIt) {
  ProbeScreen s;
  keyPress(s, Qt::Key_Tab);
  keyPress(s, Qt::Key_Tab);
  keyPress(s, Qt::Key_Backtab, Qt::ShiftModifier);
  const Control* first = s.window().focusRing().focused();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, focusOrder(s.form).front());
  keyPress(s, Qt::Key_Return);
  EXPECT_EQ(s.clicks, Clicks{std::string(first->name())});
  EXPECT_EQ(countOf(s.keys, vk::kTab), 0);  // the Shift held for Shift+Tab reaches it, as ever
  EXPECT_EQ(countOf(s.keys, vk::kReturn), 0);
}

TEST(Input, HeldKeysRepeatEachOnItsOwnSoTwoPlayersCanHoldKeys) {
  ProbeScreen s;
  s.host.path().repeatEveryScreenAt({60, 20});
  sendKey(s, QEvent::KeyPress, Qt::Key_Left);
  EXPECT_EQ(s.keys, std::vector<int>{vk::kLeft});
  // The system's own repeats are not passed on: the window repeats held keys itself.
  sendKey(s, QEvent::KeyPress, Qt::Key_Left, true);
  sendKey(s, QEvent::KeyRelease, Qt::Key_Left, true);
  EXPECT_EQ(s.keys, std::vector<int>{vk::kLeft});
  ASSERT_TRUE(QTest::qWaitFor([&] { return countOf(s.keys, vk::kLeft) >= 3; }, 5000));
  const long heldAlone = countOf(s.keys, vk::kLeft);
  // The other player taps Q: one shot, and the held arrow goes on repeating.
  sendKey(s, QEvent::KeyPress, Qt::Key_Q);
  sendKey(s, QEvent::KeyRelease, Qt::Key_Q);
  EXPECT_TRUE(QTest::qWaitFor([&] { return countOf(s.keys, vk::kLeft) >= heldAlone + 3; }, 5000));
  EXPECT_EQ(countOf(s.keys, vk::kQ), 1);
  sendKey(s, QEvent::KeyRelease, Qt::Key_Left);
  const long released = countOf(s.keys, vk::kLeft);
  QTest::qWait(100);
  EXPECT_EQ(countOf(s.keys, vk::kLeft), released);
}

// Key events as the X server sends them: with the key's scan code and the server's time.
void sendX11Key(ProbeScreen& s, QEvent::Type type, Qt::Key key, quint32 scanCode, ulong serverTime) {
  QKeyEvent e(type, key, Qt::NoModifier, scanCode, 0, 0);
  e.setTimestamp(serverTime);
  QCoreApplication::sendEvent(&s.window(), &e);
}

TEST(Input, TheXServersRepeatPairsNeitherPressNorReleaseAHeldKey) {
  ProbeScreen s;
  s.host.path().repeatEveryScreenAt({60, 20});
  sendX11Key(s, QEvent::KeyPress, Qt::Key_Right, 114, 1000);
  ASSERT_TRUE(QTest::qWaitFor([&] { return countOf(s.keys, vk::kRight) >= 2; }, 5000));
  const long held = countOf(s.keys, vk::kRight);
  // The X server repeats the key: a release and a press with one time stamp, seen by the
  // toolkit as real ones. No key-down comes of it, and the repeats go on without a new delay.
  sendX11Key(s, QEvent::KeyRelease, Qt::Key_Right, 114, 1100);
  sendX11Key(s, QEvent::KeyPress, Qt::Key_Right, 114, 1100);
  EXPECT_EQ(countOf(s.keys, vk::kRight), held);
  EXPECT_TRUE(QTest::qWaitFor([&] { return countOf(s.keys, vk::kRight) >= held + 2; }, 5000));
  sendX11Key(s, QEvent::KeyRelease, Qt::Key_Right, 114, 1200);
  const long released = countOf(s.keys, vk::kRight);
  QTest::qWait(100);
  EXPECT_EQ(countOf(s.keys, vk::kRight), released);
}

TEST(Input, AKeyReleasedUnderAnotherSymbolStillStops) {
  ProbeScreen s;
  s.host.path().repeatEveryScreenAt({30, 10});
  // The German layout's full stop key; with Shift held meanwhile it is released as a colon.
  sendX11Key(s, QEvent::KeyPress, Qt::Key_Period, 60, 1000);
  sendX11Key(s, QEvent::KeyRelease, Qt::Key_Colon, 60, 1010);
  QTest::qWait(100);
  EXPECT_EQ(s.keys, std::vector<int>{190});
}

TEST(Input, LosingTheKeyboardStopsHeldKeys) {
  ProbeScreen s;
  s.host.path().repeatEveryScreenAt({30, 10});
  sendKey(s, QEvent::KeyPress, Qt::Key_Right);
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(&s.window(), &out);
  QTest::qWait(100);
  EXPECT_EQ(s.keys, std::vector<int>{vk::kRight});
}

TEST(Input, AltAndTheAccessKeyPressesTheButton) {
  ProbeScreen s;
  QTest::keyClick(s.window().windowHandle(), Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(s.clicks, Clicks{"Go"});
  EXPECT_EQ(s.keys, std::vector<int>{18});  // Alt itself is a key-down, the L is not

  s.clicks.clear();
  s.keys.clear();
  // Pressed again later than a repeat's release-and-press pair would come (2 ms).
  QTest::qWait(5);
  QTest::keyClick(s.window().windowHandle(), Qt::Key_L);
  EXPECT_TRUE(s.clicks.empty());
  EXPECT_EQ(s.keys, std::vector<int>{76});

  s.keys.clear();
  s["Go"].hide();
  QTest::qWait(5);
  QTest::keyClick(s.window().windowHandle(), Qt::Key_L, Qt::AltModifier);
  EXPECT_TRUE(s.clicks.empty());
}

TEST(Input, AHeldAccessKeyClicksOnce) {
  ProbeScreen s;
  s.host.path().repeatEveryScreenAt({30, 10});
  auto altL = [&](QEvent::Type type, ulong time) {
    QKeyEvent e(type, Qt::Key_L, Qt::AltModifier, 46, 0, 0);
    e.setTimestamp(time);
    QCoreApplication::sendEvent(&s.window(), &e);
  };
  // The X server's repeats as presses alone (detectable repeat), then as release-press pairs.
  altL(QEvent::KeyPress, 1000);
  altL(QEvent::KeyPress, 1500);
  altL(QEvent::KeyRelease, 1540);
  altL(QEvent::KeyPress, 1540);
  QTest::qWait(60);
  EXPECT_EQ(s.clicks, Clicks{"Go"});
  EXPECT_TRUE(s.keys.empty());  // the L itself is no key-down, held or not
  altL(QEvent::KeyRelease, 1600);
  altL(QEvent::KeyPress, 1700);  // pressed again
  EXPECT_EQ(s.clicks, (Clicks{"Go", "Go"}));
}

TEST(Input, InputWhileAHandlerRunsIsDropped) {
  ProbeScreen s;
  bool nestedClick = true;
  bool nestedKey = true;
  bool nestedClose = true;
  s["Over"].onClick = [&] {
    nestedClick = s.host.click(s["Under"]);
    nestedKey = s.host.keyDown(s.form, 32);
    nestedClose = s.host.close(s.form);
  };
  clickAt(s, {60, 60});
  EXPECT_FALSE(nestedClick);
  EXPECT_FALSE(nestedKey);
  EXPECT_FALSE(nestedClose);
  EXPECT_TRUE(s.clicks.empty());
  EXPECT_TRUE(s.keys.empty());
  EXPECT_TRUE(s.form.loaded());
  EXPECT_TRUE(s.host.click(s["Under"]));  // and afterwards it goes through
  EXPECT_EQ(s.clicks, Clicks{"Under"});
}

TEST(Input, TooltipsAndPointersComeFromTheControlUnderTheMouse) {
  ProbeScreen s;
  QWidget& w = s.window();
  QHelpEvent onUnder(QEvent::ToolTip, {20, 20}, w.mapToGlobal(QPoint(20, 20)));
  QCoreApplication::sendEvent(&w, &onUnder);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("unten"));
  QHelpEvent onOver(QEvent::ToolTip, {60, 60}, w.mapToGlobal(QPoint(60, 60)));
  QCoreApplication::sendEvent(&w, &onOver);
  EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text().isEmpty(); }, 2000));

  auto moveTo = [&w](QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, w.mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
  };
  moveTo({60, 60});
  EXPECT_EQ(w.cursor().shape(), Qt::BitmapCursor);  // the hand, fingertip on the hot spot
  EXPECT_EQ(w.cursor().hotSpot(), QPoint(12, 1));
  moveTo({20, 20});
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(s.window().widgetOf(s["Go"])->toolTip(), QStringLiteral("Starten"));
}

}  // namespace
}  // namespace zelmora
