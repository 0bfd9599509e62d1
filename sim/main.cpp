// zelmora-sim: runs a script against the game's screens on a virtual clock, without windows.
//   zelmora-sim SCRIPT   (or - for standard input)
// Exit status: 0 every expect held, 1 an expect failed, 2 the script is wrong or unreadable.
#include <iostream>

#include "app/app.h"
#include "sim/script.h"
#include "sim/script_file.h"
#include "sim/sim_host.h"

int main(int argc, char** argv) {
  using namespace zelmora;
  if (argc != 2) {
    std::cerr << "usage: zelmora-sim SCRIPT   (- reads standard input)\n";
    return 2;
  }
  const std::string path = argv[1];
  const std::string shownPath = printable(path == "-" ? "standard input" : path);

  std::ios::sync_with_stdio(false);
  SimHost host(std::cout);
  ScriptedRandom random(1);
  App app(host, random);
  host.attach(app.program());
  try {
    ScriptFile file(path);
    std::string text;
    // First every line is checked, then the script runs: a wrong script runs nothing.
    while (file.next(text)) parseLine(file.lineNo(), text, app);
    file.rewind();
    ScriptRunner runner(app, host, random, std::cout);
    while (file.next(text)) runner.run(parseLine(file.lineNo(), text, app));
    return runner.status();
  } catch (const ScriptFile::ReadError& e) {
    std::cout.flush();
    std::cerr << "zelmora-sim: cannot read " << shownPath << ": " << e.what() << '\n';
    return 2;
  } catch (const ScriptError& e) {
    std::cout.flush();
    std::cerr << "zelmora-sim: " << (path == "-" ? std::string("-") : shownPath) << ":" << e.line << ": "
              << printable(e.message) << '\n';
    return 2;
  }
}
