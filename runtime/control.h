#pragma once
// A control of a loaded screen: its stored values plus what the handlers changed since the load.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/control_def.h"

namespace zelmora {

class Form;

// Places, sizes and intervals saturate at this many twips or milliseconds either way. The
// handlers add a step or a second place to them, so every sum stays far inside an int however
// long the game runs and whatever a test sets.
inline constexpr int kLargestPlace = 1'000'000'000;
constexpr int saturatedPlace(int v) {
  return v > kLargestPlace ? kLargestPlace : v < -kLargestPlace ? -kLargestPlace : v;
}

class Control {
 public:
  Control(Form& owner, const ControlDef& def);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& form() const { return *owner_; }
  const ControlDef& def() const { return *def_; }
  std::string_view name() const { return def_->name; }
  ControlKind kind() const { return def_->kind; }
  Control* frame() const { return frame_; }  // enclosing frame, if any

  int left() const { return left_; }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);

  bool visible() const { return visible_; }
  void setVisible(bool v);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // Visible itself and inside visible frames (what a click needs).
  bool visibleOnScreen() const;

  // A timer's enabled flag follows the timer rules: enabling an enabled timer changes nothing,
  // enabling a disabled one starts its countdown, disabling stops its ticks at once.
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  void enable() { setEnabled(true); }
  void disable() { setEnabled(false); }

  // Text of a text field, caption of a label, button or frame.
  const std::string& text() const { return text_; }
  const std::string& caption() const { return text_; }
  // Runs the change handler, nested, when the text of a text field changes.
  void setText(std::string v);
  void setCaption(std::string v) { setText(std::move(v)); }
  // Sets the text without running the change handler (setting up a test case).
  void setTextQuietly(std::string v);

  int interval() const { return interval_; }
  // Setting the interval of an enabled timer restarts its countdown.
  void setInterval(int ms);

  // Event handlers bound by the screen.
  std::function<void()> onClick;
  std::function<void()> onChange;
  std::function<void()> onTimer;

  // Back to the stored values (screen load).
  void reset();

 private:
  friend class Form;
  friend class Program;  // keeps the timer schedule below
  void changed();

  // Timer schedule, kept by the runtime: the next tick is due at `due`; timers due at the same
  // moment tick in the order of `order` (when their countdowns started).
  std::int64_t countdownStart = 0;
  std::int64_t due = 0;
  std::uint64_t order = 0;

  Form* owner_;
  const ControlDef* def_;
  Control* frame_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  int interval_ = 0;
};

}  // namespace zelmora
