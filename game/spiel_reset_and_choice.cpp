// Preparing a game: the reset at load, the player-count choice and the start picture.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include "game/spiel.h"

#include "game/playfield.h"
#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {

void Spiel::placeOnePlayerStatusBar() {
  // Each control by top, then left.
  Label3.setTop(6720); Label3.setLeft(240);
  Text7.setTop(6720); Text7.setLeft(960);
  Label1.setTop(7080); Label1.setLeft(240);
  Text6.setTop(7080); Text6.setLeft(1080);
  Label5.setTop(6720); Label5.setLeft(2400);
  Text12.setTop(6720); Text12.setLeft(3360);
  Label4.setTop(7080); Label4.setLeft(3000);
  Text9.setTop(7080); Text9.setLeft(3480);
  Label2.setTop(6840); Label2.setLeft(4800);
  Image7.setTop(6840); Image7.setLeft(5520);
  Image8.setTop(6840); Image8.setLeft(5760);
  Image9.setTop(6840); Image9.setLeft(6000);
}

void Spiel::Form_Load() {
  Line3.hide(); Line4.hide();
  Text20.hide();
  Frame1.hide();
  for (Control* label : {&Label6, &Label7, &Label8, &Label9, &Label15, &Label12, &Label17, &Label18,
                         &Label19, &Label20, &Label21, &Label22}) {
    label->hide();
  }
  for (Control* picture : {&Image1,  &Image2,  &Image3,  &Image4,  &Image5,  &Image6,  &Image10,
                           &Image11, &Image12, &Image14, &Image15, &Image16, &Image17, &Image18,
                           &Image19, &Image20, &Image21, &Image22, &Image23, &Image24, &Image27,
                           &Image28, &Image29, &Image30, &Image33, &Image34, &Image35, &Image36}) {
    picture->hide();
  }
  // Timer7 and Timer12 stay enabled: each ticks once, a second after the load.
  for (Control* timer : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer8, &Timer9,
                         &Timer10, &Timer11, &TimerL1, &TimerL2, &TimerL3, &TimerL4, &TimerL5, &Timer13}) {
    timer->disable();
  }
  for (Control* object : {&Image6, &Image4, &Image12, &Image16, &Image17}) object->setTop(0);
  Command1.hide(); Command2.hide(); Command3.hide(); Command4.hide();
  placeOnePlayerStatusBar();
}

void Spiel::Image31_Click() {
  program().playSound(SoundId::Game);
  Line3.hide(); Line4.hide();
  Frame2.hide();
  writeCounter(Text19, 1);
  placeOnePlayerStatusBar();
  Image14.show();
  Image28.setTop(playfield::kRocket2AwayTop);  // it stays hidden
  Image33.show();
}

void Spiel::Image32_Click() {
  program().playSound(SoundId::Game);
  Frame2.hide();
  writeCounter(Text19, 2);
  Label3.hide(); Text7.hide();
  // Label12 is the score sheet's "Level:"; the sheet itself stays hidden.
  Label17.show(); Label12.show(); Label18.show(); Label19.show(); Text20.show(); Line3.show(); Line4.show();
  Label5.setTop(6720); Label5.setLeft(2040);
  Text12.setTop(6720); Text12.setLeft(3000);
  Label4.setTop(7080); Label4.setLeft(2280);
  Text9.setTop(7080); Text9.setLeft(2760);
  Label2.setTop(6720); Label2.setLeft(3480);
  Image7.setTop(6960); Image7.setLeft(3480);
  Image8.setTop(6960); Image8.setLeft(3720);
  Image9.setTop(6960); Image9.setLeft(3960);
  Image14.show();
  Image28.setTop(playfield::kRocketTop);  // shown by the start
  Image34.show();
}

void Spiel::Image14_Click() {
  TimerL1.enable();
  Image14.hide(); Image25.hide(); Image33.hide(); Image34.hide();
  Image1.show();
  if (readCounter(Text19) == 2) Image28.show();
}

}  // namespace zelmora
