// Steering and firing: one key handler for both players on one keyboard.
#include "game/playfield.h"
#include "game/spiel.h"
#include "shell/virtual_keys.h"

namespace zelmora {

void Spiel::Form_KeyDown(int keyCode) {
  using playfield::kRocketRightmost;
  using playfield::kSteeringStep;
  // Any key clears the crash markers.
  Image10.hide();
  Image29.hide();
  const int leftStep1 = Image1.left() <= 0 ? 0 : kSteeringStep;
  const int rightStep1 = Image1.left() >= kRocketRightmost ? 0 : kSteeringStep;
  const int leftStep2 = Image28.left() <= 0 ? 0 : kSteeringStep;
  const int rightStep2 = Image28.left() >= kRocketRightmost ? 0 : kSteeringStep;
  if (keyCode == vk::kControl) Timer1.enable();
  if (keyCode == vk::kLeft) Image1.setLeft(Image1.left() - leftStep1);
  if (keyCode == vk::kRight) Image1.setLeft(Image1.left() + rightStep1);
  if (keyCode == vk::kA) Image28.setLeft(Image28.left() - leftStep2);
  if (keyCode == vk::kD) Image28.setLeft(Image28.left() + rightStep2);
  if (keyCode == vk::kQ) Timer13.enable();
}

}  // namespace zelmora
