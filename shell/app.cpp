#include "app.h"

namespace zelmora {

App::App(Host& host, RandomSource& random) : program_(host, random), spiel_(program_), ende_(program_) {}

// Until the title screen exists the game opens on the game screen.
void App::start() { program_.show(spiel_); }

}  // namespace zelmora
