// Input at the moment it arrives, after what fell due before it.
#include "front/common/input_moment.h"

#include <algorithm>

#include "runtime/program.h"

namespace zelmora {

bool bringToInputMoment(Program& program, std::int64_t gameNow) {
  if (program.busy() || program.ended()) return false;
  program.advanceTo(std::max(gameNow, program.now()), CatchUp::OneLateTick);
  return !program.ended();
}

}  // namespace zelmora
