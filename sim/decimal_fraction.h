#pragma once
// A script's decimal number in fixed notation ("0.25", ".5", "-0", "3."), read to the nearest
// double. Only what is written that way is taken: no '+', no exponent, no hexadecimal, no "inf"
// or "nan", no blanks. Toolchains differ in what their libraries offer for this (not every C++
// library reads floating point with std::from_chars), so the digits are checked here and the
// value comes from the C library's correctly rounded conversion in the "C" locale; every
// toolchain then gives the same double.
#include <optional>
#include <string_view>

namespace zelmora {

// The value, or nothing when the word is not such a number or its nonzero digits are too small
// for a double (a value that would read as 0). A subnormal value is kept.
std::optional<double> readDecimalFraction(std::string_view word);

}  // namespace zelmora
