// A screen's controls in their stored order, and the stacking lists the front end paints and
// builds by; loading puts every control back to its stored values.
#include "runtime/form.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "runtime/program.h"

namespace zelmora {
namespace {

// Timers are in neither this group nor the windowed one, so they never enter a stacking list.
bool isLightweight(ControlKind kind) {
  return kind == ControlKind::Picture || kind == ControlKind::Label || kind == ControlKind::Line;
}

bool isWindowed(ControlKind kind) {
  return kind == ControlKind::TextField || kind == ControlKind::Button || kind == ControlKind::Frame ||
         kind == ControlKind::Sound;
}

}  // namespace

Form::Form(Program& program, const FormDef& def) : program_(&program), def_(&def) {
  controls_.reserve(def.controls.size());
  for (const ControlDef& cd : def.controls) {
    // The search sees just the controls built so far, so the second use of a name is what throws;
    // find() would otherwise never reach that control.
    if (find(cd.name) != nullptr) throw std::logic_error(std::string("duplicate control ") + cd.name);
    controls_.push_back(std::make_unique<Control>(*this, cd));
  }
  // The window's own layer, keyed by a null frame.
  layers_.push_back(Layer{nullptr, {}, {}});
  // A second pass, once every control exists, so that a table may list a child before its frame.
  for (auto& c : controls_) {
    if (c->def().frame != nullptr) {
      c->frame_ = &control(c->def().frame);
      if (c->frame_->kind() != ControlKind::Frame) {
        throw std::logic_error(std::string(c->name()) + " sits in a control that is no frame");
      }
    }
    if (c->kind() == ControlKind::Frame) layers_.push_back(Layer{c.get(), {}, {}});
  }
  // The search result is used unchecked: this relies on the pass above having made a layer for
  // every frame and refused enclosing controls of another kind.
  auto layerOf = [this](const Control* frame) -> Layer& {
    return *std::find_if(layers_.begin(), layers_.end(), [frame](const Layer& l) { return l.frame == frame; });
  };
  // Listed pictures, labels and lines first, in the listed order; the rest after them.
  for (const char* name : def.drawingOrder) {
    Control& c = control(name);
    if (!isLightweight(c.kind())) throw std::logic_error(std::string(name) + " cannot be in the drawing order");
    layerOf(c.frame()).lightweight.push_back(&c);
  }
  for (auto& c : controls_) {
    if (isLightweight(c->kind())) {
      auto& list = layerOf(c->frame()).lightweight;
      // Skips what the drawing order has already placed. With pictures A, B, C in the table and
      // only C listed, the result is C, A, B, topmost first.
      if (std::find(list.begin(), list.end(), c.get()) == list.end()) list.push_back(c.get());
    } else if (isWindowed(c->kind())) {
      layerOf(c->frame()).windowed.push_back(c.get());
    }
  }
  resetToStored();
  // Comes last because addForm() walks the finished controls to collect the timers.
  program.addForm(*this);
}

Form::~Form() = default;

Control* Form::find(std::string_view name) const {
  for (const auto& c : controls_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

const Control& Form::control(std::string_view name) const {
  const Control* c = find(name);
  if (c == nullptr) throw std::out_of_range("no control " + std::string(name) + " on " + std::string(this->name()));
  return *c;
}

// as_const picks the const overload; without it this function would call itself endlessly.
Control& Form::control(std::string_view name) { return const_cast<Control&>(std::as_const(*this).control(name)); }

// Screens register at the end of their construction, so a name resolves only once that screen has
// been built.
Form& Form::otherScreen(std::string_view name) const {
  Form* f = program().form(name);
  if (f == nullptr) throw std::logic_error("no screen " + std::string(name) + " for " + std::string(this->name()));
  return *f;
}

const std::vector<Control*>& Form::lightweightOrder(const Control* frame) const {
  for (const Layer& l : layers_) {
    if (l.frame == frame) return l.lightweight;
  }
  throw std::out_of_range("not a frame of this screen");
}

const std::vector<Control*>& Form::windowedOrder(const Control* frame) const {
  for (const Layer& l : layers_) {
    if (l.frame == frame) return l.windowed;
  }
  throw std::out_of_range("not a frame of this screen");
}

void Form::setWidth(int v) {
  v = saturatedPlace(v);
  if (width_ == v) return;
  width_ = v;
  // Program::show() sets loaded_ before the load handler runs, so a size set there is reported
  // too.
  if (loaded_) program_->host().windowChanged(*this);
}

void Form::setHeight(int v) {
  v = saturatedPlace(v);
  if (height_ == v) return;
  height_ = v;
  if (loaded_) program_->host().windowChanged(*this);
}

// Assigns the sizes directly rather than through the setters, so the host gets no windowChanged()
// for them. The screen's own handlers stay assigned.
void Form::resetToStored() {
  for (auto& c : controls_) c->reset();
  width_ = def_->window.clientWidth;
  height_ = def_->window.clientHeight;
  caption_ = def_->window.caption;
}

}  // namespace zelmora
