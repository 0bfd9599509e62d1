// The order statistics behind the benchmark figures.
#include <gtest/gtest.h>

#include <vector>

#include "bench/stats.h"

namespace {

using zelmora::bench::median;
using zelmora::bench::percentile;

struct Case {
  std::vector<double> samples;
  double median, p50, p99;
};

TEST(BenchStats, MedianAndNearestRankPercentiles) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // unsorted on purpose
  std::vector<double> twoHundred;
  for (int i = 1; i <= 200; ++i) twoHundred.push_back(i);
  const Case cases[] = {
      {{}, 0, 0, 0},           {{7}, 7, 7, 7},
      {{3, 1, 2}, 2, 2, 3},    {{4, 1, 3, 2}, 2.5, 2, 4},  // the median between the middle two, p50 the lower one
      {hundred, 50.5, 50, 99}, {twoHundred, 100.5, 100, 198},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.samples.size()) + " samples");
    EXPECT_DOUBLE_EQ(median(c.samples), c.median);
    EXPECT_DOUBLE_EQ(percentile(c.samples, 0.5), c.p50);
    EXPECT_DOUBLE_EQ(percentile(c.samples, 0.99), c.p99);
  }
}

}  // namespace
