#pragma once
// Held keys repeat their key-down each on their own schedule, so that two players can hold keys
// at once: the X server repeats only the key pressed last, and a tap of the other player's fire
// key would stop a held arrow key for good. Timing follows the desktop's key repeat.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <vector>

namespace zelmora {

struct RepeatTiming {
  int delayMs;
  int intervalMs;
};

// The desktop's key repeat delay and interval (the X server's, where there is one).
RepeatTiming desktopKeyRepeat();

class KeyRepeater {
 public:
  explicit KeyRepeater(std::function<void(int keyCode)> send, RepeatTiming timing = desktopKeyRepeat());

  void setTiming(RepeatTiming timing) { timing_ = timing; }
  // A key went down (not a repeat of the system's): sent at once, then repeated while held.
  void press(int keyCode);
  void release(int keyCode);
  // The window lost the keyboard: it will not see the releases.
  void releaseAll();

 private:
  struct Held {
    int keyCode;
    qint64 nextMs;
  };
  void repeatDue();
  void arm();

  std::function<void(int)> send_;
  RepeatTiming timing_;
  std::vector<Held> held_;
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace zelmora
