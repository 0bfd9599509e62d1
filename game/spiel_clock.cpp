// The level clock: one second less per tick; at 0 the player is told, loses a life, and the
// level's intro plays again.
#include "game/spiel.h"

#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {

void Spiel::Timer6_Timer() {
  addToCounter(Text9, -1);
  if (readCounter(Text9) != 0) return;
  // Timer8, Timer10 and Timer11 keep running into the intro.
  Timer2.disable();
  Timer4.disable();
  Timer6.disable();
  writeCounter(Text1, 0);
  writeCounter(Text2, 0);
  writeCounter(Text4, 0);
  writeCounter(Text9, 60);
}

void Spiel::Text9_Change() {
  if (readCounter(Text9) != 0) return;
  program().msgBox(
      "Du hast ein Leben verloren, weil du es in der Zeit nicht geschafft hast genug Objekte zu zerstören");
  addToCounter(Text8, -1);
  enableIntroOfCurrentLevel();
  writeCounter(Text17, 0);
}

}  // namespace zelmora
