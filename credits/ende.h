#pragma once
// The credits screen `Ende`: the by-line and the author's name slide up under the title
// picture while the window shrinks, then the program ends.
#include "runtime/form.h"

namespace zelmora {

extern const FormDef kEndeForm;

class Ende final : public Form {
 public:
  explicit Ende(Program& program);

  void Form_Load();
  void Timer1_Timer();
  void Timer2_Timer();

 private:
  Control& Text1 = control("Text1");    // line counter
  Control& Timer1 = control("Timer1");  // line timer
  Control& Text2 = control("Text2");    // name counter
  Control& Timer2 = control("Timer2");  // name timer
  Control& Label1 = control("Label1");  // by-line "Ein Spiel von"
  Control& Label2 = control("Label2");  // the author's name
};

}  // namespace zelmora
