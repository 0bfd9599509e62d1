// The end of a game: the continue button on the victory view, printing the score sheet, the
// restart, leaving for the credits, and the help screen.
#include "game/spiel.h"

#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {

// Parallel to the game-over routine (gameOver) on purpose: the same results view, built from
// the victory view, which has already cleared the playfield; the captions are copied first
// here. Each run keeps its own steps in its own order.
void Spiel::Command4_Click() {
  Label6.show();
  Label7.show();
  Label7.setCaption(Text6.text());
  Label21.setCaption(Text20.text());
  Label11.setCaption(Text6.text());
  Label8.setCaption(Text7.text());
  Label13.setCaption(Text7.text());
  Label15.hide();
  Image27.hide();
  if (readCounter(Text19) == 1) Image24.show();
  if (readCounter(Text19) == 1) Label8.show();
  if (readCounter(Text19) == 1) Label9.show();
  if (readCounter(Text19) == 1) Command1.enable();
  if (readCounter(Text19) == 2) Label6.setCaption("Spieler 1");
  if (readCounter(Text19) == 2) Label20.show();
  if (readCounter(Text19) == 2) Label21.show();
  decideWinner();
  if (readCounter(Text19) == 2) Label22.show();
  if (readCounter(Text19) == 2) Command1.disable();
  // The print button's flag once more, now that it is shown: the lines above follow the game
  // over step by step, these set the flag of the shown button. The same value both times, so
  // the second pair changes nothing the player sees.
  Command1.show();
  if (readCounter(Text19) == 1) Command1.enable();
  if (readCounter(Text19) == 2) Command1.disable();
  Command2.show();
  Command3.show();
  Command4.hide();
}

void Spiel::Command1_Click() {
  // The white sheet covers the whole window while it is printed.
  Frame1.show();
  Frame1.setTop(0);
  Frame1.setLeft(0);
  Command1.hide();
  Command2.hide();
  Command3.hide();
  program().printForm(*this);
  Frame1.hide();
  Command1.show();
  Command2.show();
  Command3.show();
}

void Spiel::Command3_Click() {
  Frame2.show();
  writeCounter(Text6, 0);
  writeCounter(Text7, 1);
  writeCounter(Text8, 3);
  writeCounter(Text9, 60);
  writeCounter(Text12, 30);
  writeCounter(Text20, 0);
  Text20.hide();
  for (Control* c : {&Label15, &Label17, &Label18, &Label19, &Label20, &Label21, &Label22, &Image27}) c->hide();
  Image7.show();
  Image8.show();
  Image9.show();
  for (Control* c : {&Label1, &Label2, &Label3, &Label4, &Label5, &Text6, &Text7, &Text9, &Text12}) c->show();
  Image25.show();
  for (Control* c : {&Frame1, &Label6, &Label7, &Label8, &Label9}) c->hide();
  for (Control* p :
       {&Image1,  &Image2,  &Image3,  &Image4,  &Image5,  &Image6,  &Image10, &Image11, &Image12, &Image15, &Image16,
        &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23, &Image24, &Image35, &Image36}) {
    p->hide();
  }
  // Timer7 and Timer12 stop themselves at their next tick.
  for (Control* t : {&Timer1, &Timer2, &Timer3, &Timer4, &Timer5, &Timer6, &Timer8, &Timer9, &Timer10, &Timer11,
                     &Timer13, &TimerL1, &TimerL2, &TimerL3, &TimerL4, &TimerL5}) {
    t->disable();
  }
  for (Control* o : {&Image6, &Image4, &Image12, &Image16, &Image17}) o->setTop(0);
  Command1.hide();
  Command2.hide();
  Command3.hide();
}

void Spiel::Command2_Click() {
  program().unload(*this);
  program().show(otherScreen("Ende"));
}

// Whether the end button or the close box unloads the screen, the credits follow, once.
void Spiel::Form_Unload() {
  program().unload(*this);
  program().show(otherScreen("Ende"));
}

void Spiel::Image25_Click() { program().show(otherScreen("Erklärung")); }

}  // namespace zelmora
