// Explosion markers: a hit shows the marker, the object's next motion tick starts the marker's
// timer, and the timer's first tick hides the marker and stops itself.
#include "shell/counter_field.h"
#include "game/spiel.h"

namespace zelmora {

void Spiel::explosionTick(const Explosion& e) {
  addToCounter(*e.counter, 1);
  if (readCounter(*e.counter) != 1) return;
  e.marker->hide();
  writeCounter(*e.counter, 0);
  e.timer->disable();
}

void Spiel::Timer3_Timer() { explosionTick(explosions_[0]); }
void Spiel::Timer5_Timer() { explosionTick(explosions_[1]); }
void Spiel::Timer7_Timer() { explosionTick(explosions_[2]); }
void Spiel::Timer9_Timer() { explosionTick(explosions_[3]); }
void Spiel::Timer12_Timer() { explosionTick(explosions_[4]); }

}  // namespace zelmora
