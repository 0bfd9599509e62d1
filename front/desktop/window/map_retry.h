#pragma once
// A shown window on X11 asks again to be mapped while nothing has mapped it: neither the X
// server (no window manager) nor a window manager, which takes the request instead. A window
// manager that starts at the same moment as the program can read the request while it starts and
// then leave it unanswered until some other event reaches it, and the window would stay unseen
// (openbox 3.6 does: the events it reads during its start wait in its own queue, which its main
// loop does not look at). A second request is such an event; one that reaches a window manager
// that already manages the window asks for nothing (the X server sends none for a mapped window).
#include <QObject>
#include <QTimer>

class QWidget;

namespace zelmora {

class MapRetry final : public QObject {
 public:
  explicit MapRetry(QWidget& window);

  // After show(): looks after a while whether the window is mapped, and asks again while not,
  // less and less often, a few times. Nothing on platforms other than X11.
  void watch();

  // The first look comes well after a window manager at work would have answered; each one after
  // it waits twice as long, the last some sixteen seconds after the showing.
  static constexpr int kFirstLookMs = 250;
  static constexpr int kLooks = 6;

 private:
  void look();

  QWidget& window_;
  QTimer timer_;
  int looks_ = 0;
};

}  // namespace zelmora
