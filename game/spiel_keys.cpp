// Steering and firing: one key handler for both players on one keyboard.
#include "game/playfield.h"
#include "game/spiel.h"

namespace zelmora {

void Spiel::Form_KeyDown(int keyCode) {
  using playfield::kRocketRightmost;
  using playfield::kSteeringStep;
  const PlayerKeySet& player1 = keys_[0];
  const PlayerKeySet& player2 = keys_[1];
  // Any key clears the crash markers.
  Image10.hide();
  Image29.hide();
  const int leftStep1 = Image1.left() <= 0 ? 0 : kSteeringStep;
  const int rightStep1 = Image1.left() >= kRocketRightmost ? 0 : kSteeringStep;
  const int leftStep2 = Image28.left() <= 0 ? 0 : kSteeringStep;
  const int rightStep2 = Image28.left() >= kRocketRightmost ? 0 : kSteeringStep;
  // One test after the other, in this order, each against the rocket's place before the key:
  // a code that two rows share does what each of them does.
  if (keyCode == player1.fire) Timer1.enable();
  if (keyCode == player1.left) Image1.setLeft(Image1.left() - leftStep1);
  if (keyCode == player1.right) Image1.setLeft(Image1.left() + rightStep1);
  if (keyCode == player2.left) Image28.setLeft(Image28.left() - leftStep2);
  if (keyCode == player2.right) Image28.setLeft(Image28.left() + rightStep2);
  if (keyCode == player2.fire) Timer13.enable();
}

}  // namespace zelmora
