#pragma once
// The program: its forms runtime and its screens. The real program and the scripted driver both
// build one of these on their own host.
#include "credits/ende.h"
#include "game/spiel.h"
#include "info/erklaerung.h"
#include "runtime/program.h"
#include "title/start.h"

namespace zelmora {

class App {
 public:
  App(Host& host, RandomSource& random);

  Program& program() { return program_; }
  Spiel& spiel() { return spiel_; }
  Erklaerung& erklaerung() { return erklaerung_; }
  Ende& ende() { return ende_; }

  // Program start: loads and shows the title screen.
  void start();

 private:
  Program program_;
  Start start_;
  Spiel spiel_;
  Erklaerung erklaerung_;
  Ende ende_;
};

}  // namespace zelmora
