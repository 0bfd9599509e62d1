// The desktop front end's windows at chosen moments, rendered offscreen at 1x: the real program
// on the Qt host, its clock and its random generator's seed given, driven by a list of steps.
// The browser tests drive the page through the same steps on the page's own clock.
//   zelmora-desktop-moments SEED STEP...
// Steps: wait=MS (the clock moves on), click=FORM/CONTROL, close=FORM (the window's close box),
// shot=FORM=FILE (the window's client area as a PNG; a line on standard output then gives the
// boxes of its pictures and of what carries text, in window pixels, as JSON).
#include <QApplication>
#include <QImage>
#include <QPainter>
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
#include "shell/qt/qt_host.h"
#include "shell/qt/window/form_window.h"

namespace {

using zelmora::App;
using zelmora::Form;
using zelmora::FormWindow;

struct Moments {
  std::int64_t clockMs = 0;
  zelmora::QtHost host{zelmora::kPlayerKeys, [this] { return clockMs; }};
  zelmora::MixingRandom random;
  App app{host, random};

  explicit Moments(std::uint64_t seed) : random(seed) { host.attach(app.program()); }

  // The program's timers as the desktop's run them, in small steps of the clock.
  void wait(std::int64_t ms) {
    for (const std::int64_t end = clockMs + ms; clockMs < end;) {
      clockMs = std::min(end, clockMs + 10);
      app.program().advanceTo(clockMs);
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
    int left = c->left(), top = c->top();
    for (const zelmora::Control* f = c->frame(); f; f = f->frame()) left += f->left(), top += f->top();
    const std::string box = "[" + std::to_string(left / 15) + "," + std::to_string(top / 15) + "," +
                            std::to_string(c->width() / 15) + "," + std::to_string(c->height() / 15);
    std::string& list = kind == zelmora::ControlKind::Picture ? pictures : texts;
    list += (list.empty() ? "" : ",") + box + "]";
  }
  return "{\"pictures\": [" + pictures + "], \"texts\": [" + texts + "]}";
}

int fail(const std::string& why) {
  std::fprintf(stderr, "zelmora-desktop-moments: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return fail("usage: zelmora-desktop-moments SEED STEP...");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qt(argc, argv);
  Moments m(std::strtoull(argv[1], nullptr, 10));
  m.app.start();
  QCoreApplication::processEvents();
  for (int i = 2; i < argc; ++i) {
    const std::string step = argv[i];
    const auto eq = step.find('=');
    if (eq == std::string::npos) return fail("a step without '=': " + step);
    const std::string what = step.substr(0, eq), rest = step.substr(eq + 1);
    const std::vector<Form*> loadedBefore = m.loaded();
    if (what == "wait") {
      m.wait(std::strtoll(rest.c_str(), nullptr, 10));
    } else if (what == "click") {
      const auto slash = rest.find('/');
      Form* form = m.app.program().form(rest.substr(0, slash));
      if (slash == std::string::npos || !form || !form->loaded()) return fail("no such window: " + rest);
      // A click on a window makes it the active one first, as on a desktop; the game screen
      // stands while its window does not have the keyboard.
      if (!m.activate(*form)) return fail("the window does not become active: " + rest);
      if (!m.host.click(form->control(rest.substr(slash + 1)))) return fail("the click was not taken: " + rest);
    } else if (what == "close") {
      FormWindow* w = m.window(rest);
      if (!w) return fail("no such window: " + rest);
      w->close();
    } else if (what == "shot") {
      const auto at = rest.find('=');
      FormWindow* w = m.window(rest.substr(0, at));
      if (at == std::string::npos || !w) return fail("no such window: " + rest);
      QImage image(w->oneToOneSize(), QImage::Format_RGB32);
      image.fill(Qt::black);
      w->renderOneToOne(&image);
      if (!image.save(QString::fromStdString(rest.substr(at + 1)))) return fail("cannot write " + rest.substr(at + 1));
      std::printf("%s\n", boxes(*m.app.program().form(rest.substr(0, at))).c_str());
    } else {
      return fail("an unknown step: " + step);
    }
    QCoreApplication::processEvents();
    if (!m.activateOpened(loadedBefore)) return fail("a window opened by " + step + " does not become active");
  }
  m.app.program().end();
  return 0;
}
