/*
 * Runs the title screen as timer-driven sequences whose positions are kept in text fields. Loading
 * hides what appears later and holds back Timer2; Timer1's fourth tick starts it, and it then
 * reveals the story. Timer3 and Timer4 loop their pictures through one shared routine, each with
 * its own counter.
 */
#include "title/start.h"

#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {

Start::Start(Program& program) : Form(program, kStartForm) {
  onLoad = [this] { Form_Load(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
  Timer3.onTimer = [this] { Timer3_Timer(); };
  Timer4.onTimer = [this] { Timer4_Timer(); };
  Image5.onClick = [this] { Image5_Click(); };
  Image6.onClick = [this] { Image6_Click(); };
  onLeave = [this] { leaveThroughCredits(); };
}

void Start::Form_Load() {
  // The first greeting word stays: the screen opens with it.
  for (const char* label : {"Label2", "Label3", "Label4", "Label12", "Label11", "Label10", "Label9", "Label8", "Label7",
                            "Label6", "Label5"}) {
    control(label).hide();
  }
  for (Control* p : {&Image1, &Image2, &Image3, &Image5, &Image6, &Image7, &Imageg1, &Imageg2, &Imageg3}) p->hide();
  // Held until the title is complete, so that no story line appears before it.
  Timer2.disable();
  program().playSound(SoundId::Title);
}

void Start::Timer1_Timer() {
  addToCounter(Text1, 1);
  if (readCounter(Text1) == 1) Label1.show();
  if (readCounter(Text1) == 2) Label1.hide();
  if (readCounter(Text1) == 2) Label2.show();
  if (readCounter(Text1) == 3) Label2.hide();
  if (readCounter(Text1) == 3) Image1.show();
  // Timer1 keeps running, but counts above 4 match no step, so later ticks just raise the counter.
  if (readCounter(Text1) != 4) return;
  Label3.show();
  Image5.show();
  Image6.show();
  Timer2.enable();
}

void Start::Timer2_Timer() {
  addToCounter(Text2, 1);
  const auto tick = readCounter(Text2);
  // Ticks 1 to 9 map to indices 0 to 8, and the range test keeps other counts out of the array.
  // Tick 10 shows nothing and stops the timer.
  if (tick >= 1 && tick <= 9) story_[static_cast<std::size_t>(tick - 1)]->show();
  if (readCounter(Text2) == 10) Timer2.disable();
}

// Frames 1, 2, 3 three times, then the counter restarts at 1, not 0: from then on each pass
// skips frame 1 once, a cycle of eight ticks.
void Start::animationTick(const Animation& a) {
  Control& f1 = *a.frames[0];
  Control& f2 = *a.frames[1];
  Control& f3 = *a.frames[2];
  addToCounter(*a.counter, 1);
  const auto tick = [&a] { return readCounter(*a.counter); };
  if (tick() == 1 || tick() == 4 || tick() == 7) {
    f1.show();
    f2.hide();
    f3.hide();
  }
  if (tick() == 2 || tick() == 5 || tick() == 8) {
    f1.hide();
    f2.show();
    f3.hide();
  }
  if (tick() == 3 || tick() == 6) {
    f1.hide();
    f2.hide();
    f3.show();
  }
  // This must stay the last check: it sets the counter to 1, and the first check would then show
  // frame 1 within the same tick. The next tick adds 1 and shows frame 2.
  if (tick() == 9) {
    f1.hide();
    f2.hide();
    f3.show();
    writeCounter(*a.counter, 1);
  }
}

void Start::Timer3_Timer() { animationTick(animations_[0]); }
void Start::Timer4_Timer() { animationTick(animations_[1]); }

void Start::Image5_Click() {
  // Unloading discards this screen's state but not the object, so otherScreen can still be called
  // on it afterwards.
  program().unload(*this);
  program().show(otherScreen("Spiel"));
}

void Start::Image6_Click() { program().show(otherScreen("Erklärung")); }

}  // namespace zelmora
