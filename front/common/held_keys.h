#pragma once
// Which keys are held, and when each one's key-down is due again: two players hold keys at once
// and each held key repeats on its own at the desktop's delay and rate. Plain C++, so that the
// rules can be tried with made-up event streams; the window feeds it and runs its timer.
#include <cstdint>
#include <optional>
#include <vector>

namespace zelmora {

struct RepeatTiming {
  int delayMs;
  int intervalMs;
};

// The usual desktop key repeat, for where the system tells a program none (a browser never does).
inline constexpr RepeatTiming kUsualKeyRepeat{500, 33};

class HeldKeys {
 public:
  // A key as the keyboard knows it (its scan code where the window system gives one, else its
  // key code), the virtual-key code the screens see, and the window system's time stamp.
  struct KeyEvent {
    unsigned physicalKey;
    int keyCode;
    std::uint32_t serverTimeMs;
    bool systemRepeat = false;  // the window system itself called it a repeat
    bool otherDevice = false;   // a gamepad's key, not the keyboard's
  };
  struct Due {
    unsigned physicalKey;
    int keyCode;
  };

  explicit HeldKeys(RepeatTiming timing) : timing_(timing) {}
  void setTiming(RepeatTiming timing) { timing_ = timing; }
  RepeatTiming timing() const { return timing_; }

  // True when the key-down is to be sent now: a new press. Presses of a key already held are
  // the window system's repeats, and so is a press that follows that key's release at once.
  // A key held without `repeats` (an access key) is known as held but never falls due.
  // A gamepad's press of a key code that the keyboard already repeats, or the other way round,
  // sends nothing and joins that schedule: the code repeats once until the last of them goes
  // up. Two keyboard keys with one code stay two keys, as they always were.
  bool press(const KeyEvent& e, std::int64_t nowMs, bool repeats = true);
  void release(const KeyEvent& e);
  // The window lost the keyboard: it will not see the releases.
  void releaseAll();

  bool held(unsigned physicalKey) const;
  // The keys whose repeat is due at nowMs, in the order they were pressed; each is moved on to
  // its next repeat.
  std::vector<Due> takeDue(std::int64_t nowMs);
  // When the next repeat falls due; none while no key is held.
  std::optional<std::int64_t> nextDueMs() const;

  // A release and a press this close together (server time) are one repeat of a held key.
  static constexpr std::uint32_t kRepeatPairMs = 2;

 private:
  static constexpr std::int64_t kNever = INT64_MAX;
  struct Held {
    unsigned physicalKey;
    int keyCode;
    std::int64_t nextMs;  // kNever for a key that does not repeat
    bool otherDevice = false;
    bool joined = false;  // its code repeats on another held key's schedule
  };
  struct Released {
    Held key;
    std::uint32_t serverTimeMs;
  };

  // The held key whose schedule repeats that code and that a press of the other kind of
  // device joins, if any.
  Held* joinable(int keyCode, bool otherDevice);

  RepeatTiming timing_;
  std::vector<Held> held_;
  // The last release of each key, kept until that key is pressed again.
  std::vector<Released> released_;
};

}  // namespace zelmora
