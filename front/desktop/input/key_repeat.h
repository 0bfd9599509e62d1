#pragma once
// Held keys repeat their key-down each on their own schedule, so that two players can hold keys
// at once: the X server repeats only the key pressed last, and a tap of the other player's fire
// key would stop a held arrow key for good. Timing follows the desktop's key repeat.
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "front/common/held_keys.h"

class QKeyEvent;

namespace zelmora {

// The desktop's key repeat delay and interval (the X server's, where there is one).
RepeatTiming desktopKeyRepeat();

// Asks the X server to send a held key's repeats as presses alone, without the release that
// would otherwise come before each; where the server cannot, the pairs are recognised.
void askForDetectableKeyRepeat();

class KeyRepeater {
 public:
  explicit KeyRepeater(std::function<void(int keyCode)> send, RepeatTiming timing = desktopKeyRepeat());

  void setTiming(RepeatTiming timing) { keys_.setTiming(timing); }
  // A key event of the window system, already turned into the screens' key code.
  void press(const QKeyEvent& e, int keyCode);
  // True when the press is a new one; the key is then held without repeating (access keys).
  bool pressOnce(const QKeyEvent& e, int keyCode);
  void release(const QKeyEvent& e, int keyCode);
  // The window lost the keyboard: it will not see the releases.
  void releaseAll();
  // A key of another device (a gamepad's), held and repeated as a keyboard key is.
  void pressOther(unsigned physicalKey, int keyCode);
  void releaseOther(unsigned physicalKey, int keyCode);

 private:
  void repeatDue();
  void arm();

  std::function<void(int)> send_;
  HeldKeys keys_;
  QElapsedTimer clock_;
  QTimer timer_;
};

}  // namespace zelmora
