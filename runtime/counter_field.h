#pragma once
// Counter fields: text fields whose text is a whole number in decimal and which serve as the
// screens' variables. A write sets the text, which runs the field's change handler nested.
#include <cstdint>
#include <string_view>

namespace zelmora {

class Control;

// The number at the start of the text (optional minus, then digits); 0 if there is none.
std::int64_t parseCounterText(std::string_view text);

std::int64_t readCounter(const Control& field);
void writeCounter(Control& field, std::int64_t value);
// Read, add, write: the write runs the change handler.
void addToCounter(Control& field, std::int64_t amount);

}  // namespace zelmora
