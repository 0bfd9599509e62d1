// The game clock and paint pacing, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "front/common/game_clock.h"
#include "front/common/paint_pacer.h"

namespace zelmora {
namespace {

constexpr std::int64_t kMs = 1'000'000;

struct HandClock {
  std::int64_t ns = 0;
  GameClock game{[this] { return ns; }};
};

TEST(GameClock, CountsWholeMillisecondsOfTheClock) {
  HandClock c;
  const struct {
    std::int64_t ns, gameMs;
  } cases[] = {{0, 0}, {999'999, 0}, {kMs, 1}, {7 * kMs + 999'999, 7}, {3'600'000 * kMs, 3'600'000}};
  for (const auto& t : cases) {
    c.ns = t.ns;
    EXPECT_EQ(c.game.nowMs(), t.gameMs) << t.ns << " ns";
  }
}

TEST(GameClock, StandsStillWhileAMessageBoxIsOpenNestedOnesIncluded) {
  HandClock c;
  c.ns = 100 * kMs;
  c.game.pause();
  c.ns = 400 * kMs;
  EXPECT_EQ(c.game.nowMs(), 100);
  c.game.pause();  // a box opened from within the first
  c.ns = 500 * kMs;
  c.game.resume();
  EXPECT_EQ(c.game.nowMs(), 100) << "the inner box closed, the outer is still open";
  c.ns = 900 * kMs;
  c.game.resume();
  EXPECT_EQ(c.game.nowMs(), 100);
  c.ns = 950 * kMs;
  EXPECT_EQ(c.game.nowMs(), 150);
  // A second box adds its own time to the first one's.
  c.game.pause();
  c.ns = 1'000 * kMs;
  c.game.resume();
  EXPECT_EQ(c.game.nowMs(), 150);
  c.game.resume();  // one too many changes nothing
  c.ns = 1'010 * kMs;
  EXPECT_EQ(c.game.nowMs(), 160);
}

TEST(GameClock, ATickWakesWhenItsMillisecondBeginsNeverEarly) {
  HandClock c;
  const struct {
    std::int64_t clockNs, dueMs, waitNs;
  } cases[] = {
      {0, 20, 20 * kMs},
      {3 * kMs + 200'000, 5, 1'800'000},  // mid-millisecond: up to the start of the due one
      {5 * kMs, 5, 0},
      {9 * kMs, 5, 0},  // overdue: at once
  };
  for (const auto& t : cases) {
    c.ns = t.clockNs;
    EXPECT_EQ(c.game.nsUntil(t.dueMs), t.waitNs) << t.dueMs << " ms due at " << t.clockNs << " ns";
    c.ns += c.game.nsUntil(t.dueMs);
    EXPECT_GE(c.game.nowMs(), t.dueMs);
  }
  // After a box open for 30 ms, a tick due at game time 40 comes 30 ms later on the clock.
  c.ns = 10 * kMs;
  c.game.pause();
  c.ns = 40 * kMs;
  c.game.resume();
  EXPECT_EQ(c.game.nsUntil(40), 30 * kMs);
  // Far in the future: a wait that can still be added to a clock reading.
  EXPECT_GT(c.game.nsUntil(INT64_MAX / kMs - 1), 0);
  EXPECT_LE(c.game.nsUntil(INT64_MAX / kMs - 1), INT64_MAX / 4);
}

TEST(PaintPacer, HoldsARepaintOnlyWhileTheNextTickComesWithinAFrameOfTheOldestChange) {
  struct Tick {
    std::int64_t nowNs;
    std::optional<std::int64_t> nextInNs;
    bool held;
  };
  const struct {
    const char* what;
    std::vector<Tick> ticks;
  } cases[] = {
      {"next tick 10 ms away: wait for it", {{0, 10 * kMs, true}}},
      {"next tick a frame away: wait", {{0, kPaintFrameNs, true}}},
      {"next tick just over a frame away: paint", {{0, kPaintFrameNs + 1, false}}},
      {"no tick due: paint", {{0, std::nullopt, false}}},
      {"ticks 10 ms apart pair up: the second paints",
       {{0, 10 * kMs, true}, {10 * kMs, 10 * kMs, false}, {20 * kMs, 10 * kMs, true}}},
      {"ticks 5 ms apart: held up to a frame from the first change, not from the last",
       {{0, 5 * kMs, true}, {5 * kMs, 5 * kMs, true}, {10 * kMs, 5 * kMs, true}, {15 * kMs, 5 * kMs, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PaintPacer pacer;
    for (const Tick& t : c.ticks) {
      const bool held = pacer.holdAfterTick(t.nowNs, t.nextInNs);
      EXPECT_EQ(held, t.held) << "tick at " << t.nowNs << " ns";
      // The host paints what is held whenever a tick does not hold it.
      if (!held) pacer.release();
      EXPECT_EQ(pacer.held(), t.held);
    }
  }
}

TEST(PaintPacer, ReleaseSaysWhetherARepaintWasHeld) {
  PaintPacer pacer;
  EXPECT_FALSE(pacer.release());
  ASSERT_TRUE(pacer.holdAfterTick(0, 10 * kMs));
  EXPECT_TRUE(pacer.release());
  EXPECT_FALSE(pacer.held());
  EXPECT_FALSE(pacer.release());
  // A new hold after a release counts its frame from its own change.
  EXPECT_TRUE(pacer.holdAfterTick(100 * kMs, 16 * kMs));
}

}  // namespace
}  // namespace zelmora
