#pragma once
// The program: its forms runtime and its screens. The real program and the scripted driver both
// build one of these on their own host.
#include "../credits/ende.h"
#include "../game/spiel.h"
#include "program.h"

namespace zelmora {

class App {
 public:
  App(Host& host, RandomSource& random);

  Program& program() { return program_; }
  Spiel& spiel() { return spiel_; }
  Ende& ende() { return ende_; }

  // Program start: shows the first screen.
  void start();

 private:
  Program program_;
  Spiel spiel_;
  Ende ende_;
};

}  // namespace zelmora
