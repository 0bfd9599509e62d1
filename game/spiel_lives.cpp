// Lives: the life icons follow the counter; the last life lost ends the game with the results.
#include "game/spiel.h"

#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {

// The quota is refilled the moment a life is lost, not only when the replayed intro sets it
// again at its fifth tick: "Es Fehlen:" shows 30 at once. At 0 the game ends instead.
void Spiel::Text8_Change() {
  if (readCounter(Text8) == 3) Image9.show();
  if (readCounter(Text8) == 2) Image9.hide();
  if (readCounter(Text8) == 2) writeCounter(Text12, 30);
  if (readCounter(Text8) == 1) Image8.hide();
  if (readCounter(Text8) == 1) writeCounter(Text12, 30);
  if (readCounter(Text8) != 0) return;
  gameOver();
}

// Parallel to the continue button's run (Command4_Click) on purpose: both end in the results
// view, but this one clears the playfield and the status bar after "Game Over", while that one
// starts from the victory view; each keeps its own steps in its own order.
void Spiel::gameOver() {
  Image7.hide();
  program().msgBox("Game Over");
  for (Control* t :
       {&Timer2, &Timer4, &Timer6, &Timer8, &Timer10, &Timer11, &TimerL1, &TimerL2, &TimerL3, &TimerL4, &TimerL5}) {
    t->disable();
  }
  for (Control* p : {&Image1, &Image2, &Image4, &Image6, &Image10, &Image12, &Image16, &Image17, &Image19, &Image20,
                     &Image21, &Image22, &Image23, &Image29, &Image28}) {
    p->hide();
  }
  // One player: the game-over picture, the level, an enabled print button.
  if (readCounter(Text19) == 1) Image24.show();
  if (readCounter(Text19) == 1) Label8.show();
  if (readCounter(Text19) == 1) Label9.show();
  if (readCounter(Text19) == 1) Command1.enable();
  if (readCounter(Text19) == 1) Label6.setCaption("Deine Punkte");
  // Two players: both scores and the winner.
  if (readCounter(Text19) == 2) Label6.setCaption("Spieler 1");
  if (readCounter(Text19) == 2) Label20.show();
  if (readCounter(Text19) == 2) Label21.show();
  decideWinner();
  if (readCounter(Text19) == 2) Label22.show();
  if (readCounter(Text19) == 2) Command1.disable();
  Label21.setCaption(Text20.text());
  Label7.setCaption(Text6.text());
  Label8.setCaption(Text7.text());
  Label11.setCaption(Text6.text());
  Label13.setCaption(Text7.text());
  Label6.show();
  Label7.show();
  for (Control* c : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label17, &Label19, &Text6, &Text7, &Text9, &Text12,
                     &Text20, &Line3, &Line4}) {
    c->hide();
  }
  Command1.show();
  Command2.show();
  Command3.show();
}

// Six separate tests, two-player mode only, each reading both scores afresh. "Kein Sieger"
// replaces the line only: a winner picture already shown stays.
void Spiel::decideWinner() {
  auto twoPlayers = [this] { return readCounter(Text19) == 2; };
  if (twoPlayers() && readCounter(Text6) > readCounter(Text20)) Label22.setCaption("Spieler 1 hat gewonnen");
  if (twoPlayers() && readCounter(Text6) > readCounter(Text20)) Image35.show();
  if (twoPlayers() && readCounter(Text6) < readCounter(Text20)) Label22.setCaption("Spieler 2 hat gewonnen");
  if (twoPlayers() && readCounter(Text6) < readCounter(Text20)) Image36.show();
  if (twoPlayers() && readCounter(Text6) == readCounter(Text20)) Label22.setCaption("Unentschieden !!!");
  if (twoPlayers() && readCounter(Text6) < 0 && readCounter(Text20) < 0) Label22.setCaption("Kein Sieger");
}

}  // namespace zelmora
