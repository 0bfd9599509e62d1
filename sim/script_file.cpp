/*
 * Cuts a script into lines from one buffer filled in 64 KiB chunks through plain file descriptors.
 * next() takes lines from the unread part, which begins at used_, and calls fill() when no newline
 * is left there. On the first pass over input that cannot seek, fill() also appends each chunk to
 * copy_. That copy holds only what was read, so rewind() belongs after next() has returned false.
 */
#include "sim/script_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sim/script.h"

namespace zelmora {
namespace {

constexpr std::size_t kChunk = 1 << 16;

std::string reason(int error) { return std::strerror(error); }

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // A write may take only part of the data: if 4096 of 65536 bytes go out, the loop continues
    // with the other 61440.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw ScriptFile::ReadError("cannot keep a copy of it: " + reason(errno));
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

ScriptFile::ScriptFile(const std::string& path) {
  if (path == "-") {
    fd_ = STDIN_FILENO;
  } else {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw ReadError(reason(errno));
    owned_ = true;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw ReadError(reason(errno));
  if (S_ISDIR(st.st_mode)) throw ReadError(reason(EISDIR));
  // Standard input may already stand partway through a file, so its current position is kept as
  // the start; -1 selects the copy.
  const off_t here = S_ISREG(st.st_mode) ? ::lseek(fd_, 0, SEEK_CUR) : -1;
  if (here >= 0) {
    start_ = here;
  } else {
    FILE* tmp = std::tmpfile();
    if (tmp == nullptr) throw ReadError("cannot keep a copy of it: " + reason(errno));
    // The duplicate descriptor keeps the temporary file alive once fclose has closed the stream.
    copy_ = ::dup(::fileno(tmp));
    std::fclose(tmp);
    if (copy_ < 0) throw ReadError("cannot keep a copy of it: " + reason(errno));
  }
}

ScriptFile::~ScriptFile() {
  if (owned_) ::close(fd_);
  if (copy_ >= 0) ::close(copy_);
}

bool ScriptFile::fill() {
  if (used_ > 0) {
    buffer_.erase(0, used_);
    used_ = 0;
  }
  const std::size_t had = buffer_.size();
  buffer_.resize(had + kChunk);
  const int fd = fromCopy_ ? copy_ : fd_;
  ssize_t n;
  do {
    n = ::read(fd, buffer_.data() + had, kChunk);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    buffer_.resize(had);
    throw ReadError(reason(errno));
  }
  buffer_.resize(had + static_cast<std::size_t>(n));
  if (copy_ >= 0 && !fromCopy_) writeAll(copy_, buffer_.data() + had, static_cast<std::size_t>(n));
  return n > 0;
}

bool ScriptFile::next(std::string& line) {
  if (atEnd_) return false;
  std::size_t searched = used_;
  for (;;) {
    const std::size_t newline = buffer_.find('\n', searched);
    if (newline != std::string::npos) {
      ++lineNo_;
      // Needed beside the check on pending bytes, since the chunk that brings the newline can
      // itself carry the line past the limit.
      if (newline - used_ > kLongestLine)
        throw ScriptError(lineNo_, "a line longer than " + std::to_string(kLongestLine) + " bytes");
      line.assign(buffer_, used_, newline - used_);
      used_ = newline + 1;
      return true;
    }
    const std::size_t pending = buffer_.size() - used_;
    if (pending > kLongestLine) {
      throw ScriptError(lineNo_ + 1, "a line longer than " + std::to_string(kLongestLine) + " bytes");
    }
    const bool more = fill();  // moves the pending bytes to the front
    // The pending bytes hold no newline and now start at 0: with 10 pending, the search resumes at
    // 10.
    searched = pending;
    if (!more) {
      atEnd_ = true;
      // A script ending in a newline has nothing left here, so no extra empty line is returned.
      if (buffer_.size() == used_) return false;
      ++lineNo_;  // the last line, without a newline
      line.assign(buffer_, used_);
      used_ = buffer_.size();
      return true;
    }
  }
}

void ScriptFile::rewind() {
  if (copy_ >= 0) {
    fromCopy_ = true;
    if (::lseek(copy_, 0, SEEK_SET) < 0) throw ReadError(reason(errno));
  } else if (::lseek(fd_, start_, SEEK_SET) < 0) {
    throw ReadError(reason(errno));
  }
  buffer_.clear();
  used_ = 0;
  atEnd_ = false;
  lineNo_ = 0;
}

}  // namespace zelmora
