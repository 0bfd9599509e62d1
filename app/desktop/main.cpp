// Zelmora: opens the screens in real windows and runs the game until the program ends.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/desktop/command_line.h"
#include "app/desktop/platform_plugin_check.h"
#include "app/desktop/run_program.h"
#include "front/desktop/platform/platform_choice.h"

int main(int argc, char** argv) {
  // Read before anything looks for a display: --help works on a bare terminal.
  const zelmora::CommandLine line =
      zelmora::readCommandLine(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  switch (line.action) {
    case zelmora::CommandLine::Action::Play: break;
    case zelmora::CommandLine::Action::Refuse: std::fputs(line.output.c_str(), stderr); return line.status;
    case zelmora::CommandLine::Action::Help:
    case zelmora::CommandLine::Action::Version:
      std::fputs(line.output.c_str(), stdout);
      // A full disk or a closed pipe is a failure, not a shown usage.
      return std::fflush(stdout) == 0 ? line.status : 1;
  }
  // Qt would only say that no platform plugin works; the missing one is named here instead.
  const std::string missing = zelmora::missingPlatformPluginLine(
      zelmora::chosenPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY")));
  if (!missing.empty()) {
    std::fputs(missing.c_str(), stderr);
    return 1;
  }
  return zelmora::runProgram(argc, argv);
}
