// Level intros: banner and cleared playfield at tick 1, objects at fresh columns with quota,
// clock and motion at tick 5, the intro stops itself at tick 6.
#include "game/spiel.h"

#include "game/playfield.h"
#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {

void Spiel::introTick(const Intro& intro) {
  program().randomize();
  // With no life left the intro stands still.
  if (readCounter(Text8) > 0) addToCounter(Text17, 1);
  if (readCounter(Text17) == 1) {
    Timer6.disable();
    intro.banner->show();
    for (Control* c : intro.parked) c->setTop(playfield::kParkedTop);
    for (Control* o : intro.cleared) o->setTop(0);
    for (Control* f : intro.fallCounters) writeCounter(*f, 0);
    for (Control* o : intro.cleared) o->hide();
  }
  if (readCounter(Text17) == 5) {
    Image10.hide();
    Image29.hide();
    for (Control* o : intro.placed) o->setLeft(randomColumn());
    for (Control* o : intro.shown) o->show();
    writeCounter(Text12, 30);
    writeCounter(Text9, intro.clock);
    for (Control* t : intro.started) t->enable();
    Image1.show();
    Image14.hide();
    intro.banner->hide();
  }
  if (readCounter(Text17) == 6) {
    writeCounter(Text17, 0);
    intro.timer->disable();
  }
}

// The intro of the level in play, to replay it after a lost life: five separate tests.
void Spiel::enableIntroOfCurrentLevel() {
  if (readCounter(Text7) == 1) TimerL1.enable();
  if (readCounter(Text7) == 2) TimerL2.enable();
  if (readCounter(Text7) == 3) TimerL3.enable();
  if (readCounter(Text7) == 4) TimerL4.enable();
  if (readCounter(Text7) == 5) TimerL5.enable();
}

void Spiel::TimerL1_Timer() { introTick(tables_.intros[0]); }
void Spiel::TimerL2_Timer() { introTick(tables_.intros[1]); }
void Spiel::TimerL3_Timer() { introTick(tables_.intros[2]); }
void Spiel::TimerL4_Timer() { introTick(tables_.intros[3]); }
void Spiel::TimerL5_Timer() { introTick(tables_.intros[4]); }

}  // namespace zelmora
