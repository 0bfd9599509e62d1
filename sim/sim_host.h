#pragma once
// The scripted driver's host: no window, sound device or printer; every event becomes a log line.
#include <ostream>
#include <string>
#include <vector>

#include "../shell/host.h"

namespace zelmora {

class Program;

class SimHost final : public Host {
 public:
  explicit SimHost(std::ostream& log) : log_(log) {}
  void attach(const Program& program) { program_ = &program; }

  void messageBox(std::string_view text) override;
  void playSound(SoundId sound) override;
  void printForm(Form& form) override;
  void formLoading(Form& form) override;
  void formShown(Form& form) override;
  void formUnloaded(Form& form) override;
  void programEnded() override;

  // Writes one event to the log, stamped with the game clock, and keeps it for `expect log`.
  void emit(const std::string& event);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::ostream& log_;
  std::vector<std::string> lines_;
  const Program* program_ = nullptr;
};

// A text in double quotes, with \" and \\ escaped.
std::string quoted(std::string_view text);

}  // namespace zelmora
