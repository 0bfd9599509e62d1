#include "spiel.h"

namespace zelmora {

Spiel::Spiel(Program& program) : Form(program, kSpielForm) { bindHandlers(); }

void Spiel::bindHandlers() {
  onLoad = [this] { Form_Load(); };
  Image31.onClick = [this] { Image31_Click(); };
  Image32.onClick = [this] { Image32_Click(); };
  Image14.onClick = [this] { Image14_Click(); };
  Timer3.onTimer = [this] { Timer3_Timer(); };
  Timer5.onTimer = [this] { Timer5_Timer(); };
  Timer7.onTimer = [this] { Timer7_Timer(); };
  Timer9.onTimer = [this] { Timer9_Timer(); };
  Timer12.onTimer = [this] { Timer12_Timer(); };
  Text7.onChange = [this] { Text7_Change(); };
  Text8.onChange = [this] { Text8_Change(); };
  Text9.onChange = [this] { Text9_Change(); };
  Text12.onChange = [this] { Text12_Change(); };
}

// The level, lives, clock and quota changes come with the game's progression; until then a
// write to these fields changes nothing beyond the text.
void Spiel::Text7_Change() {}
void Spiel::Text8_Change() {}
void Spiel::Text9_Change() {}
void Spiel::Text12_Change() {}

}  // namespace zelmora
