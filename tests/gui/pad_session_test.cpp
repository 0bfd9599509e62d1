// A whole session with one gamepad and nothing else, through the real pad adapter (SDL's virtual
// pads), the host and the screens' windows: title, player count, start picture, a game played
// to its results with every message box answered by the pad, restart, the help screen, a
// second game and the end. Offscreen: the virtual pad lives inside the process, and the game
// clock is driven by hand.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
#include "tests/gui/virtual_pad.h"

namespace zelmora {
namespace {

constexpr int kStart = SdlLibrary::kButtonStart, kBack = SdlLibrary::kButtonBack, kUp = SdlLibrary::kButtonDpadUp,
              kDown = SdlLibrary::kButtonDpadDown;

class PadSession : public ::testing::Test {
 protected:
  void SetUp() override {
    host.attach(app.program());
    app.start();
    host.started();
    ASSERT_TRUE(host.gamepads().start());
    sdl = SdlLibrary::load();
    ASSERT_NE(sdl, nullptr);
    pad = std::make_unique<VirtualPad>(*sdl);
    ASSERT_TRUE(pad->plugged());
    host.gamepads().update();
    ASSERT_EQ(host.gamepads().padCount(), 1);
    // Every message box is answered by the pad's Start, as a player on the sofa would: once it
    // has the keyboard. Answered before, its activation could still arrive after it has gone and
    // take the keyboard from the window given it next.
    QObject::connect(&boxWatch, &QTimer::timeout, [this] {
      QWidget* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box != nullptr && QApplication::activeWindow() == box) {
        ++boxesAnswered;
        press(kStart);
      }
    });
    boxWatch.start(5);
  }
  void TearDown() override {
    boxWatch.stop();
    pad.reset();
    host.gamepads().update();
    app.program().end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // A press and release, each read as the pad's device file would have it read.
  void press(int button) {
    pad->button(button, true);
    host.gamepads().update();
    pad->button(button, false);
    host.gamepads().update();
  }
  // A new window takes the keyboard focus, as the desktop gives it.
  void activate(Form& f) {
    FormWindow* w = host.window(f);
    ASSERT_NE(w, nullptr) << f.name();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << f.name();
  }
  void advance(std::int64_t ms) {
    for (const std::int64_t end = clockMs + ms; clockMs < end;) {
      clockMs += 50;
      app.program().advanceTo(clockMs);
    }
  }
  bool shown(Form& f, const char* name) { return f.loaded() && f.control(name).visibleOnScreen(); }
  std::string focused(Form& f) {
    FormWindow* w = host.window(f);
    const Control* c = w ? w->focusRing().focused() : nullptr;
    return c ? std::string(c->name()) : "none";
  }
  // The game left to run with the rocket standing still: crashes and the level clock take the
  // lives, each with its message box, until the results view shows its buttons.
  void playToResults() {
    Spiel& spiel = app.spiel();
    const int before = boxesAnswered;
    for (int s = 0; s < 600 && !shown(spiel, "Command2"); ++s) advance(1000);
    ASSERT_TRUE(shown(spiel, "Command2")) << "no results view";
    EXPECT_GE(boxesAnswered - before, 3) << "two lives lost and the game over, each with its box";
    // The desktop gives the keyboard back to the game window when the last box goes.
    activate(spiel);
  }
  // White pixels on the top edge of the focus mark around a control of the game window.
  int markDots(Form& f, const char* name) {
    FormWindow* w = host.window(f);
    const QImage image = w->grab().toImage();
    const Control& c = f.control(name);
    int left = c.left(), top = c.top();
    for (const Control* k = c.frame(); k; k = k->frame()) {
      left += k->left();
      top += k->top();
    }
    const int x0 = left / 15 - 2, y = top / 15 - 2, x1 = (left + c.width()) / 15 + 2;
    int n = 0;
    for (int x = x0; x < x1; ++x) n += image.pixel(x, y) == qRgb(255, 255, 255);
    return n;
  }

  std::int64_t clockMs = 0;
  QtHost host{kPlayerKeys, [this] { return clockMs; }};
  MixingRandom random{7};
  App app{host, random};
  const SdlLibrary* sdl = nullptr;
  std::unique_ptr<VirtualPad> pad;
  QTimer boxWatch;
  int boxesAnswered = 0;
};

TEST_F(PadSession, AWholeSessionWithOnePadOnly) {
  Spiel& spiel = app.spiel();
  Erklaerung& info = app.erklaerung();
  Form& title = *app.program().form("Start");
  activate(title);

  // The title: Start does nothing before the start button shows, then presses it.
  press(kStart);
  EXPECT_TRUE(title.loaded() && !spiel.loaded()) << "no start before the start button shows";
  advance(8000);
  ASSERT_TRUE(shown(title, "Image5"));
  press(kStart);
  ASSERT_TRUE(spiel.loaded());
  EXPECT_FALSE(title.loaded());
  activate(spiel);

  // The player-count choice: Back does nothing here; d-pad down marks the one-player picture.
  press(kBack);
  EXPECT_TRUE(spiel.loaded() && shown(spiel, "Frame2")) << "Back leaves the game screen alone";
  EXPECT_EQ(markDots(spiel, "Image31"), 0) << "no mark before the pad moves the focus";
  press(kDown);
  EXPECT_EQ(focused(spiel), "Image31");
  EXPECT_GT(markDots(spiel, "Image31"), 20) << "the mark shows around it";
  press(kStart);
  EXPECT_FALSE(shown(spiel, "Frame2"));
  EXPECT_EQ(focused(spiel), "none") << "the focus went with the chooser";
  EXPECT_EQ(markDots(spiel, "Image31"), 0) << "and its mark";
  ASSERT_TRUE(shown(spiel, "Image14"));
  press(kStart);  // the start picture, the screen's default
  EXPECT_TRUE(shown(spiel, "Image1"));
  EXPECT_FALSE(shown(spiel, "Image14"));

  playToResults();
  EXPECT_TRUE(shown(spiel, "Command1")) << "one player: print, end, restart";
  press(kStart);
  EXPECT_TRUE(shown(spiel, "Command2")) << "no result button is pressed without the focus";
  press(kUp);  // from no focus, the last: the restart button
  EXPECT_EQ(focused(spiel), "Command3");
  press(kStart);
  ASSERT_TRUE(shown(spiel, "Frame2")) << "restarted: the chooser again";

  // The help screen through the game's info button, a topic, and Back.
  for (int i = 0; i < 3; ++i) press(kDown);  // one player, two players, info button
  ASSERT_EQ(focused(spiel), "Image25");
  press(kStart);
  ASSERT_TRUE(info.loaded());
  activate(info);
  press(kDown);
  press(kStart);  // "Ziel"
  EXPECT_TRUE(shown(info, "Frame1"));
  press(kBack);
  EXPECT_FALSE(info.loaded()) << "Back is the help screen's back button";

  // Two players this time, then the end button.
  activate(spiel);
  press(kDown);
  press(kDown);
  ASSERT_EQ(focused(spiel), "Image32");
  press(kStart);
  press(kStart);
  ASSERT_TRUE(shown(spiel, "Image28")) << "two rockets";
  playToResults();
  press(kDown);  // two players: the print button is disabled, the end button comes first
  ASSERT_EQ(focused(spiel), "Command2");
  press(kStart);
  EXPECT_FALSE(spiel.loaded());
  ASSERT_TRUE(app.ende().loaded()) << "the credits";
  advance(5000);
  EXPECT_TRUE(app.program().ended());
}

}  // namespace
}  // namespace zelmora
