#pragma once
// The desktop's font configuration, read ahead of the first frame.
#include <thread>

namespace zelmora {

// Reads the desktop's font configuration on a thread of its own while the toolkit connects to
// the display and opens the first window. The title's first frame needs it for its text, and
// reading it (a few dozen XML files) would otherwise delay that frame by some milliseconds.
// The toolkit finds the configuration already read; if it comes first, it reads it itself
// and nothing is lost. The destructor waits for the thread.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace zelmora
