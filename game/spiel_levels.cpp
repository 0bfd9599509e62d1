// Level progression: a met quota completes the level, and reaching a level applies its bonus,
// quota, clock, speeds and intro, or, after the fifth, the victory view.
#include "game/spiel.h"

#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {

void Spiel::Text12_Change() {
  // Five separate tests; reaching levels 2 ... 5 refills the quota before the next test reads it.
  for (int n = 1; n <= 5; ++n) {
    if (readCounter(Text12) == 0 && readCounter(Text7) == n) completeLevel(tables_.levels[n - 1].doneMessage);
  }
}

void Spiel::completeLevel(std::string_view message) {
  for (Control* t : tables_.gameTimers) t->disable();
  program().msgBox(message);
  for (Control* o : {&Image4, &Image6, &Image12, &Image16, &Image17}) o->hide();
  addToCounter(Text7, 1);
}

void Spiel::Text7_Change() {
  if (readCounter(Text7) == 1) {
    for (auto [timer, ms] : tables_.levels[0].intervals) timer->setInterval(ms);
  }
  if (readCounter(Text7) == 2) enterLevelTwo(tables_.levels[1]);
  if (readCounter(Text7) == 3) enterLaterLevel(tables_.levels[2]);
  if (readCounter(Text7) == 4) enterLaterLevel(tables_.levels[3]);
  if (readCounter(Text7) == 5) enterLaterLevel(tables_.levels[4]);
  if (readCounter(Text7) == 6) showVictory();
}

void Spiel::enterLevelTwo(const Level& level) {
  addToCounter(Text6, level.bonus);
  writeCounter(Text12, 30);
  writeCounter(Text9, level.clock);
  for (Control* o : {&Image4, &Image6, &Image12, &Image16, &Image17}) o->setTop(0);
  level.intro->enable();
  for (Control* m : {&Image3, &Image5, &Image11, &Image15, &Image18}) m->hide();
  for (auto [timer, ms] : level.intervals) timer->setInterval(ms);
}

// Levels 3, 4 and 5 set the same things as level 2, in another order.
void Spiel::enterLaterLevel(const Level& level) {
  addToCounter(Text6, level.bonus);
  for (Control* o : {&Image4, &Image6, &Image12, &Image16, &Image17}) o->setTop(0);
  level.intro->enable();
  for (Control* m : {&Image3, &Image5, &Image11, &Image15, &Image18}) m->hide();
  writeCounter(Text12, 30);
  writeCounter(Text9, level.clock);
  for (auto [timer, ms] : level.intervals) timer->setInterval(ms);
}

void Spiel::showVictory() {
  Label15.show();
  for (Control* f : {&Text6, &Text7, &Text9, &Text12, &Text20}) f->hide();
  addToCounter(Text6, 1000);
  addToCounter(Text20, 1000);
  Command4.show();
  for (Control* t : tables_.gameTimers) t->disable();
  for (Control* p :
       {&Image3,  &Image5,  &Image1,  &Image2,  &Image4,  &Image6,  &Image7,  &Image8,  &Image9,  &Image10, &Image11,
        &Image12, &Image15, &Image16, &Image17, &Image18, &Image19, &Image20, &Image21, &Image22, &Image23}) {
    p->hide();
  }
  Image27.show();
  Image28.hide();
  for (Control* l : {&Label1, &Label2, &Label3, &Label4, &Label5, &Label17, &Label18, &Label19}) l->hide();
}

}  // namespace zelmora
