// The window of a shown screen: builds the child widgets of its controls, keeps them up to date
// with the program, and turns keys and closes into the program's events.
#include "front/desktop/window/form_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include "assets/qt_assets.h"
#include "front/common/flush_groups.h"
#include "front/common/zoom_fit.h"
#include "front/desktop/input/key_map.h"
#include "front/desktop/window/button_widget.h"
#include "front/desktop/window/control_hover.h"
#include "front/desktop/window/focus_mark.h"
#include "front/desktop/window/frame_widget.h"
#include "front/desktop/window/geometry.h"
#include "front/desktop/window/painting.h"
#include "front/desktop/window/pause_overlay.h"
#include "front/desktop/window/sound_widget.h"
#include "front/desktop/window/text_field_widget.h"
#include "front/desktop/window/window_host.h"

namespace zelmora {

FormWindow::FormWindow(WindowHost& host, Form& form) : Surface(host, form, nullptr, nullptr) {
  const WindowDef& w = form.def().window;
  setWindowFlags(windowFlagsFor(w, QGuiApplication::platformName() == QLatin1String("wayland")));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // The catalogue's program icon, not QWidget::windowIcon() (this window's own, still empty).
  if (w.icon == PictureId::ProgramIcon) setWindowIcon(zelmora::windowIcon());
  buildChildren(this, nullptr);
  windowChanged();
  syncAll();
  leftCheck_.setSingleShot(true);
  leftCheck_.setInterval(kKeyboardGoneMs);
  QObject::connect(&leftCheck_, &QTimer::timeout, this, [this] {
    if (!closeAllowed_ && !isActiveWindow()) host_.keyboardLost();
  });
  backCheck_.setSingleShot(true);
  backCheck_.setInterval(kKeyboardGoneMs);
  QObject::connect(&backCheck_, &QTimer::timeout, this, [this] {
    if (!closeAllowed_ && isActiveWindow()) host_.keyboardBack();
  });
}

void FormWindow::buildChildren(QWidget* container, const Control* frame) {
  // Bottom first: each new child widget lies above the ones made before it.
  for (Control* c : form_.windowedOrder(frame)) {
    QWidget* w = nullptr;
    switch (c->kind()) {
      case ControlKind::Frame: {
        auto* f = new FrameWidget(host_, form_, *c, container);
        applyHover(f, *c);
        w = f;
        widgets_[c] = w;
        buildChildren(f, c);
        continue;
      }
      case ControlKind::Button: w = new ButtonWidget(host_, *c, container); break;
      case ControlKind::TextField: w = new TextFieldWidget(host_, *c, container); break;
      case ControlKind::Sound: w = new SoundWidget(*c, container); break;
      default: continue;
    }
    widgets_[c] = w;
  }
}

QWidget* FormWindow::widgetOf(const Control& c) const {
  auto it = widgets_.find(&c);
  return it == widgets_.end() ? nullptr : it->second;
}

QRect FormWindow::paintedRect(const Control& c) const {
  auto it = painted_.find(&c);
  return it == painted_.end() ? QRect() : it->second;
}

QWidget* FormWindow::containerOf(const Control& c) const {
  if (const Control* frame = c.frame()) {
    if (QWidget* w = widgetOf(*frame)) return w;
  }
  return const_cast<FormWindow*>(this);
}

void FormWindow::controlChanged(Control& c) {
  // The focus follows the screen: gone with its control, moved with it. Nothing to do for
  // players who never moved it.
  if (focusRing_.focused() != nullptr || markedSurface_ != nullptr) {
    focusRing_.refresh();
    placeFocusMark();
  }
  switch (c.kind()) {
    case ControlKind::Picture:
    case ControlKind::Label:
    case ControlKind::Line: {
      // Repaint where it was and where it is now, nothing else: two rectangles, not the one
      // around both, for a sprite that jumps far.
      const QRect now = c.visible() ? paintedArea(c) : QRect();
      QRect& before = painted_[&c];
      // A picture or line looks only by its place: enabling one changes nothing to see.
      if (c.kind() != ControlKind::Label && now == before) break;
      QWidget* container = containerOf(c);
      const Zoom zoom = zoomOf(*container);
      if (!before.isEmpty()) repaintLater(container, zoom.toWidget(before));
      if (!now.isEmpty() && now != before) repaintLater(container, zoom.toWidget(now));
      before = now;
      break;
    }
    case ControlKind::Timer: break;
    default:
      if (QWidget* w = widgetOf(c)) syncWidget(c, w);
      break;
  }
}

void FormWindow::syncWidget(Control& c, QWidget* w) {
  w->setGeometry(widgetRect(c));
  if (c.kind() == ControlKind::Button) {
    static_cast<ButtonWidget*>(w)->sync();
  } else {
    repaintLater(w, w->rect());
  }
  w->setVisible(c.visible());
}

void FormWindow::repaintLater(QWidget* w, const QRect& r) {
  // As QWidget::update(): nothing to paint in a window not shown.
  if (r.isEmpty() || !isVisible()) return;
  changes_.push_back({w, r});
  if (changesAsked_) return;
  changesAsked_ = true;
  QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void FormWindow::paintChanges(QEvent* request) {
  std::vector<Change> changes;
  changes.swap(changes_);
  std::vector<FlushRect> rects;
  rects.reserve(changes.size());
  for (const Change& c : changes) {
    const QRect r = QRect(c.widget->mapTo(this, c.rect.topLeft()), c.rect.size()).intersected(rect());
    rects.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  const std::vector<FlushGroup> groups = flushGroups(rects);
  // Each sync of Qt's paints what is marked and sends it as one copy of the box around it.
  bool first = true;
  for (const FlushGroup& g : groups) {
    for (int i : g.members)
      changes[static_cast<std::size_t>(i)].widget->update(changes[static_cast<std::size_t>(i)].rect);
    if (first) {
      Surface::event(request);
      first = false;
    } else {
      QEvent now(QEvent::UpdateRequest);
      Surface::event(&now);
    }
  }
  if (first) Surface::event(request);
  // Every update() above asked for a paint of its own, and all is painted now.
  if (!groups.empty()) QCoreApplication::removePostedEvents(this, QEvent::UpdateRequest);
  changesAsked_ = false;
  // Changed while painting (nothing does today): asked for again.
  if (!changes_.empty()) {
    changesAsked_ = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
  }
}

void FormWindow::syncAll() {
  for (const auto& c : form_.controls()) controlChanged(*c);
}

void FormWindow::windowChanged() {
  const WindowDef& w = form_.def().window;
  const std::string& caption = form_.caption();
  setWindowTitle(QString::fromUtf8(caption.empty() ? w.caption : caption.c_str()));
  const int width = form_.width() > 0 ? form_.width() : w.clientWidth;
  const int height = form_.height() > 0 ? form_.height() : w.clientHeight;
  const QSize size(twipsToPixels(width), twipsToPixels(height));
  contentSize_ = size;
  if (filling()) {
    refit();  // the window keeps the size it was given
  } else if (w.border == BorderStyle::Sizable) {
    resize(size);
  } else {
    setFixedSize(size);
  }
  update();
}

QRect FormWindow::widgetRect(const Control& c) const {
  return c.frame() ? Zoom{zoom_.factor, QPoint()}.toWidget(controlRect(c)) : zoom_.toWidget(controlRect(c));
}

void FormWindow::refit() {
  Zoom z;
  if (filling()) {
    const ZoomFit fit = fitZoom(width(), height(), contentSize_.width(), contentSize_.height());
    z = Zoom{fit.factor, QPoint(fit.left, fit.top)};
  }
  if (z == zoom_) return;
  zoom_ = z;
  storeZoom(*this, z);
  placeWidgets(*this, z, z.active());
  update();
}

void FormWindow::setFullScreen(bool on) {
  if (on == fullScreen()) return;
  // Wayland places the windows itself and ignores a client's geometry.
  const bool placesItself = QGuiApplication::platformName() == QLatin1String("wayland");
  if (on) {
    normalGeometry_ = geometry();
    // A window of fixed size could not grow.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowFullScreen);
    if (const QScreen* s = screen(); s && !placesItself) setGeometry(s->geometry());
  } else {
    const QRect normal = *normalGeometry_;
    normalGeometry_.reset();
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    windowChanged();  // the stored size, and its limits, again
    if (!placesItself && !isMaximized()) setGeometry(normal);
  }
  refit();
}

void FormWindow::renderOneToOne(QPaintDevice* target) {
  const QRegion area(QRect(QPoint(), oneToOneSize()));
  const RenderFlags flags = DrawWindowBackground | DrawChildren;
  if (!zoom_.active()) {
    render(target, QPoint(), area, flags);
    return;
  }
  // For this rendering only: the widgets go back to their 1x places and paint themselves. The
  // moves ask for a repaint, which comes after, enlarged again.
  const Zoom enlarged = zoom_;
  zoom_ = Zoom{};
  storeZoom(*this, zoom_);
  placeWidgets(*this, zoom_, false);
  render(target, QPoint(), area, flags);
  zoom_ = enlarged;
  storeZoom(*this, zoom_);
  placeWidgets(*this, zoom_, true);
  update();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
  refit();
  Surface::resizeEvent(e);
}

void FormWindow::showPlaced() {
  if (!isVisible()) {
    const WindowDef& w = form_.def().window;
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QPoint wanted = w.centred ? area.center() - QPoint(width() / 2, height() / 2)
                                    : QPoint(twipsToPixels(w.left), twipsToPixels(w.top));
    move(keptOnScreen(wanted, size(), area));
  }
  show();
  mapRetry_.watch();
  // Offscreen rendering (tests, the paint bench) has no stacking to speak of.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
    raise();
    activateWindow();
  }
}

void FormWindow::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (zoom_.active()) {
    // The widgets paint nothing themselves now: the window paints them into its 1x picture.
    canvas_.paint(p, e->rect(), zoom_, contentSize_, devicePixelRatioF(), [this](QPainter& c, const QRect& area) {
      paintContent(c, area);
      paintWidgetContents(c, *this, area);
    });
  } else {
    paintContent(p, e->rect());
  }
  if (!closeAllowed_) host_.windowPainted();
}

void FormWindow::paintContent(QPainter& p, const QRect& dirty) const {
  p.fillRect(dirty, rgbColour(form_.def().window.background));
  paintLightweight(p, dirty);
  paintFocusMark(p, dirty);
}

void FormWindow::closeEvent(QCloseEvent* e) {
  if (closeAllowed_) {
    e->accept();
    return;
  }
  // The program decides; if it unloads the screen the window goes then.
  e->ignore();
  host_.close(form_);
}

bool FormWindow::event(QEvent* e) {
  // Qt gathers the changes and asks once; the request is made again when the host lets go.
  if (e->type() == QEvent::UpdateRequest) {
    if (!closeAllowed_ && host_.paintHeld()) {
      updateHeld_ = true;
      return true;
    }
    paintChanges(e);
    return true;
  }
  // Tab would move the focus between child widgets; the screen wants it as a key.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return Surface::event(e);
}

void FormWindow::releaseHeldUpdate(bool now) {
  if (!updateHeld_) return;
  updateHeld_ = false;
  if (now) {
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &request);
    return;
  }
  QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

PathKey FormWindow::pathKey(const QKeyEvent& e) const {
  const int code = windowsKeyCode(e.key(), e.modifiers(), e.nativeScanCode());
  // The key as the keyboard knows it: the scan code stays the same whatever Shift or the layout
  // make of its symbol, so a release always finds its press.
  const unsigned scanCode = e.nativeScanCode();
  return {scanCode != 0 ? scanCode : 0x10000u + static_cast<unsigned>(code),
          code,
          static_cast<std::uint32_t>(e.timestamp()),
          e.isAutoRepeat(),
          e.modifiers().testFlag(Qt::ShiftModifier),
          e.modifiers().testFlag(Qt::AltModifier)};
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
  const PathKey key = pathKey(*e);
  if (key.keyCode == 0) {
    e->ignore();
    return;
  }
  e->accept();
  if (!closeAllowed_) host_.keyPressed(form_, key);
}

void FormWindow::keyReleaseEvent(QKeyEvent* e) {
  e->accept();
  if (!closeAllowed_) host_.keyReleased(pathKey(*e));
}

// The screens draw no focus: the base class would repaint the whole window on every change of
// focus, the first frame's included (the window takes the focus just after it first paints).
void FormWindow::focusInEvent(QFocusEvent*) {}

void FormWindow::focusOutEvent(QFocusEvent*) {
  if (!closeAllowed_) host_.keyboardLeaving();
}

void FormWindow::changeEvent(QEvent* e) {
  // Back from full screen or maximised: the stored size (and for most screens its limits) again.
  if (e->type() == QEvent::WindowStateChange) {
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(e)->oldState();
    if (!filling() && (before & (Qt::WindowMaximized | Qt::WindowFullScreen))) windowChanged();
    refit();
  }
  if (!closeAllowed_) {
    // The player went elsewhere: a screen in play pauses. Minimised at once; the keyboard gone
    // or back only if it stays so a moment (a busy desktop may hand it to the window and take it
    // away again), and the path knows the game's own boxes from the player leaving, however
    // late the keyboard comes back from them.
    if (e->type() == QEvent::WindowStateChange && isMinimized()) host_.windowLeft(form_);
    if (e->type() == QEvent::ActivationChange) {
      if (isActiveWindow()) {
        leftCheck_.stop();
        backCheck_.start();
        activeSince_.start();
      } else {
        // Back long enough, though the check's timer has not run yet (a busy machine): back.
        if (backCheck_.isActive() && activeSince_.isValid() && activeSince_.elapsed() >= kKeyboardGoneMs) {
          host_.keyboardBack();
        }
        backCheck_.stop();
        host_.keyboardLeaving();
        leftCheck_.start();
      }
    }
  }
  Surface::changeEvent(e);
}

void FormWindow::placeFocusMark() {
  const Control* c = focusRing_.focused();
  Surface* surface = c ? static_cast<Surface*>(containerOf(*c)) : nullptr;
  if (markedSurface_ != nullptr && markedSurface_ != surface) markedSurface_->setFocusMark(QRect());
  markedSurface_ = surface;
  if (surface != nullptr) surface->setFocusMark(focusMarkRect(*c));
}

void FormWindow::hideEvent(QHideEvent* e) {
  // Hidden by the window system (minimised, another workspace), not by the program.
  if (e->spontaneous() && !closeAllowed_) host_.windowLeft(form_);
  Surface::hideEvent(e);
}

void FormWindow::showPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    if (!pauseOverlay_) pauseOverlay_ = new PauseOverlay(this);
    pauseOverlay_->showOver();
  } else if (pauseOverlay_) {
    pauseOverlay_->hide();
  }
}

void FormWindow::showNote(const QString& text) {
  if (!note_) note_ = new WindowNote(this);
  note_->show(text);
}

void FormWindow::hideNote() {
  if (note_) note_->hide();
}

}  // namespace zelmora
