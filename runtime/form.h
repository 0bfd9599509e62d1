#pragma once
// A screen: its window, its controls and its handlers. The object lives as long as the program;
// loading starts it from the stored values, unloading discards what the handlers changed.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/control.h"
#include "runtime/control_def.h"

namespace zelmora {

class Program;

class Form {
 public:
  Form(Program& program, const FormDef& def);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Program& program() const { return *program_; }
  const FormDef& def() const { return *def_; }
  std::string_view name() const { return def_->name; }

  bool loaded() const { return loaded_; }
  bool visible() const { return visible_; }

  // Client area in twips; the height is set by the credits screen as it shrinks.
  int width() const { return width_; }
  int height() const { return height_; }
  void setWidth(int v);
  void setHeight(int v);
  const std::string& caption() const { return caption_; }

  // Every control in table order.
  std::span<const std::unique_ptr<Control>> controls() const { return controls_; }
  // Throws std::out_of_range if unknown. A const screen gives its controls only to be read.
  Control& control(std::string_view name);
  const Control& control(std::string_view name) const;
  Control* find(std::string_view name) const;
  // Another screen of the program, to show it or to unload this one for it; the one way a
  // screen reaches another. Throws std::logic_error if the program has no such screen.
  Form& otherScreen(std::string_view name) const;
  // Pictures, labels and lines directly on the window, or directly in one frame (nullptr: the
  // window itself), topmost first.
  const std::vector<Control*>& lightweightOrder(const Control* frame) const;
  // Text fields, buttons, frames and sound objects directly on the window or in one frame, in
  // stacking order, bottom first.
  const std::vector<Control*>& windowedOrder(const Control* frame) const;

  // Handlers of the screen itself.
  std::function<void()> onLoad;
  std::function<void()> onUnload;
  std::function<void(int keyCode)> onKeyDown;
  // What the window manager's close (or Esc, routed there) does on a screen whose window has no
  // close box of its own: a way out that the screen's own handlers never offer. Unset: nothing.
  std::function<void()> onLeave;

  // Set by a screen that can be paused: true while it is in play (a level runs). The player
  // pauses such a screen by hand; the front end pauses it by itself when its window is left
  // while it is in play. Not a handler: it only reads the controls.
  std::function<bool()> inPlay;
  bool pausable() const { return static_cast<bool>(inPlay); }
  bool isInPlay() const { return inPlay && inPlay(); }

 private:
  friend class Program;
  void resetToStored();

  Program* program_;
  const FormDef* def_;
  std::vector<std::unique_ptr<Control>> controls_;
  struct Layer {
    const Control* frame;
    std::vector<Control*> lightweight;  // topmost first
    std::vector<Control*> windowed;     // bottom first
  };
  std::vector<Layer> layers_;
  bool loaded_ = false;
  bool visible_ = false;
  bool unloading_ = false;
  int width_ = 0, height_ = 0;
  std::string caption_;
};

}  // namespace zelmora
