// The program object: the runtime with its four screens, the title screen shown first.
#include "app/app.h"

namespace zelmora {

App::App(Host& host, RandomSource& random)
    : program_(host, random), start_(program_), spiel_(program_), erklaerung_(program_), ende_(program_) {}

void App::start() { program_.show(start_); }

}  // namespace zelmora
