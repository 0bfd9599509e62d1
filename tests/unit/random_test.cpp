/*
 * Tests the seeded generator for repeatability, range, spread and re-seeding, and the scripted
 * source for its fixed cycle. Seeds are constants, so a run gives the same draws each time.
 */
#include <gtest/gtest.h>

#include <set>

#include "runtime/random_source.h"

namespace zelmora {
namespace {

std::vector<double> draws(RandomSource& r, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(r.next());
  return out;
}

TEST(Random, SameSeedSameDrawsAllInTheUnitInterval) {
  MixingRandom a(42), b(42), c(43);
  const auto da = draws(a, 1000);
  EXPECT_EQ(da, draws(b, 1000));
  EXPECT_NE(da, draws(c, 1000));
  for (double d : da) {
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
  }
}

TEST(Random, ReseedsAtTheSameMomentNeverRepeatDraws) {
  // Two timers wrapping at one moment each re-seed from the same clock reading, then draw.
  MixingRandom r(1);
  std::set<double> seen;
  for (int i = 0; i < 200; ++i) {
    // The reading stays at 4400, so a re-seed built from it alone would restart the same sequence
    // and the second insert would fail.
    r.reseedFromClock(4400);
    EXPECT_TRUE(seen.insert(r.next()).second) << "repeat after re-seed " << i;
  }
}

TEST(Random, WholeNumbersOneToSixThousandAreUniformEnough) {
  MixingRandom r(3);
  int buckets[6] = {};
  for (int i = 0; i < 60000; ++i) {
    // Draws below 1 truncate to 1 through 6000; column 6000 then falls in bucket 5, the last.
    const int column = static_cast<int>(6000 * r.next() + 1);
    ASSERT_GE(column, 1);
    ASSERT_LE(column, 6000);
    ++buckets[(column - 1) / 1000];
  }
  for (int b : buckets) EXPECT_NEAR(b, 10000, 500);
}

TEST(Random, ScriptedCycleIgnoresReseedsAndSeedLeavesIt) {
  ScriptedRandom r(1);
  r.setCycle({0.1, 0.35, 0.6});
  EXPECT_EQ(r.next(), 0.1);
  // The cycle neither ends nor rewinds here: 0.35 still follows 0.1.
  r.reseedFromClock(100);
  EXPECT_EQ(r.next(), 0.35);
  EXPECT_EQ(r.next(), 0.6);
  EXPECT_EQ(r.next(), 0.1);
  r.seed(5);
  MixingRandom plain(5);
  EXPECT_EQ(r.next(), plain.next());
}

}  // namespace
}  // namespace zelmora
