#pragma once
// The scripted driver's host: no window, sound device or printer; every event becomes a log line.
#include <cstdint>
#include <deque>
#include <optional>
#include <ostream>
#include <string>

#include "runtime/host.h"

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
  std::int64_t lineCount() const { return count_; }

  // `expect log`: finds the line among those after the last one found, which becomes the new
  // cursor. Only the latest kKeptLines lines after the cursor are kept, so that a long script
  // runs in bounded memory.
  static constexpr std::size_t kKeptLines = 100'000;
  bool findAfterCursor(const std::string& line);
  const std::optional<std::string>& cursorLine() const { return cursorLine_; }
  bool dropped() const { return dropped_; }

 private:
  std::ostream& log_;
  std::deque<std::string> kept_;  // the lines after the cursor
  std::optional<std::string> cursorLine_;
  std::int64_t count_ = 0;
  bool dropped_ = false;
  const Program* program_ = nullptr;
};

// A text in double quotes, with \" and \\ escaped, and every byte that a terminal would act on
// (control characters, DEL, C1 controls, broken UTF-8) written as \xNN.
std::string quoted(std::string_view text);
// The same escapes of the bytes a terminal would act on, without the quotes.
std::string printable(std::string_view text);

}  // namespace zelmora
