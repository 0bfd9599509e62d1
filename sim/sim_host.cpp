/*
 * Turns the program's host calls into text log lines and lets a script search them. The Host
 * callbacks build an event word, some with an argument, and hand it to emit, which stamps it,
 * writes it to the stream and queues it in kept_. findAfterCursor takes lines off the front of
 * that queue, so a search starts where the last match ended. Message text goes through quoted,
 * which keeps an event on one line: a newline comes out as \x0a.
 */
#include "sim/sim_host.h"

#include <string>

#include "assets/catalogue.h"
#include "runtime/form.h"
#include "runtime/program.h"

namespace zelmora {

namespace {

// The length of the well-formed UTF-8 sequence of a printable character at the start of s, or 0.
std::size_t printableSequence(std::string_view s) {
  // s must not be empty, which appendPrintable's loop ensures.
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = byte(0);
  if (b >= 0x20 && b < 0x7f) return 1;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xbf;  // the second byte's range
  if (b >= 0xc2 && b <= 0xdf)
    n = 2;
  else if (b >= 0xe0 && b <= 0xef)
    n = 3, low = b == 0xe0 ? 0xa0 : 0x80, high = b == 0xed ? 0x9f : 0xbf;
  else if (b >= 0xf0 && b <= 0xf4)
    n = 4, low = b == 0xf0 ? 0x90 : 0x80, high = b == 0xf4 ? 0x8f : 0xbf;
  // The narrowed second byte shuts out overlong forms, surrogates and anything above U+10FFFF: ED
  // A0 80 fails because A0 exceeds 9F.
  if (n == 0 || s.size() < n || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  if (b == 0xc2 && byte(1) < 0xa0) return 0;  // U+0080 .. U+009F, the C1 controls
  return n;
}

void appendPrintable(std::string& out, std::string_view text, bool quoting) {
  static constexpr char kHex[] = "0123456789abcdef";
  while (!text.empty()) {
    const std::size_t n = printableSequence(text);
    if (n == 0) {
      const auto b = static_cast<unsigned char>(text[0]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
      // Only one byte is skipped, so the text after a broken sequence survives: E2 41 gives \xe2A.
      text.remove_prefix(1);
      continue;
    }
    if (quoting && (text[0] == '"' || text[0] == '\\')) out += '\\';
    out.append(text.substr(0, n));
    text.remove_prefix(n);
  }
}

}  // namespace

std::string quoted(std::string_view text) {
  std::string out = "\"";
  appendPrintable(out, text, true);
  out += '"';
  return out;
}

std::string printable(std::string_view text) {
  std::string out;
  appendPrintable(out, text, false);
  return out;
}

void SimHost::emit(const std::string& event) {
  std::string line = std::to_string(program_ != nullptr ? program_->now() : 0) + ' ' + event;
  log_ << line << '\n';
  ++count_;
  // Evicting before the push holds kept_ to kKeptLines at most; dropped_ then stays set until the
  // next match.
  if (kept_.size() == kKeptLines) {
    kept_.pop_front();
    dropped_ = true;
  }
  kept_.push_back(std::move(line));
}

bool SimHost::findAfterCursor(const std::string& line) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (*it != line) continue;
    // Copied before the erase destroys the line. A failed search leaves the cursor and the queue
    // as they were.
    cursorLine_ = *it;
    kept_.erase(kept_.begin(), it + 1);
    dropped_ = false;
    return true;
  }
  return false;
}

void SimHost::messageBox(std::string_view text) { emit("msgbox " + quoted(text)); }

void SimHost::playSound(SoundId sound) { emit(std::string("sound ") + findSound(sound).logWord); }

void SimHost::printForm(Form& form) { emit("print " + std::string(form.name())); }

void SimHost::formLoading(Form& form) { emit("load " + std::string(form.name())); }

void SimHost::formShown(Form& form) { emit("show " + std::string(form.name())); }

void SimHost::formUnloaded(Form& form) { emit("unload " + std::string(form.name())); }

void SimHost::programEnded() { emit("end"); }

}  // namespace zelmora
