// The desktop front end's windows at chosen moments, rendered offscreen at 1x: the real program
// on the Qt host, its clock and its random generator's seed given, driven by a list of steps.
// The browser tests drive the page through the same steps on the page's own clock.
//   zelmora-desktop-moments SEED STEP...
// Steps: wait=MS (the clock moves on), click=FORM/CONTROL, close=FORM (the window's close box),
// answer=ok (presses OK in the open message box), shot=FORM=FILE (the window's client area as a
// PNG; a line on standard output then gives the boxes of its pictures and of what carries text,
// in window pixels, as JSON).
// A message box that opens ends the wait it opened in, as the game clock stands from then on;
// the steps after it run while it is open, up to the answer, as a player's would.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/common/twips.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/message_box.h"

namespace {

using zelmora::App;
using zelmora::Form;
using zelmora::FormWindow;

struct Moments {
  std::int64_t clockMs = 0;
  zelmora::QtHost host{zelmora::kPlayerKeys, [this] { return clockMs; }};
  zelmora::MixingRandom random;
  App app{host, random};
  bool boxOpen = false;    // a message box waits for its OK
  bool boxOpened = false;  // one opened during the current wait

  explicit Moments(std::uint64_t seed) : random(seed) {
    host.attach(app.program());
    // No offscreen window has the keyboard for sure: the game must not pause at whichever
    // moment the platform takes it away.
    host.setPauseWhenLeft(false);
  }

  // The program's timers as the desktop's run them, on the game clock (which stands while a box
  // is open), each tick at its due moment. A box ends the wait: the game stands from then on.
  void wait(std::int64_t ms) {
    if (boxOpen) {
      clockMs += ms;
      return;
    }
    boxOpened = false;
    for (const std::int64_t end = host.gameNow() + ms; host.gameNow() < end && !boxOpened;) {
      std::int64_t next = std::min(end, host.gameNow() + 10);
      if (const auto due = app.program().nextDue()) next = std::min(next, std::max(*due, host.gameNow()));
      clockMs += next - host.gameNow();
      app.program().advanceTo(host.gameNow());
      QCoreApplication::processEvents();
    }
  }
  bool activate(Form& form) {
    FormWindow* w = host.window(form);
    if (!w) return false;
    w->activateWindow();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!w->isActiveWindow() && std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return w->isActiveWindow();
  }
  // A window the step opened gets the keyboard, as the window manager gives it a new window.
  bool activateOpened(const std::vector<Form*>& loadedBefore) {
    for (Form* form : app.program().forms()) {
      if (!form->loaded() || std::find(loadedBefore.begin(), loadedBefore.end(), form) != loadedBefore.end()) continue;
      if (host.window(*form) && !activate(*form)) return false;
    }
    return true;
  }
  std::vector<Form*> loaded() {
    std::vector<Form*> out;
    for (Form* form : app.program().forms()) {
      if (form->loaded()) out.push_back(form);
    }
    return out;
  }
  FormWindow* window(const std::string& name) {
    Form* form = app.program().form(name);
    return form && form->loaded() ? host.window(*form) : nullptr;
  }
};

// The boxes of the shown pictures, and of the shown controls that carry text or are drawn by the
// toolkit (labels, buttons, text fields, frames), as two JSON arrays of [x, y, w, h].
std::string boxes(const Form& form) {
  std::string pictures, texts;
  for (const auto& c : form.controls()) {
    const zelmora::ControlKind kind = c->kind();
    if (kind == zelmora::ControlKind::Timer || kind == zelmora::ControlKind::Line || !c->visibleOnScreen()) continue;
    using zelmora::twipsToPixels;
    int left = twipsToPixels(c->left()), top = twipsToPixels(c->top());
    for (const zelmora::Control* f = c->frame(); f; f = f->frame()) {
      left += twipsToPixels(f->left()), top += twipsToPixels(f->top());
    }
    const std::string box = "[" + std::to_string(left) + "," + std::to_string(top) + "," +
                            std::to_string(twipsToPixels(c->width())) + "," +
                            std::to_string(twipsToPixels(c->height()));
    std::string& list = kind == zelmora::ControlKind::Picture ? pictures : texts;
    list += (list.empty() ? "" : ",") + box + "]";
  }
  return "{\"pictures\": [" + pictures + "], \"texts\": [" + texts + "]}";
}

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "zelmora-desktop-moments: %s\n", why.c_str());
  std::fflush(stdout);
  std::exit(1);
}

// The steps in order. Those after a message box opens run inside the box's own event loop, up
// to the one that answers it; the rest then goes on where the box was answered.
class Steps : public QObject {
 public:
  Steps(Moments& m, std::vector<std::string> steps) : m_(m), steps_(std::move(steps)) {
    qApp->installEventFilter(this);
  }

  void run() {
    while (next_ < steps_.size()) {
      const bool answered = runOne(steps_[next_++]);
      if (answered) return;
    }
    if (m_.boxOpen) fail("the steps end with a message box open");
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && !m_.boxOpen && dynamic_cast<zelmora::MessageBox*>(watched)) {
      m_.boxOpen = m_.boxOpened = true;
      QTimer::singleShot(0, this, [this] { run(); });
    }
    return false;
  }

 private:
  // True when the step answered the open box.
  bool runOne(const std::string& step) {
    const auto eq = step.find('=');
    if (eq == std::string::npos) fail("a step without '=': " + step);
    const std::string what = step.substr(0, eq), rest = step.substr(eq + 1);
    const std::vector<Form*> loadedBefore = m_.loaded();
    if (what == "wait") {
      m_.wait(std::strtoll(rest.c_str(), nullptr, 10));
    } else if (what == "click") {
      const auto slash = rest.find('/');
      Form* form = m_.app.program().form(rest.substr(0, slash));
      if (slash == std::string::npos || !form || !form->loaded()) fail("no such window: " + rest);
      // A click on a window makes it the active one first, as on a desktop.
      if (!m_.activate(*form)) fail("the window does not become active: " + rest);
      if (!m_.host.click(form->control(rest.substr(slash + 1)))) fail("the click was not taken: " + rest);
    } else if (what == "close") {
      FormWindow* w = m_.window(rest);
      if (!w) fail("no such window: " + rest);
      w->close();
    } else if (what == "answer") {
      if (!m_.boxOpen || !zelmora::answerOpenMessageBox()) fail("no message box to answer: " + step);
      m_.boxOpen = false;
      return true;
    } else if (what == "shot") {
      const auto at = rest.find('=');
      FormWindow* w = m_.window(rest.substr(0, at));
      if (at == std::string::npos || !w) fail("no such window: " + rest);
      QImage image(w->oneToOneSize(), QImage::Format_RGB32);
      image.fill(Qt::black);
      w->renderOneToOne(&image);
      if (!image.save(QString::fromStdString(rest.substr(at + 1)))) fail("cannot write " + rest.substr(at + 1));
      std::printf("%s\n", boxes(*m_.app.program().form(rest.substr(0, at))).c_str());
    } else {
      fail("an unknown step: " + step);
    }
    QCoreApplication::processEvents();
    if (!m_.activateOpened(loadedBefore)) fail("a window opened by " + step + " does not become active");
    return false;
  }

  Moments& m_;
  std::vector<std::string> steps_;
  std::size_t next_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) fail("usage: zelmora-desktop-moments SEED STEP...");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  Moments m(std::strtoull(argv[1], nullptr, 10));
  m.app.start();
  QCoreApplication::processEvents();
  Steps steps(m, std::vector<std::string>(argv + 2, argv + argc));
  steps.run();
  m.app.program().end();
  return 0;
}
