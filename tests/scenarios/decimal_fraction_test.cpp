// The driver's fractions (`random R ...`): which words are numbers, and the double each one reads
// as, the same with every toolchain the driver is built with.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "sim/decimal_fraction.h"

namespace zelmora {
namespace {

struct FractionCase {
  std::string word;
  std::optional<double> value;
};
void PrintTo(const FractionCase& c, std::ostream* os) { *os << '\'' << c.word.substr(0, 40) << '\''; }

const std::string kZeros315(315, '0'), kZeros400(400, '0');

const FractionCase kFractions[] = {
    {"0.25", 0.25},
    {".5", 0.5},
    {"5.", 5.0},
    {"00.75", 0.75},
    {"-.5", -0.5},
    {"0.1", 0.1},
    {"0.1234567890123456789", 0.12345678901234568},
    // 0.1's double written out exactly, and one digit more than a double holds rounding up to 1.
    {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
    {"0.99999999999999999999", 1.0},
    // The smallest values: a subnormal is kept, digits that would read as 0 are refused.
    {"0." + kZeros315 + "1", 1e-316},
    {"0." + kZeros400, 0.0},
    {"0." + kZeros400 + "1", std::nullopt},
    // Not fixed notation.
    {"", std::nullopt},
    {".", std::nullopt},
    {"-", std::nullopt},
    {"+0.5", std::nullopt},
    {"1e-5", std::nullopt},
    {"0x1p-3", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {" 0.5", std::nullopt},
    {"0.5 ", std::nullopt},
    {"0.5.1", std::nullopt},
    {"--0.5", std::nullopt},
    {"0,5", std::nullopt},
};

class DecimalFraction : public ::testing::TestWithParam<FractionCase> {};

TEST_P(DecimalFraction, ReadsTheNearestDoubleOrNothing) {
  const FractionCase& c = GetParam();
  const std::optional<double> got = readDecimalFraction(c.word);
  ASSERT_EQ(got.has_value(), c.value.has_value());
  if (got) {
    EXPECT_EQ(*got, *c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Words, DecimalFraction, ::testing::ValuesIn(kFractions));

TEST(DecimalFraction, MinusZeroKeepsItsSign) {
  const std::optional<double> got = readDecimalFraction("-0");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, 0.0);
  EXPECT_TRUE(std::signbit(*got));
}

}  // namespace
}  // namespace zelmora
