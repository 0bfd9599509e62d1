// Program start on a desktop: the toolkit, the display check, fonts and the first window.
#include "app/desktop/run_program.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>
#include <QThreadPool>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/app.h"
#include "game/player_keys.h"
#include "game/spiel.h"
#include "info/erklaerung.h"
#include "front/desktop/platform/display_check.h"
#include "front/desktop/platform/font_config_warm_up.h"
#include "front/desktop/platform/heap.h"
#include "front/desktop/platform/platform_choice.h"
#include "front/desktop/platform/terminal_message.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/geometry.h"
#include "title/start.h"

namespace zelmora {

namespace {

// The largest client area among the screens that have a frame.
QSize largestFramedWindow() {
  QSize largest;
  for (const FormDef* f : {&kStartForm, &kSpielForm, &kErklaerungForm}) {
    largest = largest.expandedTo(QSize(twipsToPixels(f->window.clientWidth), twipsToPixels(f->window.clientHeight)));
  }
  return largest;
}

// QT_SCREEN_SCALE_FACTORS for screens where the density asked for would make the windows larger
// than the screen, or "" when every screen keeps its factor.
QByteArray fittingScaleFactors() {
  const QSize client = largestFramedWindow();
  QByteArray factors;
  bool changed = false;
  for (const QScreen* s : QGuiApplication::screens()) {
    const double requested = s->devicePixelRatio();
    const QSize available = s->availableGeometry().size() * requested;
    const int factor = fittingScale(requested, client, available);
    if (factor != requested) changed = true;
    if (!factors.isEmpty()) factors += ';';
    factors += QByteArray::number(factor);  // in the order of the screens
  }
  return changed ? factors : QByteArray();
}

}  // namespace

int runProgram(int argc, char** argv, const std::function<void(QtHost&)>& instrument) {
  const std::string problem =
      displayProblem(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!problem.empty()) {
    tellTerminal(displayProblemMessage(problem));
    return 1;
  }

  // Before Qt starts its threads.
  mapLargeBlocksApart();

  // X11 (XWayland on a Wayland desktop) unless Wayland is the only display: named here, so Qt
  // neither tries a plugin that may be missing nor says so on the terminal.
  const std::string platform =
      chosenPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
  // One name for the desktop entry, the Wayland app id and the sound stream.
  QGuiApplication::setDesktopFileName(QStringLiteral("de.marobel.Zelmora"));

  // Qt's own event dispatcher costs less per timer wake-up than the glib one, and the game
  // wakes up some forty times a second while it runs.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  // A tick changes a few small rectangles of a small window. Sent over the X connection they
  // cost the game less than through shared memory, with its completion events to wait for.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // Whole-number scaling keeps the pixel art crisp on dense screens.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FontConfigWarmUp fontConfig;
  std::unique_ptr<QApplication> qapp;
  {
    StartupGuard guard;
    qapp = std::make_unique<QApplication>(argc, argv);
    // Whole factors that fit: made again with the factors the screens get instead.
    const QByteArray factors = fittingScaleFactors();
    if (!factors.isEmpty()) {
      qapp.reset();
      qunsetenv("QT_SCALE_FACTOR");
      qputenv("QT_SCREEN_SCALE_FACTORS", factors);
      qapp = std::make_unique<QApplication>(argc, argv);
    }
  }
  // Named, so message boxes and the like use the screens' face and not whatever the system's
  // default sans-serif turns out to be (on a minimal install, a monospace one).
  QFont font(QStringLiteral("Arial"));
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(QApplication::font().pointSizeF());
  QApplication::setFont(font);
  // Qt converts large pictures on its worker threads, which end themselves 30 s after their
  // last job and wake the program to do it, however still the screen is. Kept, they sleep.
  QThreadPool::globalInstance()->setExpiryTimeout(-1);
  // The style keeps what it drew of buttons in a cache that it trims on a timer for a minute
  // after each use, waking a screen where nothing moves. The few buttons draw fast uncached.
  QPixmapCache::setCacheLimit(0);
  // The program ends the event loop itself; closing a window only asks it.
  QApplication::setQuitOnLastWindowClosed(false);

  // The game's keys, so that the gamepads press the keys the game steers and fires by.
  QtHost host(kPlayerKeys);
  if (instrument) instrument(host);
  // The one place the wall clock seeds randomness.
  MixingRandom random(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  App app(host, random);
  host.attach(app.program());
  app.start();
  int status = 0;
  if (!app.program().ended()) {
    host.started();
    status = QApplication::exec();
  }
  // Windows of unloaded screens wait for deletion; they refer to the screens, so go first.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return app.program().ended() ? 0 : (status != 0 ? status : 1);
}

}  // namespace zelmora
