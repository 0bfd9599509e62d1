#include "shell/qt/qt_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <limits>

#include "assets/qt_assets.h"
#include "shell/form.h"
#include "shell/qt/form_window.h"
#include "shell/qt/printing.h"

namespace zelmora {

QtHost::QtHost(std::function<std::int64_t()> monotonicMs) : monotonicMs_(std::move(monotonicMs)) {
  if (!monotonicMs_) {
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    monotonicMs_ = [elapsed] { return elapsed->elapsed(); };
  }
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { onTimer(); });
}

QtHost::~QtHost() {
  for (auto& [form, window] : windows_) delete window;
}

std::int64_t QtHost::gameNow() const {
  const std::int64_t mono = pauseStart_ ? *pauseStart_ : monotonicMs_();
  return mono - pausedMs_;
}

// --- Ports ------------------------------------------------------------------------------------

void QtHost::messageBox(std::string_view text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Zelmora"),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  // A plain OK, as on the message boxes the game was made with.
  if (QAbstractButton* ok = box.button(QMessageBox::Ok)) ok->setIcon(QIcon());
  // The game clock stands still while the box is open.
  const bool outermost = !pauseStart_;
  if (outermost) pauseStart_ = monotonicMs_();
  box.exec();
  if (outermost) {
    pausedMs_ += monotonicMs_() - *pauseStart_;
    pauseStart_.reset();
  }
}

void QtHost::playSound(SoundId sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) {
    // Looked up once; a sound that is not packed with the program stays silent.
    std::unique_ptr<QSoundEffect> effect;
    const QUrl url(soundResource(sound));
    if (QFile::exists(QLatin1Char(':') + url.path())) {
      effect = std::make_unique<QSoundEffect>();
      effect->setSource(url);
    }
    it = sounds_.emplace(sound, std::move(effect)).first;
  }
  if (QSoundEffect* effect = it->second.get()) {
    // Restarts a sound that is still playing. Without an audio device this does nothing.
    effect->stop();
    effect->play();
  }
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

// --- Input and the clock ------------------------------------------------------------------------

bool QtHost::acceptsInput() const { return program_ && !program_->busy() && !program_->ended(); }

void QtHost::catchUp() {
  program_->advanceTo(std::max(gameNow(), program_->now()), CatchUp::OneLateTick);
}

bool QtHost::click(Control& control) {
  if (!acceptsInput()) return false;
  catchUp();
  const bool delivered = !program_->ended() && program_->click(control);
  armTimer();
  return delivered;
}

bool QtHost::keyDown(Form& form, int keyCode) {
  if (!acceptsInput()) return false;
  catchUp();
  if (program_->ended()) return false;
  program_->keyDown(form, keyCode);
  armTimer();
  return true;
}

bool QtHost::close(Form& form) {
  if (!acceptsInput()) return false;
  catchUp();
  if (program_->ended()) return false;
  program_->close(form);
  armTimer();
  return true;
}

void QtHost::onTimer() {
  // Fired inside a message box's loop: the handler that opened it re-arms when it returns.
  if (!acceptsInput()) return;
  catchUp();
  armTimer();
}

void QtHost::armTimer() {
  if (!program_ || program_->ended()) {
    timer_.stop();
    return;
  }
  const std::optional<std::int64_t> due = program_->nextDue();
  if (!due) {
    timer_.stop();
    return;
  }
  const std::int64_t wait = std::clamp<std::int64_t>(*due - gameNow(), 0, std::numeric_limits<int>::max());
  timer_.start(static_cast<int>(wait));
}

std::optional<int> QtHost::armedWaitMs() const {
  if (!timer_.isActive()) return std::nullopt;
  return timer_.remainingTime();
}

}  // namespace zelmora
