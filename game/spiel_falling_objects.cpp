// Falling objects: 120 twips down per tick, back to the top in a new column after 50 ticks, and
// a crash when the lower edge arrives on a rocket's upper edge while overlapping it.
#include "game/spiel.h"

#include "game/playfield.h"
#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {
namespace {

bool onRocketRow(const Control& o, const Control& r) { return o.top() + o.height() == r.top(); }

bool leftEdgeInside(const Control& o, const Control& r) {
  return onRocketRow(o, r) && r.left() <= o.left() && o.left() <= r.left() + r.width();
}

bool rightEdgeInside(const Control& o, const Control& r) {
  return onRocketRow(o, r) && r.left() <= o.left() + o.width() && o.left() + o.width() <= r.left() + r.width();
}

}  // namespace

void Spiel::motionTick(const FallingObject& o) {
  program().randomize();
  addToCounter(*o.fallCounter, 1);
  o.object->setTop(o.object->top() + playfield::kFallStep);
  o.object->show();
  if (readCounter(*o.fallCounter) == 50) {
    writeCounter(*o.fallCounter, 0);
    o.object->setTop(0);
    o.object->setLeft(randomColumn());
  }
  if (o.marker->visible()) o.explosionTimer->enable();  // no restart while it counts down
  // Four tests, each reading the places afresh after the crash before it.
  const Rocket& r1 = tables_.rockets[0];
  const Rocket& r2 = tables_.rockets[1];
  if (leftEdgeInside(*o.object, *r1.rocket)) crash(r1, o.crashMessages[0]);
  if (rightEdgeInside(*o.object, *r1.rocket)) crash(r1, o.crashMessages[1]);
  if (leftEdgeInside(*o.object, *r2.rocket)) crash(r2, o.crashMessages[2]);
  if (rightEdgeInside(*o.object, *r2.rocket)) crash(r2, o.crashMessages[3]);
}

void Spiel::crash(const Rocket& r, std::string_view message) {
  for (Control* t : tables_.gameTimers) t->disable();
  addToCounter(*r.score, -300);
  if (readCounter(Text8) > 1) program().msgBox(message);
  if (readCounter(Text8) <= 1) program().msgBox("Das war dein letztes Leben und das heißt ..");
  r.crashMarker->setLeft(r.rocket->left());
  r.crashMarker->setTop(r.rocket->top());
  r.crashMarker->show();
  enableIntroOfCurrentLevel();
  writeCounter(Text17, 0);
  addToCounter(Text8, -1);  // the lives handler runs nested
}

void Spiel::Timer2_Timer() { motionTick(tables_.objects[0]); }
void Spiel::Timer4_Timer() { motionTick(tables_.objects[1]); }
void Spiel::Timer8_Timer() { motionTick(tables_.objects[2]); }
void Spiel::Timer10_Timer() { motionTick(tables_.objects[3]); }
void Spiel::Timer11_Timer() { motionTick(tables_.objects[4]); }

}  // namespace zelmora
