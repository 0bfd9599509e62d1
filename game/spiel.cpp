/*
 * Sets up the game screen: the form is built from its definition, its events are tied to the
 * handler methods, and it gains a test for whether a level is running. Control events then reach
 * the handlers through the stored callbacks. The random column for falling objects is also drawn
 * here, cutting off the fraction: a random value of 0.5 gives 3001.
 */
#include "game/spiel.h"

#include "game/playfield.h"
#include "runtime/program.h"

namespace zelmora {

// The Form base comes first because the control references, initialised next, look themselves up
// in it; the body can then use them.
Spiel::Spiel(Program& program, const PlayerKeys& keys) : Form(program, kSpielForm), keys_(keys) {
  bindHandlers();
  // A level runs while its clock counts or an intro leads into it.
  inPlay = [this] {
    // Read from the timers at each call, so no separate flag has to be kept in step when a level
    // starts or ends.
    return Timer6.enabled() || TimerL1.enabled() || TimerL2.enabled() || TimerL3.enabled() || TimerL4.enabled() ||
           TimerL5.enabled();
  };
}

// A handler's name connects nothing by itself; only the assignment here does, so a new handler
// needs its own line. The callbacks capture this and must not be called after the form is gone.
void Spiel::bindHandlers() {
  onLoad = [this] { Form_Load(); };
  Image31.onClick = [this] { Image31_Click(); };
  Image32.onClick = [this] { Image32_Click(); };
  Image14.onClick = [this] { Image14_Click(); };
  onKeyDown = [this](int keyCode) { Form_KeyDown(keyCode); };
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer13.onTimer = [this] { Timer13_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
  Timer4.onTimer = [this] { Timer4_Timer(); };
  Timer8.onTimer = [this] { Timer8_Timer(); };
  Timer10.onTimer = [this] { Timer10_Timer(); };
  Timer11.onTimer = [this] { Timer11_Timer(); };
  TimerL1.onTimer = [this] { TimerL1_Timer(); };
  TimerL2.onTimer = [this] { TimerL2_Timer(); };
  TimerL3.onTimer = [this] { TimerL3_Timer(); };
  TimerL4.onTimer = [this] { TimerL4_Timer(); };
  TimerL5.onTimer = [this] { TimerL5_Timer(); };
  Timer3.onTimer = [this] { Timer3_Timer(); };
  Timer5.onTimer = [this] { Timer5_Timer(); };
  Timer7.onTimer = [this] { Timer7_Timer(); };
  Timer9.onTimer = [this] { Timer9_Timer(); };
  Timer12.onTimer = [this] { Timer12_Timer(); };
  Timer6.onTimer = [this] { Timer6_Timer(); };
  Command1.onClick = [this] { Command1_Click(); };
  Command2.onClick = [this] { Command2_Click(); };
  Command3.onClick = [this] { Command3_Click(); };
  Command4.onClick = [this] { Command4_Click(); };
  Image25.onClick = [this] { Image25_Click(); };
  onUnload = [this] { Form_Unload(); };
  Text7.onChange = [this] { Text7_Change(); };
  Text8.onChange = [this] { Text8_Change(); };
  Text9.onChange = [this] { Text9_Change(); };
  Text12.onChange = [this] { Text12_Change(); };
}

// A fresh column for a falling object.
int Spiel::randomColumn() { return static_cast<int>(playfield::kColumns * program().rnd() + 1); }

}  // namespace zelmora
