#pragma once
// A script file read line by line, twice: once to check it and once to run it. A file that
// cannot seek (a pipe, a terminal) is copied aside while it is read the first time, so that
// no script is ever held in memory whole.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zelmora {

class ScriptFile {
 public:
  // The file cannot be opened or read; what() is the reason.
  struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  static constexpr std::size_t kLongestLine = 1 << 20;

  // PATH, or standard input for "-".
  explicit ScriptFile(const std::string& path);
  ~ScriptFile();
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;

  // The next line, without its newline; false at the end. A line longer than kLongestLine
  // throws ScriptError naming it.
  bool next(std::string& line);
  std::int64_t lineNo() const { return lineNo_; }
  // Back to the first line.
  void rewind();

 private:
  bool fill();
  int fd_ = -1;
  bool owned_ = false;
  long long start_ = 0;  // where the script starts in a file that can seek
  int copy_ = -1;        // the copy of a file that cannot, while it is read the first time
  bool fromCopy_ = false;
  std::string buffer_;
  std::size_t used_ = 0;
  bool atEnd_ = false;
  std::int64_t lineNo_ = 0;
};

}  // namespace zelmora
