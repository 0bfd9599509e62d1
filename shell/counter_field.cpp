/*
 * Keeps whole-number counters as the text of controls: a read parses that text afresh, and a write
 * replaces it with plain decimal digits.
 */
#include "counter_field.h"

#include <string>

#include "control.h"

namespace zelmora {

// Stops at the first character that is no digit: "-12a" gives -12, while "abc" and "-" give 0.
std::int64_t parseCounterText(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

std::int64_t readCounter(const Control& field) { return parseCounterText(field.text()); }

void writeCounter(Control& field, std::int64_t value) { field.setText(std::to_string(value)); }

void addToCounter(Control& field, std::int64_t amount) {
  const std::int64_t value = readCounter(field);
  writeCounter(field, value + amount);
}

}  // namespace zelmora
