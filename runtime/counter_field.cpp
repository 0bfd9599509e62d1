// Counter fields' texts as numbers: an optional minus and the digits up to the first other
// character, saturating where a hand-set text is too long.
#include "runtime/counter_field.h"

#include <limits>
#include <string>

#include "runtime/control.h"

namespace zelmora {

std::int64_t parseCounterText(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // Saturates rather than overflows: only a test's hand-set text can be that long.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

std::int64_t readCounter(const Control& field) { return parseCounterText(field.text()); }

void writeCounter(Control& field, std::int64_t value) { field.setText(std::to_string(value)); }

void addToCounter(Control& field, std::int64_t amount) {
  const std::int64_t value = readCounter(field);
  std::int64_t sum = 0;
  if (__builtin_add_overflow(value, amount, &sum)) {
    sum = amount > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
  }
  writeCounter(field, sum);
}

}  // namespace zelmora
