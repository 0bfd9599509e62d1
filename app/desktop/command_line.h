#pragma once
// The program's arguments: none starts the game; --help and --version print and end at once,
// before any display is looked for; anything else is refused.
#include <string>
#include <vector>

namespace zelmora {

struct CommandLine {
  enum class Action { Play, Help, Version, Refuse };
  Action action = Action::Play;
  std::string output;  // what to print: the usage or version on stdout, a refusal's one line on stderr
  int status = 0;      // the exit status when the action is not Play
};

// `arguments` without the program's name.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

}  // namespace zelmora
