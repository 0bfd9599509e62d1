#pragma once
// The X server's damage reports on one window, each drawing request on its own: what a program
// sent there, as a compositor would see it. Kept apart from Qt's headers (Xlib's macros clash).
#include <memory>
#include <vector>

namespace zelmora::test {

struct DamageBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const DamageBox&, const DamageBox&) = default;
  friend auto operator<=>(const DamageBox&, const DamageBox&) = default;
};

class DamageReports {
 public:
  // Watches the window from now on, over a connection of its own to $DISPLAY.
  explicit DamageReports(unsigned long window);
  ~DamageReports();
  // False when there is no display, no damage extension or no such window.
  bool watching() const;
  // The reports the server made since the last call. Whatever the server did before this call
  // is included: it answers a question first.
  std::vector<DamageBox> take();

 private:
  struct Connection;
  std::unique_ptr<Connection> x_;
};

}  // namespace zelmora::test
