// Held keys and their repeats, fed with event streams as X servers send them.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include "front/common/held_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/virtual_keys.h"

namespace zelmora {
namespace {

constexpr unsigned kRight = 114, kA = 38;  // X11 key codes
constexpr int kRightCode = vk::kRight, kACode = vk::kA;

// One event of a stream: at game time `at` (ms since the start of the stream), a press or
// release with the server's time stamp `server`.
struct Step {
  int at;
  char kind;  // 'p' press, 'r' release, 'R' a press the system marked as a repeat, 'x' all released
  unsigned key = 0;
  int code = 0;
  std::uint32_t server = 0;
};
using Sent = std::vector<std::pair<int, int>>;  // (time, key code) of every key-down sent

// Runs the stream millisecond by millisecond up to `until`, as the window's timer would.
Sent run(const std::vector<Step>& steps, int until, RepeatTiming timing = {500, 40}) {
  HeldKeys keys(timing);
  Sent sent;
  std::size_t next = 0;
  for (int now = 0; now <= until; ++now) {
    for (; next < steps.size() && steps[next].at == now; ++next) {
      const Step& s = steps[next];
      const HeldKeys::KeyEvent e{s.key, s.code, s.server, s.kind == 'R'};
      if (s.kind == 'p' || s.kind == 'R') {
        if (keys.press(e, now)) sent.emplace_back(now, s.code);
      } else if (s.kind == 'r') {
        keys.release(e);
      } else {
        keys.releaseAll();
      }
    }
    if (auto due = keys.nextDueMs(); due && *due <= now) {
      for (const auto& d : keys.takeDue(now)) sent.emplace_back(now, d.keyCode);
    }
  }
  return sent;
}

Sent every(int code, int from, int to, int step) {
  Sent s;
  for (int t = from; t <= to; t += step) s.emplace_back(t, code);
  return s;
}
Sent join(Sent a, const Sent& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::stable_sort(a.begin(), a.end(), [](auto& x, auto& y) { return x.first < y.first; });
  return a;
}

TEST(HeldKeys, StreamsAsServersSendThem) {
  const Sent rightHeld = join({{0, kRightCode}}, every(kRightCode, 500, 1000, 40));
  struct Case {
    std::string what;
    std::vector<Step> steps;
    int until;
    Sent expected;
  };
  const Case cases[] = {
      {"a key held alone: once, then after the delay at the interval",
       {{0, 'p', kRight, kRightCode, 5000}}, 1000, rightHeld},
      {"a real release stops the key at once",
       {{0, 'p', kRight, kRightCode, 5000}, {590, 'r', kRight, kRightCode, 5590}}, 1000,
       {{0, kRightCode}, {500, kRightCode}, {540, kRightCode}, {580, kRightCode}}},
      {"the X server's repeats as release and press with one time stamp change nothing",
       {{0, 'p', kRight, kRightCode, 5000},
        {660, 'r', kRight, kRightCode, 5660}, {660, 'p', kRight, kRightCode, 5660},
        {710, 'r', kRight, kRightCode, 5710}, {711, 'p', kRight, kRightCode, 5712}},
       1000, rightHeld},
      {"a press 3 ms after the release is a new press: the delay starts again",
       {{0, 'p', kRight, kRightCode, 5000},
        {660, 'r', kRight, kRightCode, 5660}, {663, 'p', kRight, kRightCode, 5663}},
       1200, join(join({{0, kRightCode}}, every(kRightCode, 500, 620, 40)),
                  join({{663, kRightCode}}, every(kRightCode, 1163, 1200, 40)))},
      {"detectable repeat: presses of a held key change nothing",
       {{0, 'p', kRight, kRightCode, 5000}, {660, 'p', kRight, kRightCode, 5660},
        {700, 'R', kRight, kRightCode, 5700}},
       1000, rightHeld},
      {"the pair is found across the server clock's wrap",
       {{0, 'p', kRight, kRightCode, 0xFFFFFE00u},
        {660, 'r', kRight, kRightCode, 0xFFFFFFFFu}, {660, 'p', kRight, kRightCode, 1}},
       1000, rightHeld},
      {"two keys held: each on its own schedule, whatever the server repeats",
       {{0, 'p', kRight, kRightCode, 5000}, {100, 'p', kA, kACode, 5100},
        {760, 'r', kA, kACode, 5760}, {760, 'p', kA, kACode, 5760},
        {800, 'r', kA, kACode, 5800}, {800, 'p', kA, kACode, 5800}},
       1000, join(rightHeld, join({{100, kACode}}, every(kACode, 600, 1000, 40)))},
      {"a repeat of a key that went down before the window had the keyboard is not a press",
       {{0, 'R', kA, kACode, 5000}, {40, 'R', kA, kACode, 5040}}, 1000, {}},
      {"after the keyboard was lost a quick press is a new press",
       {{0, 'p', kRight, kRightCode, 5000}, {600, 'r', kRight, kRightCode, 5600},
        {600, 'x'}, {600, 'p', kRight, kRightCode, 5600}},
       1000, join(join({{0, kRightCode}}, every(kRightCode, 500, 580, 40)),
                  join({{600, kRightCode}}, every(kRightCode, 1100, 1000, 40)))},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.steps, c.until), c.expected) << c.what;
}

TEST(HeldKeys, AfterAStallRepeatsGoOnFromNowWithoutABurst) {
  HeldKeys keys({500, 40});
  ASSERT_TRUE(keys.press({kRight, kRightCode, 0}, 0));
  EXPECT_TRUE(keys.takeDue(499).empty());
  EXPECT_EQ(keys.takeDue(900).size(), 1u);  // 400 ms late: one key-down, not ten
  EXPECT_EQ(keys.nextDueMs(), 940);
}

TEST(HeldKeys, ATimingChangeAppliesToTheNextPress) {
  HeldKeys keys({500, 40});
  keys.setTiming({250, 30});
  ASSERT_TRUE(keys.press({kA, kACode, 0}, 100));
  EXPECT_EQ(keys.nextDueMs(), 350);
  keys.takeDue(350);
  EXPECT_EQ(keys.nextDueMs(), 380);
  keys.release({kA, kACode, 400});
  EXPECT_FALSE(keys.nextDueMs());  // nothing held: no wake-up
}

}  // namespace
}  // namespace zelmora
