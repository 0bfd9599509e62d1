// Paint cost of the game screen after the start of a one-player game: renders the whole window
// offscreen N times (default 300) and prints the median.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "game/player_keys.h"
#include "shell/qt/qt_host.h"
#include "shell/qt/window/form_window.h"

int main(int argc, char** argv) {
  using namespace zelmora;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

  QApplication qapp(argc, argv);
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

  const qreal dpr = window->devicePixelRatioF();
  QImage image(window->size() * dpr, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(runs));
  QElapsedTimer clock;
  for (int i = 0; i < runs + 10; ++i) {
    clock.start();
    window->render(&image);
    const double us = static_cast<double>(clock.nsecsElapsed()) / 1000.0;
    if (i >= 10) micros.push_back(us);  // the first renders warm the caches
  }
  std::nth_element(micros.begin(), micros.begin() + static_cast<long>(micros.size() / 2), micros.end());
  std::printf("figure paint_game_us %.1f us\n", micros[micros.size() / 2]);
  return 0;
}
