#pragma once
// The window of a shown screen. Pictures, labels and lines are painted by the window or frame
// they sit on (they have no window of their own); text fields, buttons, frames and sound
// objects are child widgets above them, stacked as the screen stacks them.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <unordered_map>
#include <vector>

#include "front/common/focus_ring.h"
#include "front/common/player_path.h"
#include "front/desktop/window/map_retry.h"
#include "front/desktop/window/surface.h"
#include "front/desktop/window/zoom.h"
#include "runtime/form.h"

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
  // How the content is enlarged and placed in the window: 1x from the top-left corner unless the
  // window fills its screen or is maximised.
  const Zoom& zoom() const { return zoom_; }
  // Fills the screen, or goes back to the size and place it had before. The window system is
  // told, and the window takes the screen's geometry itself besides: an X server without a window
  // manager would do nothing, and would even report the state back as normal.
  void setFullScreen(bool on);
  bool fullScreen() const { return normalGeometry_.has_value(); }
  // What the window shows at 1x, whatever its zoom: its size, and a rendering of it (the score
  // sheet is printed as the 1x window paints it).
  QSize oneToOneSize() const { return zoom_.active() ? contentSize_ : size(); }
  void renderOneToOne(QPaintDevice* target);
  // Places the window as stored (centred or at left/top) and shows it.
  void showPlaced();
  // The program unloaded the screen: the next close is for real. From then on the window only
  // waits for its deletion and may outlive the host, so it asks the host nothing more.
  void allowClose() { closeAllowed_ = true; }

  // The child widget of a text field, button, frame or sound object.
  QWidget* widgetOf(const Control& c) const;
  // Where a picture, label or line was last painted (empty when hidden), in its container.
  QRect paintedRect(const Control& c) const;
  // Paints what changed while the host held the repaint: at the next turn of the event loop, or
  // `now`, before this returns (a request posted from the loop's own thread costs the loop a
  // wake-up of its own).
  void releaseHeldUpdate(bool now = false);
  // The keyboard's focus among the clickable controls; after it moved, focusMoved() shows the
  // mark there.
  FocusRing& focusRing() { return focusRing_; }
  void focusMoved() { placeFocusMark(); }
  // The game stands: the pause overlay covers the window until it goes on.
  void showPaused(bool paused);
  bool pausedShown() const { return paused_; }
  // A short note at the window's top, until hidden.
  void showNote(const QString& text);
  void hideNote();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void buildChildren(QWidget* container, const Control* frame);
  void syncWidget(Control& c, QWidget* w);
  // A rectangle of the window or one of its widgets to repaint with the frame's other changes.
  void repaintLater(QWidget* w, const QRect& r);
  // Paints the frame's changes and sends them to the window system in groups: far-apart changes
  // each on their own, so that nothing between them is sent again. The first group goes with
  // what Qt gathered itself (exposures, widgets repainting on their own): `request` asks for it.
  void paintChanges(QEvent* request);
  // The window's own look at 1x: background, pictures, labels and lines.
  void paintContent(QPainter& p, const QRect& dirty) const;
  // Full screen or maximised: the content is fitted into the window.
  bool filling() const { return fullScreen() || isMaximized(); }
  // Fits the content into the window as it is now; places the widgets to match.
  void refit();
  // Where a widget of the control goes in its container.
  QRect widgetRect(const Control& c) const;
  QWidget* containerOf(const Control& c) const;
  // The key as the player's path takes it.
  PathKey pathKey(const QKeyEvent& e) const;
  // The mark on the focused control's surface, and none on the one it left.
  void placeFocusMark();

  std::unordered_map<const Control*, QWidget*> widgets_;
  std::unordered_map<const Control*, QRect> painted_;
  bool closeAllowed_ = false;
  bool updateHeld_ = false;  // Qt asked to repaint while the host held it
  struct Change {
    QWidget* widget;  // the window or a widget of it, alive as long as the window
    QRect rect;       // in the widget's own pixels
  };
  std::vector<Change> changes_;  // not yet painted
  bool changesAsked_ = false;    // a repaint of them is asked for
  FocusRing focusRing_{form_};
  Surface* markedSurface_ = nullptr;  // the surface that paints the focus mark now
  QSize contentSize_;                 // the screen's client size at 1x
  Zoom zoom_;
  ZoomCanvas canvas_;
  std::optional<QRect> normalGeometry_;  // while full screen: the geometry to go back to
  bool paused_ = false;
  // How long the keyboard must stay elsewhere before the game takes it as left, and back before
  // it counts as back: a window manager may move it for a moment (while it restacks, or a
  // window shows or goes).
  static constexpr int kKeyboardGoneMs = 150;
  QTimer leftCheck_;
  QTimer backCheck_;
  QElapsedTimer activeSince_;  // since the window last got the keyboard
  class PauseOverlay* pauseOverlay_ = nullptr;  // made at the first pause
  class WindowNote* note_ = nullptr;
  MapRetry mapRetry_{*this};
};

}  // namespace zelmora
