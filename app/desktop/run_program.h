#pragma once
// Program start on the real windows: checks for a display, makes the application, the host and
// the screens, shows the title screen and runs until the program ends.
#include <functional>

namespace zelmora {

class QtHost;

// `instrument` is for the benchmarks' probe only: it sees the host before the program starts.
int runProgram(int argc, char** argv, const std::function<void(QtHost&)>& instrument = {});

}  // namespace zelmora
