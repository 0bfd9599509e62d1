// The program object: shows and unloads screens, runs the timers by the game clock and passes
// clicks, keys and closes to the handlers, never into a handler that is still running.
#include "runtime/program.h"

#include <algorithm>
#include <limits>

#include "runtime/form.h"

namespace zelmora {
namespace {
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
}

// Marks a handler as running, so that the front end starts no other one meanwhile (a modal
// message box runs a nested event loop).
class Program::HandlerScope {
 public:
  explicit HandlerScope(Program& p) : p_(p) { ++p_.depth_; }
  ~HandlerScope() { --p_.depth_; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  Program& p_;
};

Program::Program(Host& host, RandomSource& random) : host_(&host), random_(&random) {}

void Program::addForm(Form& form) {
  forms_.push_back(&form);
  for (const auto& c : form.controls()) {
    if (c->kind() == ControlKind::Timer) timers_.push_back(c.get());
  }
}

Form* Program::form(std::string_view name) const {
  for (Form* f : forms_) {
    if (f->name() == name) return f;
  }
  return nullptr;
}

void Program::show(Form& form) {
  if (ended_) return;
  if (!form.loaded_) {
    form.resetToStored();
    form.loaded_ = true;
    host_->formLoading(form);
    // Timers stored as enabled start counting at the load, in table order.
    for (const auto& c : form.controls()) {
      if (c->kind() == ControlKind::Timer && c->enabled()) startCountdown(*c);
    }
    if (form.onLoad) {
      HandlerScope scope(*this);
      form.onLoad();
    }
    if (ended_ || !form.loaded_) return;
  }
  if (!form.visible_) {
    form.visible_ = true;
    host_->formShown(form);
  } else {
    host_->formRaised(form);
  }
}

void Program::unload(Form& form) {
  if (ended_ || !form.loaded_ || form.unloading_) return;
  form.unloading_ = true;
  if (form.onUnload) {
    HandlerScope scope(*this);
    form.onUnload();
  }
  form.unloading_ = false;
  if (ended_) return;
  form.loaded_ = false;
  form.visible_ = false;
  host_->formUnloaded(form);
}

void Program::end() {
  if (ended_) return;
  ended_ = true;
  for (Form* f : forms_) {
    f->loaded_ = false;
    f->visible_ = false;
    f->unloading_ = false;
  }
  host_->programEnded();
}

void Program::msgBox(std::string_view text) {
  if (!ended_) host_->messageBox(text);
}

void Program::playSound(SoundId sound) {
  if (!ended_) host_->playSound(sound);
}

void Program::printForm(Form& form) {
  if (!ended_ && form.loaded_) host_->printForm(form);
}

void Program::randomize() { random_->reseedFromClock(now_); }

double Program::rnd() { return random_->next(); }

void Program::startCountdown(Control& timer) {
  timer.countdownStart = now_;
  timer.due = timer.interval() > 0 ? now_ + timer.interval() : kNever;
  timer.order = ++countdowns_;
}

Control* Program::nextTimer(std::int64_t limit) const {
  Control* best = nullptr;
  for (Control* t : timers_) {
    if (!t->enabled() || t->due > limit || !t->form().loaded()) continue;
    if (best == nullptr || t->due < best->due || (t->due == best->due && t->order < best->order)) best = t;
  }
  return best;
}

std::optional<std::int64_t> Program::nextDue() const {
  if (ended_) return std::nullopt;
  Control* t = nextTimer(kNever - 1);
  if (t == nullptr) return std::nullopt;
  return t->due;
}

void Program::advanceTo(std::int64_t t, CatchUp mode) {
  if (depth_ > 0) return;  // no tick starts inside a handler (one waiting for a message box)
  while (!ended_) {
    Control* timer = nextTimer(t);
    if (timer == nullptr) break;
    now_ = std::max(now_, timer->due);
    // The next tick is scheduled before the handler runs, so that a handler that disables the
    // timer or sets its interval has the last word.
    const std::int64_t interval = timer->interval();
    timer->due += interval;
    if (mode == CatchUp::OneLateTick && timer->due < t) {
      // This tick was late and more fell due: drop them and rejoin the schedule at `t`.
      const std::int64_t k = (t - timer->countdownStart + interval - 1) / interval;
      timer->due = timer->countdownStart + k * interval;
    }
    if (timer->onTimer) {
      HandlerScope scope(*this);
      timer->onTimer();
    }
  }
  if (!ended_) now_ = std::max(now_, t);
}

bool Program::click(Control& control) {
  Form& form = control.form();
  if (ended_ || depth_ > 0 || !form.loaded_ || !control.visibleOnScreen() || !control.enabled()) return false;
  if (control.onClick) {
    HandlerScope scope(*this);
    control.onClick();
  }
  return true;
}

void Program::keyDown(Form& form, int keyCode) {
  if (ended_ || depth_ > 0 || !form.loaded_ || !form.onKeyDown) return;
  HandlerScope scope(*this);
  form.onKeyDown(keyCode);
}

void Program::close(Form& form) {
  if (ended_ || depth_ > 0 || !form.loaded_) return;
  if (form.def().window.closeBox) {
    unload(form);
  } else if (form.onLeave) {
    HandlerScope scope(*this);
    form.onLeave();
  }
}

}  // namespace zelmora
