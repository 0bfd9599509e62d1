#pragma once
// What the program has to tell the person at the terminal: one line on standard error, in the
// game's language, after the program's name, so that it stands out among the toolkit's own.
#include <string>
#include <string_view>

namespace zelmora {

// "zelmora: TEXT\n".
std::string terminalLine(std::string_view text);

// Writes terminalLine(text) and flushes it at once: some callers end the program right after.
void tellTerminal(std::string_view text);

}  // namespace zelmora
