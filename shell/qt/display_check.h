#pragma once
// Starting without a display: one clear line on stderr and exit status 1, instead of Qt's
// abort with a core dump.
#include <string>

namespace zelmora {

// Why no window can be opened, judged from the environment alone (QT_QPA_PLATFORM, DISPLAY,
// WAYLAND_DISPLAY; null for unset), or "" when it looks possible.
std::string displayProblem(const char* platform, const char* display, const char* waylandDisplay);

// While the application object is made: holds back Qt's messages, and turns Qt's fatal
// "no platform plugin" into one line on stderr and _exit(1). The destructor passes on what
// was held back and restores the previous handler.
class StartupGuard {
 public:
  StartupGuard();
  ~StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;
};

// The line printed for a problem.
std::string displayProblemLine(const std::string& problem);

}  // namespace zelmora
