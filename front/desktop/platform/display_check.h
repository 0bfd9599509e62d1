#pragma once
// Starting without a display: one clear line on the terminal and exit status 1, instead of
// Qt's abort with a core dump.
#include <memory>
#include <string>

namespace zelmora {

// Why no window can be opened, judged from the environment alone (QT_QPA_PLATFORM, DISPLAY,
// WAYLAND_DISPLAY; null for unset), or "" when it looks possible.
std::string displayProblem(const char* platform, const char* display, const char* waylandDisplay);

// While the application object is made: holds back Qt's messages, and turns Qt's fatal
// "no platform plugin" into one line on the terminal and _exit(1). A display that takes the
// connection and does not answer within answerWithin seconds ends the program the same way.
// The destructor passes on what was held back and restores the previous handler.
class StartupGuard {
 public:
  static constexpr int kAnswerWithin = 5;
  explicit StartupGuard(int answerWithin = kAnswerWithin);
  ~StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

// The message told on the terminal for a problem.
std::string displayProblemMessage(const std::string& problem);

}  // namespace zelmora
