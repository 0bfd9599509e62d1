// The Qt host: the forms runtime's windows, timer, message boxes, sounds and printing on the
// desktop, each handed on to the front-end part that does it.
#include "front/desktop/qt_host.h"

#include <QApplication>
#include <QResource>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <limits>

#include "assets/catalogue.h"
#include "assets/file_formats.h"
#include "assets/qt_assets.h"
#include "front/desktop/input/key_repeat.h"
#include "front/desktop/platform/heap.h"
#include "front/desktop/print/printing.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/full_screen.h"
#include "front/desktop/window/key_navigation.h"
#include "front/desktop/window/message_box.h"
#include "front/desktop/window/paint_check.h"
#include "front/desktop/window/pictures.h"
#include "runtime/form.h"

namespace zelmora {

namespace {

// The clock the game runs on: the given one in milliseconds, else CLOCK_MONOTONIC counted from
// now in nanoseconds.
std::function<std::int64_t()> hostClockNs(std::function<std::int64_t()> monotonicMs) {
  if (monotonicMs) return [ms = std::move(monotonicMs)] { return ms() * 1'000'000; };
  const std::int64_t origin = WakeTimer::nowNs();
  return [origin] { return WakeTimer::nowNs() - origin; };
}

// The sound's samples, read anew for each play and let go once played: the title's jingle alone
// is most of a megabyte. Null when the sound is not packed with the program or cannot be read.
std::shared_ptr<const Wave> packedWave(SoundId sound) {
  // The packed bytes themselves where they are stored uncompressed: no copy of the whole file
  // before the samples are taken out.
  const QResource resource(soundResource(sound));
  const QByteArray bytes = resource.isValid() ? resource.uncompressedData() : QByteArray();
  auto read = files::decodeWave(
      {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
  if (!read) return nullptr;
  return std::make_shared<const Wave>(
      Wave{read->rate, read->channels, std::move(read->samples), findSound(sound).streamTitle});
}

}  // namespace

QtHost::QtHost(const PlayerKeys& padKeys, std::function<std::int64_t()> monotonicMs,
               std::function<std::int64_t()> keyClockMs)
    : timer_([this] { onTimer(); }),
      path_(
          *this, padKeys, hostClockNs(std::move(monotonicMs)), desktopKeyRepeat(),
          keyClockMs ? hostClockNs(std::move(keyClockMs)) : [] { return WakeTimer::nowNs(); }) {
  askForDetectableKeyRepeat();
  soundPlayer_.hold();
  soundHold_.setSingleShot(true);
  QObject::connect(&soundHold_, &QTimer::timeout, [this] { soundPlayer_.release(); });
  soundHold_.start(250);
  gamepads_ = std::make_unique<Gamepads>(Gamepads::Output{
      [this](int pad) { path_.padConnected(pad); },
      [this](int pad, const PadState& state) { path_.padChanged(pad, state); },
      [this](int pad) { path_.padDisconnected(pad); },
  });
}

QtHost::~QtHost() {
  delete box_.data();
  for (auto& [form, window] : windows_) delete window;
}

// --- Ports ------------------------------------------------------------------------------------

void QtHost::messageBox(std::string_view text) {
  QWidget* parent = messageOwner();
  // The box is kept for the next message over the same window: making one (its button, the
  // style's icons, a native window) costs more than a second of play. A box opened from within
  // an open one is made for the occasion.
  std::unique_ptr<MessageBox> nested;
  MessageBox* box = nullptr;
  if (box_ && box_->isVisible()) {
    nested = std::make_unique<MessageBox>(parent);
    box = nested.get();
  } else {
    if (box_ && box_->parentWidget() != parent) delete box_.data();
    if (!box_) box_ = new MessageBox(parent);
    box = box_.data();
  }
  box->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // The game clock stands still while the box is open, and the keyboard going to it and coming
  // back from it is no player leaving.
  path_.boxOpened();
  box->exec();
  path_.boxAnswered();
}

QWidget* QtHost::messageOwner() const {
  QWidget* active = QApplication::activeWindow();
  // A box (open, or hidden but still counted as active) belongs to its window.
  if (auto* box = dynamic_cast<MessageBox*>(active)) active = box->parentWidget();
  for (const auto& [form, w] : windows_) {
    if (w == active && w->isVisible()) return w;
  }
  // None of the screens has the keyboard: the window of the last box, if still shown, else a
  // shown screen. Never the desktop: a box of its own would wander off the game.
  if (box_ && box_->parentWidget() && box_->parentWidget()->isVisible()) return box_->parentWidget();
  for (const auto& [form, w] : windows_) {
    if (w->isVisible()) return w;
  }
  return active;
}

void QtHost::playSound(SoundId sound) {
  if (path_.muted()) return;
  // Restarts a sound that is still playing. Without a sound server this does nothing.
  soundPlayer_.play(static_cast<int>(sound), packedWave(sound));
}

void QtHost::windowPainted() {
  // Once the frame is flushed, at the next turn of the event loop.
  if (soundHold_.isActive() && soundHold_.remainingTime() != 0) soundHold_.start(0);
  if (paintMismatch_ && !comparing_ && !paintCheck_.isActive()) paintCheck_.start(0);
}

void QtHost::checkPaints(PaintMismatch report) {
  paintMismatch_ = std::move(report);
  if (paintCheck_.isSingleShot()) return;  // connected already
  paintCheck_.setSingleShot(true);
  QObject::connect(&paintCheck_, &QTimer::timeout, [this] { comparePaints(); });
}

void QtHost::comparePaints() {
  // Painting whole paints the window again: that paint is not compared in turn.
  comparing_ = true;
  // A widget just shown (the pause overlay) asks for its paint by a posted UpdateLater, which
  // only then marks the window's region dirty: a comparison queued before would see the window
  // without it. Delivered first, its region is painted below with the rest.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
  for (const auto& [form, w] : windows_) {
    // A window shown but not yet on the screen has sent nothing to compare.
    if (!w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) continue;
    // What is asked for but not yet painted is painted first, by region as always.
    QCoreApplication::sendPostedEvents(w, QEvent::UpdateRequest);
    ++paintChecks_;
    const QRect differing = differingRect(shownPixels(*w), wholeRendering(*w));
    if (!differing.isEmpty()) paintMismatch_(*form, paintChecks_, differing);
  }
  comparing_ = false;
}

void QtHost::printForm(Form& form) {
  FormWindow* w = window(form);
  if (!w) return;  // a screen without a window shows nothing to print
  const QString message = printOrSave(*w);
  if (!message.isEmpty()) messageBox(message.toStdString());
}

void QtHost::formLoading(Form& form) {
  if (!windows_.count(&form)) windows_[&form] = new FormWindow(*this, form);
}

void QtHost::formShown(Form& form) {
  formLoading(form);
  FormWindow* w = windows_[&form];
  w->syncAll();
  w->windowChanged();
  w->showPlaced();
}

void QtHost::formRaised(Form& form) {
  // The player asked for a screen that is open already: bring it to the front.
  if (FormWindow* w = window(form)) {
    w->raise();
    w->activateWindow();
  }
}

void QtHost::formUnloaded(Form& form) {
  auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  FormWindow* w = it->second;
  windows_.erase(it);
  w->allowClose();
  w->hide();
  // Its own event handler may be what unloaded the screen.
  w->deleteLater();
  // The screens left shown decode theirs again as they next paint them.
  forgetPictures();
  // Once the window is deleted (queued after its deletion, and asking nothing of the host, which
  // may be gone by then), the pages its screen freed go back to the system.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { trimHeap(); }, Qt::QueuedConnection);
}

void QtHost::programEnded() {
  timer_.stop();
  for (auto& [form, w] : windows_) {
    w->allowClose();
    w->hide();
    w->deleteLater();
  }
  windows_.clear();
  // Outside a running event loop (the end came during the start) there is nothing to leave, and
  // exit() would make every later loop return at once.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void QtHost::controlChanged(Control& c) {
  if (FormWindow* w = window(c.form())) w->controlChanged(c);
}

void QtHost::windowChanged(Form& form) {
  if (FormWindow* w = window(form)) w->windowChanged();
}

FormWindow* QtHost::window(const Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second;
}

// --- The player's path's port --------------------------------------------------------------------

Form* QtHost::keyboardForm() {
  for (auto& [form, w] : windows_) {
    if (w->isActiveWindow()) return const_cast<Form*>(form);
  }
  return nullptr;
}

std::vector<Form*> QtHost::shownForms() {
  std::vector<Form*> shown;
  for (auto& [form, w] : windows_) {
    if (w->isVisible()) shown.push_back(const_cast<Form*>(form));
  }
  return shown;
}

FocusRing* QtHost::focusRing(Form& form) {
  FormWindow* w = window(form);
  return w ? &w->focusRing() : nullptr;
}

void QtHost::focusMoved(Form& form) {
  if (FormWindow* w = window(form)) w->focusMoved();
}

bool QtHost::toggleFullScreen(Form& form) { return zelmora::toggleFullScreen(window(form)); }

void QtHost::showPaused(bool paused) {
  for (auto& [f, w] : windows_) w->showPaused(paused);
}

void QtHost::stopSounds() { soundPlayer_.stopAll(); }

void QtHost::showNote(Form& form, std::string_view text) {
  if (FormWindow* w = window(form)) w->showNote(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtHost::clearNote() {
  for (auto& [f, w] : windows_) w->hideNote();
}

void QtHost::answerBox(FrontAction action) { padActionOnMessageBox(action); }

void QtHost::wakeIn(std::optional<std::int64_t> ns) {
  if (!ns) {
    timer_.stop();
    return;
  }
  // The path read its clock first, so the wake-up is never early.
  timer_.arm(WakeTimer::nowNs() + *ns);
}

void QtHost::releasePaint(bool now) {
  for (auto& [form, w] : windows_) w->releaseHeldUpdate(now);
}

void QtHost::onTimer() {
  if (tickObserver_ && program_ && !program_->busy() && !path_.paused()) {
    tickObserver_(static_cast<double>(WakeTimer::nowNs() - timer_.deadlineNs()) / 1e6);
  }
  path_.wake();
}

std::optional<int> QtHost::armedWaitMs() const {
  const std::optional<std::int64_t> ns = timer_.remainingNs();
  if (!ns) return std::nullopt;
  return static_cast<int>(std::min<std::int64_t>((*ns + 999'999) / 1'000'000, std::numeric_limits<int>::max()));
}

}  // namespace zelmora
