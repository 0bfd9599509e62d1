// The focus ring: the controls a click reaches, sorted by their place in the window, and the
// screen's declared key roles looked up by name.
#include "front/common/focus_ring.h"

#include <algorithm>

namespace zelmora {

namespace {

// The control's top-left corner in the window: frames carry their children's places.
struct Place {
  int top = 0, left = 0;
};

Place placeInWindow(const Control& c) {
  Place p;
  for (const Control* k = &c; k != nullptr; k = k->frame()) {
    p.top += k->top();
    p.left += k->left();
  }
  return p;
}

// The named control of a role, if the screen declares one and a click reaches it now.
Control* reachable(const Form& form, const char* name) {
  if (name == nullptr) return nullptr;
  Control* c = form.find(name);
  return c != nullptr && clickReaches(*c) ? c : nullptr;
}

Navigation click(Control* c) { return c ? Navigation{Navigation::Kind::Click, c} : Navigation{}; }

}  // namespace

bool clickReaches(const Control& c) {
  if (!c.onClick || !c.form().loaded() || !c.visibleOnScreen()) return false;
  // Program::click takes a disabled control of any kind as unreachable: so does the focus.
  return c.enabled();
}

std::vector<Control*> focusOrder(const Form& form) {
  std::vector<Control*> out;
  for (const auto& c : form.controls()) {
    if (clickReaches(*c)) out.push_back(c.get());
  }
  // Table order breaks ties, so two controls at one place keep a fixed order.
  std::stable_sort(out.begin(), out.end(), [](const Control* a, const Control* b) {
    const Place pa = placeInWindow(*a), pb = placeInWindow(*b);
    return pa.top != pb.top ? pa.top < pb.top : pa.left < pb.left;
  });
  return out;
}

bool FocusRing::refresh() {
  if (focused_ == nullptr || clickReaches(*focused_)) return false;
  focused_ = nullptr;
  return true;
}

Control* FocusRing::step(int direction) {
  refresh();
  const std::vector<Control*> order = focusOrder(*form_);
  if (order.empty()) {
    focused_ = nullptr;
    return nullptr;
  }
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  const auto at = std::find(order.begin(), order.end(), focused_);
  std::ptrdiff_t i = 0;
  if (at == order.end()) {
    i = direction > 0 ? 0 : n - 1;
  } else {
    i = ((at - order.begin()) + direction + n) % n;
  }
  focused_ = order[static_cast<std::size_t>(i)];
  return focused_;
}

Control* FocusRing::activationTarget() const {
  if (focused_ != nullptr && clickReaches(*focused_)) return focused_;
  const KeyRoles* roles = form_->def().keyRoles;
  if (roles == nullptr) return nullptr;
  for (const char* name : roles->defaults) {
    if (Control* c = reachable(*form_, name)) return c;
  }
  return nullptr;
}

Navigation navigate(FocusRing& ring, FrontAction action) {
  const Form& form = ring.form();
  const KeyRoles* roles = form.def().keyRoles;
  const KeyRoles none{};
  const KeyRoles& r = roles ? *roles : none;
  switch (action) {
    case FrontAction::Activate: return click(ring.activationTarget());
    case FrontAction::FocusNext:
    case FrontAction::FocusPrevious: {
      Control* c = action == FrontAction::FocusNext ? ring.next() : ring.previous();
      return c ? Navigation{Navigation::Kind::FocusMoved, c} : Navigation{};
    }
    case FrontAction::Back:
      if (Control* c = reachable(form, r.back)) return click(c);
      return r.backCloses && form.loaded() ? Navigation{Navigation::Kind::Close, nullptr} : Navigation{};
    case FrontAction::Help: return click(reachable(form, r.help));
    case FrontAction::OnePlayer: return click(reachable(form, r.onePlayer));
    case FrontAction::TwoPlayers: return click(reachable(form, r.twoPlayers));
    case FrontAction::Pause:
    case FrontAction::FullScreen:
    case FrontAction::Mute: return {};
  }
  return {};
}

}  // namespace zelmora
