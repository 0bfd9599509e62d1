// Paint cost of the game screen after the start of a one-player game: renders the whole window
// offscreen N times (default 300) and prints the median; then what the ticks of the first seconds
// of the level change, each rendered by its region alone; then the whole window at full screen on
// a 1920 x 1080 screen, the content enlarged twice. With ZELMORA_BENCH_REGIONS set it lists each
// tick's region on stderr.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/full_screen.h"

namespace {

// A configuration of the offscreen platform with one 1920 x 1080 screen (its own is smaller), in
// a file of its own; the path, or empty when it cannot be written.
std::string bigScreenConfig() {
  char path[] = "/tmp/zelmora-paint-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  const std::string json = R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1920, "height": 1080, )"
                           R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
  const bool written = write(fd, json.data(), json.size()) == static_cast<ssize_t>(json.size());
  close(fd);
  if (!written) {
    unlink(path);
    return {};
  }
  return path;
}

// The median time of rendering the whole window, after a few renders that warm the caches.
double medianRenderMicros(QWidget& window, int runs) {
  const qreal dpr = window.devicePixelRatioF();
  QImage image(window.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(runs));
  QElapsedTimer clock;
  for (int i = 0; i < runs + 10; ++i) {
    clock.start();
    window.render(&image);
    const double us = static_cast<double>(clock.nsecsElapsed()) / 1000.0;
    if (i >= 10) micros.push_back(us);
  }
  std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
  return micros[micros.size() / 2];
}

// The region a window's paints covered since the last take, in the window's pixels: its own paint
// events and its child widgets'.
class PaintedRegion : public QObject {
 public:
  explicit PaintedRegion(QWidget& window) : window_(window) {}
  QRegion take() { return std::exchange(region_, QRegion()); }
  // While the bench renders, its own paints are not the window's.
  void listen(bool on) { listening_ = on; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (listening_ && e->type() == QEvent::Paint && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w == &window_ || window_.isAncestorOf(w)) {
        region_ += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(&window_, QPoint()));
      }
    }
    // A message box opened by a tick is answered at once: the bench has no one to press OK.
    if (e->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
      }
    }
    return false;
  }

 private:
  QWidget& window_;
  QRegion region_;
  bool listening_ = true;
};

// Runs the game's ticks from game time `fromMs` to `toMs`, each painted as the window would (by
// the region its changes covered), and returns the median time of rendering one tick's region;
// ticks that change nothing on screen are left out. `ticks` gets how many were rendered.
double medianTickMicros(zelmora::Program& program, QWidget& window, std::int64_t fromMs, std::int64_t toMs,
                        std::size_t& ticks) {
  PaintedRegion painted(window);
  qApp->installEventFilter(&painted);
  const qreal dpr = window.devicePixelRatioF();
  QImage image(window.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  std::vector<double> micros;
  QElapsedTimer clock;
  program.advanceTo(fromMs);
  QCoreApplication::processEvents();
  painted.take();
  for (std::optional<std::int64_t> due = program.nextDue(); due && *due <= toMs && !program.ended();
       due = program.nextDue()) {
    program.advanceTo(*due);
    QCoreApplication::processEvents();  // the window paints what the tick changed
    const QRegion region = painted.take();
    if (region.isEmpty()) continue;
    if (std::getenv("ZELMORA_BENCH_REGIONS")) {
      std::fprintf(stderr, "tick %lld:", static_cast<long long>(*due));
      for (const QRect& r : region) std::fprintf(stderr, " %dx%d+%d+%d", r.width(), r.height(), r.x(), r.y());
      std::fputc('\n', stderr);
    }
    painted.listen(false);
    clock.start();
    window.render(&image, region.boundingRect().topLeft(), region,
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    micros.push_back(static_cast<double>(clock.nsecsElapsed()) / 1000.0);
    painted.listen(true);
  }
  qApp->removeEventFilter(&painted);
  ticks = micros.size();
  if (micros.empty()) return 0;
  std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
  return micros[micros.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zelmora;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const std::string config = platform.isEmpty() || platform == "offscreen" ? bigScreenConfig() : std::string();
  if (!config.empty()) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
  } else if (platform.isEmpty()) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

  QApplication qapp(argc, argv);
  if (!config.empty()) unlink(config.c_str());  // read once the platform is up
  QtHost host(kPlayerKeys);
  MixingRandom random(1);
  App app(host, random);
  host.attach(app.program());
  Form& spiel = app.spiel();
  app.program().show(spiel);

  Control* onePlayer = nullptr;
  for (const auto& c : spiel.controls()) {
    if (c->def().picture == PictureId::OnePlayerChoice) onePlayer = c.get();
  }
  if (!onePlayer || !host.click(*onePlayer) || !host.click(spiel.control("Image14"))) {
    std::fputs("paint bench: could not start a one-player game\n", stderr);
    return 1;
  }
  FormWindow* window = host.window(spiel);
  if (!window) {
    std::fputs("paint bench: the game screen has no window\n", stderr);
    return 1;
  }
  QCoreApplication::processEvents();

  std::printf("figure paint_game_us %.1f us\n", medianRenderMicros(*window, runs));

  // The level begins after its intro; ten seconds of it, before the first objects can land.
  std::size_t ticks = 0;
  const std::int64_t start = app.program().now();
  const double tickUs = medianTickMicros(app.program(), *window, start + 3000, start + 13000, ticks);
  if (ticks == 0) {
    std::fputs("paint bench: no tick of the level painted anything\n", stderr);
    return 1;
  }
  std::fprintf(stderr, "paint bench: %zu ticks painted in 10 s of the level\n", ticks);
  std::printf("figure paint_tick_us %.1f us\n", tickUs);

  // Full screen on the 1920 x 1080 screen.
  toggleFullScreen(window);
  QCoreApplication::processEvents();
  if (!window->fullScreen() || window->size() != QSize(1920, 1080) || window->zoom().factor != 2) {
    std::fprintf(stderr, "paint bench: no full screen at 2x (%dx%d, factor %d)\n", window->width(), window->height(),
                 window->zoom().factor);
    return 1;
  }
  std::printf("figure fullscreen_paint_us %.1f us\n", medianRenderMicros(*window, runs));
  return 0;
}
