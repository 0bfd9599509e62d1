// The way out of the title screen: the window manager's close, and Esc routed to it, end the
// program as leaving the game does, through the credits. The title's own handlers offer no way
// out; this sits beside them and changes none of them.
#include "runtime/program.h"
#include "title/start.h"

namespace zelmora {

void Start::leaveThroughCredits() {
  program().unload(*this);
  program().show(otherScreen("Ende"));
}

}  // namespace zelmora
