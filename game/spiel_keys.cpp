// Steering and firing: one key handler for both players on one keyboard.
#include "game/spiel.h"

namespace zelmora {
namespace {
// Virtual-key codes.
constexpr int kCtrl = 17;
constexpr int kLeft = 37;
constexpr int kRight = 39;
constexpr int kA = 65;
constexpr int kD = 68;
constexpr int kQ = 81;
constexpr int kStep = 120;
constexpr int kRightmost = 5880;  // a 480-wide rocket then ends inside the wall
}  // namespace

void Spiel::Form_KeyDown(int keyCode) {
  // Any key clears the crash markers.
  Image10.hide();
  Image29.hide();
  const int leftStep1 = Image1.left() <= 0 ? 0 : kStep;
  const int rightStep1 = Image1.left() >= kRightmost ? 0 : kStep;
  const int leftStep2 = Image28.left() <= 0 ? 0 : kStep;
  const int rightStep2 = Image28.left() >= kRightmost ? 0 : kStep;
  if (keyCode == kCtrl) Timer1.enable();
  if (keyCode == kLeft) Image1.setLeft(Image1.left() - leftStep1);
  if (keyCode == kRight) Image1.setLeft(Image1.left() + rightStep1);
  if (keyCode == kA) Image28.setLeft(Image28.left() - leftStep2);
  if (keyCode == kD) Image28.setLeft(Image28.left() + rightStep2);
  if (keyCode == kQ) Timer13.enable();
}

}  // namespace zelmora
