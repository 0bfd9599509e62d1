#pragma once
// What a paused window shows over the game: PAUSE and the keys. It covers the whole window, so
// no click reaches the screen beneath while the game stands.
#include <QWidget>

namespace zelmora {

class PauseOverlay final : public QWidget {
 public:
  // Made hidden; shown over everything else of `window`, whose size it follows.
  explicit PauseOverlay(QWidget* window);

  void showOver();

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

// A short line of text at the top of a window until hidden (the player's path times it); clicks
// pass through it.
class WindowNote final : public QWidget {
 public:
  explicit WindowNote(QWidget* window);

  void show(const QString& text);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
};

}  // namespace zelmora
