// The game's message boxes and what keeps them with their window.
#include "front/desktop/window/message_box.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QTimer>
#include <algorithm>

#include "front/desktop/window/form_window.h"
#include "front/desktop/window/geometry.h"
#include "front/desktop/window/zoom.h"

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace zelmora {

namespace {

const QString kCaption = QStringLiteral("Zelmora");

// What a window manager's title bar takes beside the caption: a menu button, a close button and
// the borders and padding around them.
constexpr int kTitleBarButtonsAllowance = 120;

Display* x11Display() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// The box is part of its window, as the window's own dialogs are: nothing of its own in the task
// bar or the pager. Said before each showing, since a window manager drops the state when the
// window is withdrawn.
void keepOutOfTaskbar(QWidget& box) {
  Display* display = x11Display();
  if (!display) return;
  const auto id = static_cast<Window>(box.winId());
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  const Atom skip[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                       XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};
  XChangeProperty(display, id, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(skip), 2);
  XFlush(display);
}

// Takes the keyboard for the box, once it is on the screen.
void takeKeyboard(QWidget& box) {
  Display* display = x11Display();
  if (!display || !box.isVisible()) return;
  const auto id = static_cast<Window>(box.winId());
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, id, &attributes) || attributes.map_state != IsViewable) return;
  XRaiseWindow(display, id);
  XSetInputFocus(display, id, RevertToParent, CurrentTime);
  XFlush(display);
}

}  // namespace

// Whenever the box appears, or another of the program's windows gets the keyboard while the box
// is open, the box takes it (back).
class MessageBox::KeyboardKeeper final : public QAbstractNativeEventFilter {
 public:
  explicit KeyboardKeeper(MessageBox& box) : box_(box) {}
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !box_.isVisible()) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    const auto box = static_cast<xcb_window_t>(box_.winId());
    switch (e->response_type & 0x7f) {
      case XCB_FOCUS_IN:
        if (reinterpret_cast<const xcb_focus_in_event_t*>(e)->event != box) later();
        break;
      case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t*>(e)->window == box) later();
        break;
      default: break;
    }
    return false;
  }

 private:
  void later() {
    QTimer::singleShot(0, &box_, [box = &box_] { takeKeyboard(*box); });
  }
  MessageBox& box_;
};

MessageBox::~MessageBox() {
  if (keeper_) qApp->removeNativeEventFilter(keeper_.get());
}

MessageBox::MessageBox(QWidget* owner) : QMessageBox(NoIcon, kCaption, QString(), NoButton, owner) {
  // A dialog of its window: a title bar with a close box, nothing to minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowModality(Qt::ApplicationModal);
  // A plain OK, as on the message boxes the game was made with. A button of our own, not the
  // standard one: that would load the style's icons for a picture the box never shows.
  QPushButton* ok = addButton(QStringLiteral("OK"), AcceptRole);
  setDefaultButton(ok);
  setEscapeButton(ok);
  // The box keeps the keyboard until answered. The toolkit hands it on when another window of
  // the program gets it, but with the time of the last event it saw, which the X server ignores
  // when the keyboard moved later than that (on a click, say).
  if (x11Display()) {
    keeper_ = std::make_unique<KeyboardKeeper>(*this);
    qApp->installNativeEventFilter(keeper_.get());
  }
  // The box sizes itself to its layout's minimum whenever it is shown: a strut across the whole
  // layout keeps it from growing narrower than its caption needs.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    QFont title = font();
    title.setBold(true);
    grid->addItem(new QSpacerItem(widthForCaption(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
  }
}

QPoint MessageBox::centredOn(const QRect& area, QSize size) {
  return area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

int MessageBox::widthForCaption(const QFont& titleFont) {
  return QFontMetrics(titleFont).horizontalAdvance(kCaption) + kTitleBarButtonsAllowance;
}

QRect MessageBox::ownerArea() const {
  if (const auto* window = dynamic_cast<const FormWindow*>(parentWidget())) {
    const WindowDef& def = window->form().def().window;
    const AreaDef& area = def.messageArea;
    // The area as the window shows it, enlarged where it is (full screen, maximised); the whole
    // window's middle is its content's middle in any case.
    const QRect shown =
        area.width > 0 && area.height > 0
            ? windowZoom(*window).toWidget(QRect(0, 0, twipsToPixels(area.width), twipsToPixels(area.height)))
            : window->rect();
    return shown.translated(window->mapToGlobal(QPoint(0, 0)));
  }
  if (QWidget* other = parentWidget()) return QRect(other->mapToGlobal(QPoint(0, 0)), other->size());
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

void MessageBox::showEvent(QShowEvent* e) {
  // The box has its size now; its window is not yet on the screen.
  QMessageBox::showEvent(e);
  // The whole box, its frame included where the window system has told it already.
  move(centredOn(ownerArea(), frameGeometry().size()));
  keepOutOfTaskbar(*this);
}

void MessageBox::hideEvent(QHideEvent* e) {
  QMessageBox::hideEvent(e);
  // The keyboard goes back to the window the box belongs to, so that play goes on at once; the
  // X server would give it to nobody.
  if (QWidget* owner = parentWidget(); owner && x11Display()) {
    QTimer::singleShot(0, owner, [owner] {
      if (!QApplication::activeModalWidget()) takeKeyboard(*owner);
    });
  }
}

void MessageBox::keyPressEvent(QKeyEvent* e) {
  // Enter, Space and Esc answer the box wherever the focus stands in it.
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
      if (QAbstractButton* ok = escapeButton()) ok->click();
      return;
    default: QMessageBox::keyPressEvent(e);
  }
}

bool answerOpenMessageBox() {
  auto* box = dynamic_cast<MessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return false;
  if (QAbstractButton* ok = box->escapeButton()) ok->click();
  return true;
}

}  // namespace zelmora
