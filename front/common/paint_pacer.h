#pragma once
// Paint pacing: ticks of different timers often come 10 ms apart; painting once for both halves
// the paints of those ticks and adds no wake-up, since the next tick wakes the program anyway.
#include <cstdint>
#include <optional>

namespace zelmora {

// A frame of a 60 Hz display: a change waits at most this long for its paint.
inline constexpr std::int64_t kPaintFrameNs = 16'666'667;

class PaintPacer {
 public:
  // After a tick at `nowNs` (monotonic), with the next tick `nextInNs` away (nothing: none is
  // due): whether the repaint waits for that tick. It waits only while the next tick comes within
  // a frame of the oldest change held; when not, the caller paints and calls release().
  bool holdAfterTick(std::int64_t nowNs, std::optional<std::int64_t> nextInNs);
  // Ends the hold: true when a repaint was held, which the windows now paint.
  bool release();
  bool held() const { return held_; }

 private:
  bool held_ = false;
  std::int64_t heldSinceNs_ = 0;  // when the oldest held change was made
};

}  // namespace zelmora
