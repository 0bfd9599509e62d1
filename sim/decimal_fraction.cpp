// Reading a fixed-notation decimal: the digits checked here, the value from strtod in the "C"
// locale.
#include "sim/decimal_fraction.h"

#include <cstdlib>
#include <string>

namespace zelmora {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> readDecimalFraction(std::string_view word) {
  std::string_view digits = word;
  if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
  bool seenDigit = false, seenNonzero = false, seenPoint = false;
  for (char c : digits) {
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (isDigit(c)) {
      seenDigit = true;
      seenNonzero = seenNonzero || c != '0';
    } else {
      return std::nullopt;
    }
  }
  if (!seenDigit) return std::nullopt;
  // Only digits, one point and one leading minus are left, which strtod reads whole. The
  // program never changes its locale, so the decimal point is the "C" locale's '.'.
  const std::string text(word);
  const double value = std::strtod(text.c_str(), nullptr);
  if (seenNonzero && value == 0.0) return std::nullopt;  // below the smallest subnormal
  return value;
}

}  // namespace zelmora
