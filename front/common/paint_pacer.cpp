// When a tick's repaint waits for the next tick, and for how long at most.
#include "front/common/paint_pacer.h"

namespace zelmora {

bool PaintPacer::holdAfterTick(std::int64_t nowNs, std::optional<std::int64_t> nextInNs) {
  const std::int64_t since = held_ ? heldSinceNs_ : nowNs;
  if (!nextInNs || nowNs + *nextInNs - since > kPaintFrameNs) return false;
  heldSinceNs_ = since;
  held_ = true;
  return true;
}

bool PaintPacer::release() {
  const bool was = held_;
  held_ = false;
  return was;
}

}  // namespace zelmora
