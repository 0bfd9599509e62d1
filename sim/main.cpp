// zelmora-sim: runs a script against the game's screens on a virtual clock, without windows.
//   zelmora-sim SCRIPT   (or - for standard input)
// Exit status: 0 every expect held, 1 an expect failed, 2 the script is wrong.
#include <fstream>
#include <iostream>

#include "../shell/app.h"
#include "sim_host.h"
#include "script.h"

int main(int argc, char** argv) {
  using namespace zelmora;
  if (argc != 2) {
    std::cerr << "usage: zelmora-sim SCRIPT   (- reads standard input)\n";
    return 2;
  }
  const std::string path = argv[1];
  std::ifstream file;
  if (path != "-") {
    file.open(path);
    if (!file) {
      std::cerr << "zelmora-sim: cannot read " << path << '\n';
      return 2;
    }
  }
  std::istream& in = path == "-" ? std::cin : file;

  std::ios::sync_with_stdio(false);
  SimHost host(std::cout);
  ScriptedRandom random(1);
  App app(host, random);
  host.attach(app.program());
  try {
    std::vector<Command> commands = parseScript(in, app);
    return runScript(commands, app, host, random, std::cout);
  } catch (const ScriptError& e) {
    std::cout.flush();
    std::cerr << "zelmora-sim: " << path << ":" << e.line << ": " << e.what() << '\n';
    return 2;
  }
}
