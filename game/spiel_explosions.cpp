// Explosion markers: a hit shows the marker, the object's next motion tick starts the marker's
// timer, and the timer's first tick hides the marker and stops itself.
#include "game/spiel.h"

#include "runtime/counter_field.h"

namespace zelmora {

void Spiel::explosionTick(const Explosion& e) {
  addToCounter(*e.counter, 1);
  if (readCounter(*e.counter) != 1) return;
  e.marker->hide();
  writeCounter(*e.counter, 0);
  e.timer->disable();
}

void Spiel::Timer3_Timer() { explosionTick(tables_.explosions[0]); }
void Spiel::Timer5_Timer() { explosionTick(tables_.explosions[1]); }
void Spiel::Timer7_Timer() { explosionTick(tables_.explosions[2]); }
void Spiel::Timer9_Timer() { explosionTick(tables_.explosions[3]); }
void Spiel::Timer12_Timer() { explosionTick(tables_.explosions[4]); }

}  // namespace zelmora
