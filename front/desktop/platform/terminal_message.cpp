// One line on standard error per message, with the program's name in front.
#include "front/desktop/platform/terminal_message.h"

#include <cstdio>

namespace zelmora {

std::string terminalLine(std::string_view text) {
  std::string line = "zelmora: ";
  line += text;
  line += '\n';
  return line;
}

void tellTerminal(std::string_view text) {
  // The whole line in one call, under the stream's lock: lines from two threads do not mix.
  std::fputs(terminalLine(text).c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace zelmora
