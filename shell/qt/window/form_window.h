#pragma once
// The window of a shown screen. Pictures, labels and lines are painted by the window or frame
// they sit on (they have no window of their own); text fields, buttons, frames and sound
// objects are child widgets above them, stacked as the screen stacks them.
#include <QWidget>
#include <unordered_map>

#include "shell/form.h"
#include "shell/qt/input/key_repeat.h"
#include "shell/qt/input/rules/pad_rules.h"
#include "shell/qt/window/surface.h"

namespace zelmora {

class WindowHost;

class FormWindow final : public Surface {
 public:
  FormWindow(WindowHost& host, Form& form);

  Form& form() const { return form_; }

  // Brings one control, or everything, up to the program's values; repaints what changed.
  void controlChanged(Control& c);
  void syncAll();
  // Caption and client size of the screen.
  void windowChanged();
  // Places the window as stored (centred or at left/top) and shows it.
  void showPlaced();
  // The program unloaded the screen: the next close is for real. From then on the window only
  // waits for its deletion and may outlive the host, so it asks the host nothing more.
  void allowClose() { closeAllowed_ = true; }

  // The child widget of a text field, button, frame or sound object.
  QWidget* widgetOf(const Control& c) const;
  // Where a picture, label or line was last painted (empty when hidden), in its container.
  QRect paintedRect(const Control& c) const;
  // Paints what changed while the host held the repaint.
  void releaseHeldUpdate();
  // How held keys repeat (the desktop's timing unless told).
  void setKeyRepeat(RepeatTiming timing) { repeater_.setTiming(timing); }
  // A gamepad's key, held and repeated beside the keyboard's; none while paused.
  void padKey(const PadKeyChange& c) {
    if (paused_) return;
    c.down ? repeater_.pressOther(c.physicalKey, c.keyCode) : repeater_.releaseOther(c.physicalKey, c.keyCode);
  }
  // The game stands: the pause overlay covers the window, held keys are let go, and no key but
  // the front end's own reaches the screen until it goes on.
  void showPaused(bool paused);
  bool pausedShown() const { return paused_; }
  // A short note at the window's top for `ms` milliseconds.
  void showNote(const QString& text, int ms);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void buildChildren(QWidget* container, const Control* frame);
  void syncWidget(Control& c, QWidget* w);
  QWidget* containerOf(const Control& c) const;
  // The shown, enabled button whose caption underlines that letter, if any.
  Control* accessKeyButton(char key) const;
  void pressAccessKey(char key);

  std::unordered_map<const Control*, QWidget*> widgets_;
  std::unordered_map<const Control*, QRect> painted_;
  bool closeAllowed_ = false;
  bool updateHeld_ = false;  // Qt asked to repaint while the host held it
  KeyRepeater repeater_;
  bool paused_ = false;
  class PauseOverlay* pauseOverlay_ = nullptr;  // made at the first pause
  class WindowNote* note_ = nullptr;
};

}  // namespace zelmora
