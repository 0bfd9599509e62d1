// Gamepads through the real pad adapter and the screen window into the game: SDL's virtual
// pads, which live inside the process, stand in for pads plugged in.
#include "front/desktop/input/gamepads.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
#include "game/player_keys.h"
#include "game/spiel.h"
#include "tests/gui/virtual_pad.h"

namespace zelmora {
namespace {

bool sdlInMemory() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("libSDL2") != std::string::npos) return true;
  }
  return false;
}

// A fresh process of this test program, so that nothing before has loaded the library.
TEST(GamepadsDeathTest, TheLibraryLoadsOnlyWhenAPadIsThere) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QTemporaryDir dev;
        const std::string devDir = dev.path().toStdString();
        Gamepads pads({[](int) {}, [](int, const PadState&) {}, [](int) {}}, devDir);
        const bool atStart = sdlInMemory();
        // An input device appears that is no pad (a plain file: no gamepad buttons).
        QDir(dev.path()).mkdir("input");
        QCoreApplication::processEvents();
        std::ofstream(devDir + "/input/event0") << "";
        QCoreApplication::processEvents();
        const bool afterDevice = sdlInMemory() || pads.started();
        const bool started = pads.start();
        std::fprintf(stderr, "at start %d, after a device %d, started %d, loaded %d\n", atStart, afterDevice, started,
                     sdlInMemory());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "at start 0, after a device 0, started 1, loaded 1");
}

constexpr int kSouth = SdlLibrary::kButtonSouth, kShoulder = SdlLibrary::kButtonRightShoulder,
              kDpadLeft = SdlLibrary::kButtonDpadLeft, kDpadRight = SdlLibrary::kButtonDpadRight;
constexpr int kStep = 120;

// The game screen in an active window on a stopped game clock: only keys move the rockets.
class GamepadGame : public ::testing::Test {
 protected:
  void SetUp() override {
    host.attach(program);
    program.show(spiel);
    host.started();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // Long delay: a key goes down once and does not repeat during a test that does not wait.
    host.path().repeatEveryScreenAt({60'000, 1000});
    ASSERT_TRUE(host.gamepads().start());
    sdl = SdlLibrary::load();
    ASSERT_NE(sdl, nullptr);
    rocket1 = spiel.control("Image1").left();
    rocket2 = spiel.control("Image28").left();
  }
  void TearDown() override {
    pads.clear();
    host.gamepads().update();
    program.end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  VirtualPad& plug() {
    pads.push_back(std::make_unique<VirtualPad>(*sdl));
    host.gamepads().update();
    return *pads.back();
  }
  // What a pad's device file would set off.
  void padNews() { host.gamepads().update(); }
  FormWindow& window() { return *host.window(spiel); }
  int moved1() const { return (spiel.control("Image1").left() - rocket1) / kStep; }
  int moved2() const { return (spiel.control("Image28").left() - rocket2) / kStep; }
  bool firing1() { return spiel.control("Timer1").enabled(); }
  bool firing2() { return spiel.control("Timer13").enabled(); }

  std::int64_t clockMs = 0;
  QtHost host{kPlayerKeys, [this] { return clockMs; }};
  MixingRandom random{7};
  Program program{host, random};
  Spiel spiel{program};
  const SdlLibrary* sdl = nullptr;
  std::vector<std::unique_ptr<VirtualPad>> pads;
  int rocket1 = 0, rocket2 = 0;
};

TEST_F(GamepadGame, DirectionsAndFireOfBothPads) {
  VirtualPad& one = plug();
  VirtualPad& two = plug();
  ASSERT_TRUE(one.plugged() && two.plugged());
  ASSERT_EQ(host.gamepads().padCount(), 2);
  struct Case {
    std::string what;
    VirtualPad* pad;
    std::function<void(VirtualPad&, bool)> press;
    int moved1, moved2;
    bool fire1, fire2;
  };
  const Case cases[] = {
      {"pad 1 d-pad right", &one, [](VirtualPad& p, bool d) { p.button(kDpadRight, d); }, 1, 0, false, false},
      {"pad 1 stick left", &one, [](VirtualPad& p, bool d) { p.stick(d ? -30000 : 0); }, -1, 0, false, false},
      {"pad 1 south button", &one, [](VirtualPad& p, bool d) { p.button(kSouth, d); }, 0, 0, true, false},
      {"pad 2 d-pad left", &two, [](VirtualPad& p, bool d) { p.button(kDpadLeft, d); }, 0, -1, false, false},
      {"pad 2 stick right", &two, [](VirtualPad& p, bool d) { p.stick(d ? 30000 : 0); }, 0, 1, false, false},
      {"pad 2 right shoulder", &two, [](VirtualPad& p, bool d) { p.button(kShoulder, d); }, 0, 0, false, true},
      {"pad 1 stick inside the dead zone", &one, [](VirtualPad& p, bool d) { p.stick(d ? 9000 : 0); }, 0, 0, false,
       false},
  };
  for (const Case& c : cases) {
    spiel.control("Timer1").disable();
    spiel.control("Timer13").disable();
    rocket1 = spiel.control("Image1").left();
    rocket2 = spiel.control("Image28").left();
    c.press(*c.pad, true);
    padNews();
    c.press(*c.pad, false);
    padNews();
    EXPECT_EQ(moved1(), c.moved1) << c.what;
    EXPECT_EQ(moved2(), c.moved2) << c.what;
    EXPECT_EQ(firing1(), c.fire1) << c.what;
    EXPECT_EQ(firing2(), c.fire2) << c.what;
  }
  // Both at once.
  one.button(kDpadLeft, true);
  two.button(kDpadRight, true);
  two.button(kSouth, true);
  rocket1 = spiel.control("Image1").left();
  rocket2 = spiel.control("Image28").left();
  padNews();
  EXPECT_EQ(moved1(), -1);
  EXPECT_EQ(moved2(), 1);
  EXPECT_TRUE(firing2());
}

TEST_F(GamepadGame, AHeldDirectionRepeatsAsAHeldKeyAndStopsWhenLetGo) {
  host.path().repeatEveryScreenAt({100, 20});
  VirtualPad& one = plug();
  VirtualPad& two = plug();
  one.button(kDpadLeft, true);
  two.stick(-32768);
  padNews();
  EXPECT_EQ(moved1(), -1);  // the press itself, at once
  EXPECT_EQ(moved2(), -1);
  // Both held at once, each repeating on its own.
  EXPECT_TRUE(QTest::qWaitFor([&] { return moved1() <= -6 && moved2() <= -6; }, 20'000)) << moved1() << " " << moved2();
  one.button(kDpadLeft, false);
  two.stick(0);
  padNews();
  const int stopped1 = moved1(), stopped2 = moved2();
  QTest::qWait(300);  // several intervals: a repeat still running would show
  EXPECT_EQ(moved1(), stopped1);
  EXPECT_EQ(moved2(), stopped2);
}

TEST_F(GamepadGame, APadPulledOutMidHoldLetsGoAndAWaitingPadTakesItsPlace) {
  host.path().repeatEveryScreenAt({100, 20});
  VirtualPad& one = plug();
  [[maybe_unused]] VirtualPad& two = plug();
  VirtualPad& three = plug();
  ASSERT_EQ(host.gamepads().padCount(), 3);
  three.button(kDpadRight, true);
  three.button(kSouth, true);
  padNews();
  EXPECT_EQ(moved1(), 0) << "a third pad is ignored";
  EXPECT_EQ(moved2(), 0) << "a third pad is ignored";
  EXPECT_FALSE(firing1() || firing2());
  three.button(kDpadRight, false);
  three.button(kSouth, false);
  padNews();

  one.button(kDpadLeft, true);
  padNews();
  ASSERT_TRUE(QTest::qWaitFor([&] { return moved1() <= -3; }, 20'000));
  one.unplug();
  padNews();  // what the pad's file says when it is pulled out
  const int stopped = moved1();
  EXPECT_EQ(host.gamepads().padCount(), 2);
  QTest::qWait(300);  // several intervals: a repeat still running would show
  EXPECT_EQ(moved1(), stopped) << "the pulled-out pad's direction went on";

  // Pad 3 plays as player 1 now.
  host.path().repeatEveryScreenAt({60'000, 1000});
  rocket1 = spiel.control("Image1").left();
  three.button(kDpadRight, true);
  three.button(kSouth, true);
  padNews();
  EXPECT_EQ(moved1(), 1);
  EXPECT_TRUE(firing1());
  EXPECT_EQ(moved2(), 0);
}

TEST_F(GamepadGame, KeyboardAndPadTogetherPressTheSameKeyOnce) {
  VirtualPad& one = plug();
  QWindow* w = window().windowHandle();
  one.button(kDpadRight, true);
  padNews();
  QTest::keyPress(w, Qt::Key_Right);  // already down through the pad
  EXPECT_EQ(moved1(), 1);
  one.button(kDpadRight, false);
  padNews();
  QTest::keyRelease(w, Qt::Key_Right);
  QTest::keyPress(w, Qt::Key_A);  // keyboard for player 2 beside the pad of player 1
  one.button(kDpadRight, true);   // a new press after both went up
  padNews();
  EXPECT_EQ(moved1(), 2);
  EXPECT_EQ(moved2(), -1);
  QTest::keyRelease(w, Qt::Key_A);
  one.button(kDpadRight, false);
  padNews();
}

// A player's fire button answers an open message box, as Enter does, and fires nothing; a
// direction leaves the box open.
TEST_F(GamepadGame, AFireButtonAnswersAnOpenMessageBox) {
  VirtualPad& one = plug();
  VirtualPad& two = plug();
  struct Case {
    std::string what;
    std::function<void(bool)> press;
    bool answers;
  };
  const Case cases[] = {
      {"pad 1 south button", [&](bool d) { one.button(kSouth, d); }, true},
      {"pad 2 right shoulder", [&](bool d) { two.button(kShoulder, d); }, true},
      {"pad 1 d-pad right", [&](bool d) { one.button(kDpadRight, d); }, false},
  };
  for (const Case& c : cases) {
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
      c.press(true);
      padNews();
      c.press(false);
      padNews();
      stillOpen = QApplication::activeModalWidget() != nullptr;
      if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(0);
    });
    host.messageBox("Game Over");
    EXPECT_EQ(!stillOpen, c.answers) << c.what;
    EXPECT_FALSE(firing1() || firing2()) << c.what << ": the answer also fired";
  }
}

}  // namespace
}  // namespace zelmora
