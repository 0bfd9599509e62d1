// A control's values: a change goes to the front end while its screen is loaded; enabling a
// timer or setting its interval starts its countdown anew.
#include "runtime/control.h"

#include "runtime/form.h"
#include "runtime/program.h"

namespace zelmora {

Control::Control(Form& owner, const ControlDef& def) : owner_(&owner), def_(&def) { reset(); }

void Control::reset() {
  left_ = def_->left;
  top_ = def_->top;
  width_ = def_->width;
  height_ = def_->height;
  visible_ = def_->visible;
  enabled_ = def_->enabled;
  text_ = def_->text;
  interval_ = def_->interval;
}

void Control::changed() {
  if (owner_->loaded()) owner_->program().host().controlChanged(*this);
}

void Control::setLeft(int v) {
  v = saturatedPlace(v);
  if (left_ == v) return;
  left_ = v;
  changed();
}

void Control::setTop(int v) {
  v = saturatedPlace(v);
  if (top_ == v) return;
  top_ = v;
  changed();
}

void Control::setWidth(int v) {
  v = saturatedPlace(v);
  if (width_ == v) return;
  width_ = v;
  changed();
}

void Control::setHeight(int v) {
  v = saturatedPlace(v);
  if (height_ == v) return;
  height_ = v;
  changed();
}

void Control::setVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  changed();
}

bool Control::visibleOnScreen() const {
  for (const Control* c = this; c != nullptr; c = c->frame_) {
    if (!c->visible_) return false;
  }
  return true;
}

void Control::setEnabled(bool v) {
  if (enabled_ == v) return;  // enabling an enabled timer must not restart it
  enabled_ = v;
  if (kind() == ControlKind::Timer) {
    if (v) owner_->program().startCountdown(*this);
    return;
  }
  changed();
}

void Control::setInterval(int ms) {
  interval_ = saturatedPlace(ms);
  if (kind() == ControlKind::Timer && enabled_) owner_->program().startCountdown(*this);
}

void Control::setTextQuietly(std::string v) {
  if (text_ == v) return;
  text_ = std::move(v);
  changed();
}

void Control::setText(std::string v) {
  if (text_ == v) return;  // an unchanged text is no change: its handler has nothing to do
  text_ = std::move(v);
  changed();
  if (onChange && kind() == ControlKind::TextField) onChange();
}

}  // namespace zelmora
