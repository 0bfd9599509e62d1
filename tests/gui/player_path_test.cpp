// The desktop's windows and the page's adapter on the same table of input sequences: both must
// give the program the same calls at the same game times, and end with the same game clock and
// pause. The desktop's input goes in as the window system gives it (key events to the window,
// its activation), the page's as the browser names it.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
#include "game/player_keys.h"
#include "tests/front/page_rig.h"

namespace zelmora::testing {

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "calls {";
  for (const std::string& c : o.calls) *os << " " << c;
  *os << " } game " << o.gameNow << " paused " << o.paused << " muted " << o.muted << " note " << o.noteShown
      << " full screen " << o.fullScreen;
}

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

namespace {

bool same(const Outcome& a, const Outcome& b) {
  return a.calls == b.calls && a.gameNow == b.gameNow && a.paused == b.paused && a.muted == b.muted &&
         a.noteShown == b.noteShown && a.fullScreen == b.fullScreen;
}

// The screen in a real window of the desktop's host, on a hand-driven clock for the game and
// for the held keys alike.
struct DesktopRig {
  std::int64_t clockMs = 0;
  QtHost host{kPlayerKeys, [this] { return clockMs; }, [this] { return clockMs; }};
  MixingRandom random{7};
  Program program{host, random};
  Form form{program, kPathForm};
  std::vector<std::string> calls;
  QWidget elsewhere;  // stands for another program's window
  int boxLateMs = 0;

  explicit DesktopRig(bool inPlay) {
    host.attach(program);
    host.path().setDesktopRepeat(kUsualKeyRepeat);
    recordCalls(form, calls);
    form.inPlay = [this] { return form.control("Tick").enabled(); };
    program.show(form);
    if (inPlay) form.control("Tick").enable();
    host.started();
    window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window()));
  }
  ~DesktopRig() {
    program.end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  FormWindow& window() { return *host.window(form); }

  static Qt::Key qtKey(Key k) {
    switch (k) {
      case Key::Left: return Qt::Key_Left;
      case Key::A: return Qt::Key_A;
      case Key::L: return Qt::Key_L;
      case Key::P: return Qt::Key_P;
      case Key::Pause: return Qt::Key_Pause;
      case Key::Return: return Qt::Key_Return;
      case Key::M: return Qt::Key_M;
      case Key::F11: return Qt::Key_F11;
      case Key::Tab: return Qt::Key_Tab;
    }
    return Qt::Key_unknown;
  }

  void sendKey(QEvent::Type type, const Step& s) {
    QKeyEvent e(type, qtKey(s.key), s.alt ? Qt::AltModifier : Qt::NoModifier, QString(), s.repeat);
    e.setTimestamp(static_cast<ulong>(clockMs));
    QCoreApplication::sendEvent(&window(), &e);
  }

  // The keyboard goes to another window and stays there past the window's grace.
  void keyboardAway() {
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window().isActiveWindow(); }, 5000));
    host.keyboardLost();
  }

  void run(const Step& s) {
    switch (s.what) {
      case Do::Down: sendKey(QEvent::KeyPress, s); break;
      case Do::Up: sendKey(QEvent::KeyRelease, s); break;
      case Do::Wait:
        clockMs += s.ms;
        host.path().wake();
        break;
      // The pad adapter reads SDL's pads and hands their states on unchanged.
      case Do::Pad: host.path().padChanged(s.pad, s.state); break;
      case Do::Click: host.click(form.control(s.control)); break;
      case Do::BoxLate:
        QTimer::singleShot(0, [this, ms = s.ms] {
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          ASSERT_NE(box, nullptr);
          // The keyboard leaves the box for none of the game's windows before the box goes.
          elsewhere.show();
          elsewhere.activateWindow();
          clockMs += ms;
          box->done(0);
        });
        host.click(form.control("Box"));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window().isActiveWindow(); }, 5000));
        break;
      case Do::FocusLost:
        if (window().isActiveWindow()) {
          keyboardAway();
        } else {
          host.keyboardLost();  // gone since the box: the grace ends once more
        }
        break;
      case Do::FocusBack:
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        host.keyboardBack();  // it stayed past the window's grace
        break;
      case Do::Hidden: window().setWindowState(Qt::WindowMinimized); break;
    }
  }

  Outcome outcome() {
    const auto notes = window().findChildren<QWidget*>(QStringLiteral("windowNote"));
    const bool note = !notes.empty() && notes.front()->isVisible();
    return {calls, host.gameNow(), host.paused(), host.muted(), note, window().fullScreen()};
  }
};

class BothPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(BothPaths, TheDesktopAndThePageGiveTheProgramTheSame) {
  const PathCase& c = GetParam();
  PageRig page(kPlayerKeys, c.inPlay);
  DesktopRig desktop(c.inPlay);
  for (const Step& s : c.steps) {
    page.run(s);
    desktop.run(s);
  }
  const Outcome onPage = page.outcome();
  const Outcome onDesktop = desktop.outcome();
  EXPECT_TRUE(same(onPage, c.expected)) << ::testing::PrintToString(onPage);
  EXPECT_TRUE(same(onDesktop, c.expected)) << ::testing::PrintToString(onDesktop);
}

INSTANTIATE_TEST_SUITE_P(Cases, BothPaths, ::testing::ValuesIn(pathCases()),
                         [](const ::testing::TestParamInfo<PathCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zelmora::testing
