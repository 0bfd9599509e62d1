// Shots: each climbs 240 twips a tick from its rocket for at most 25 ticks and destroys every
// falling object whose box holds its top-left corner.
#include "game/spiel.h"

#include "game/playfield.h"
#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {
namespace {

// Edges included; shown or hidden does not matter.
bool holdsCorner(const Control& object, const Control& shot) {
  return shot.left() >= object.left() && object.left() + object.width() >= shot.left() && shot.top() >= object.top() &&
         object.top() + object.height() >= shot.top();
}

}  // namespace

void Spiel::shotTick(const Shot& s) {
  program().randomize();
  addToCounter(*s.counter, 1);
  s.shot->setTop(s.shot->top() - playfield::kShotClimb);
  if (readCounter(*s.counter) == 1) {
    s.shot->show();
    s.shot->setLeft(s.owner->rocket->left() + playfield::kShotOffset);
    if (!s.startsBelowWindowAlone) {
      s.shot->setTop(playfield::kShotTop);
    } else {
      if (readCounter(Text19) == 2) s.shot->setTop(playfield::kShotTop);
      if (readCounter(Text19) == 1) s.shot->setTop(playfield::kShot2AwayTop);
    }
  }
  for (const FallingObject& o : tables_.objects) {
    if (holdsCorner(*o.object, *s.shot)) hit(s, o);
  }
  if (readCounter(*s.counter) == 25) s.timer->disable();
  if (s.timer->enabled()) return;
  s.shot->hide();
  writeCounter(*s.counter, 0);
}

void Spiel::hit(const Shot& s, const FallingObject& o) {
  o.object->hide();
  s.timer->disable();
  addToCounter(Text12, -1);  // may complete the level, nested, before the next step
  s.shot->hide();
  o.marker->setLeft(o.object->left());
  o.marker->setTop(o.object->top());
  o.marker->show();
  o.object->setTop(0);
  writeCounter(*o.fallCounter, 0);
  o.object->setLeft(randomColumn());
  addToCounter(*s.owner->score, o.points);
}

void Spiel::Timer1_Timer() { shotTick(tables_.shots[0]); }
void Spiel::Timer13_Timer() { shotTick(tables_.shots[1]); }

}  // namespace zelmora
