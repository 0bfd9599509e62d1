#include "credits/ende.h"

#include "runtime/counter_field.h"
#include "runtime/program.h"

namespace zelmora {

Ende::Ende(Program& program) : Form(program, kEndeForm) {
  onLoad = [this] { Form_Load(); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
}

void Ende::Form_Load() {
  Label1.hide();
  Label2.hide();
  Timer2.disable();
}

// The by-line: shown at tick 1, up 120 twips at ticks 2 ... 17; the name follows from tick 7.
void Ende::Timer1_Timer() {
  addToCounter(Text1, 1);
  const auto tick = [this] { return readCounter(Text1); };
  if (tick() == 1) Label1.show();
  if (tick() >= 2 && tick() <= 7) Label1.setTop(Label1.top() - 120);
  if (tick() == 7) Timer2.enable();
  if (tick() >= 8 && tick() <= 17) Label1.setTop(Label1.top() - 120);
  if (tick() == 18) Timer1.disable();
}

// The name: shown at tick 1, up 120 twips at ticks 2 ... 17 while the window shrinks from tick 5;
// tick 18 ends the program.
void Ende::Timer2_Timer() {
  addToCounter(Text2, 1);
  const auto tick = [this] { return readCounter(Text2); };
  if (tick() == 1) Label2.show();
  if (tick() >= 2 && tick() <= 17) {
    Label2.setTop(Label2.top() - 120);
    if (tick() >= 5) setHeight(height() - 120);
  }
  if (tick() == 18) Timer2.disable();
  if (tick() == 18) program().end();
}

}  // namespace zelmora
