// The pause overlay and the mute note, painted over the screen's window.
#include "shell/qt/window/pause_overlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "shell/front/pause_rules.h"
#include "shell/qt/window/fonts.h"

namespace zelmora {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

const QFont& titleFont() { return qtFont(Font{"Arial", 28, true}); }
const QFont& rowFont(bool bold) { return qtFont(Font{"Arial", 10, bold}); }

}  // namespace

// Hidden explicitly, so showing the window later does not bring the overlay up with it; only
// showOver() does.
PauseOverlay::PauseOverlay(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("pauseOverlay"));
  hide();
  setGeometry(window->rect());
  window->installEventFilter(this);
}

// Raised at each showing, since child widgets made after the overlay would otherwise lie above it.
void PauseOverlay::showOver() {
  setGeometry(parentWidget()->rect());
  raise();
  show();
}

// Keeps the overlay covering the window while its size changes. It returns false so the window
// still gets each event itself.
bool PauseOverlay::eventFilter(QObject* watched, QEvent* e) {
  if (watched == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return false;
}

void PauseOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The game stays to be seen beneath, darkened, so that the player sees where things stand.
  p.fillRect(rect(), QColor(0, 0, 0, 176));
  const std::span<const PauseHelpRow> rows = pauseHelp();
  const QFontMetrics title(titleFont()), who(rowFont(true)), keys(rowFont(false));
  const int lineHeight = keys.height() + 4;
  int whoWidth = 0, keysWidth = 0;
  // Each column is as wide as its widest entry, measured in the weight it is drawn in, so the
  // second column starts at one x for all rows.
  for (const PauseHelpRow& r : rows) {
    whoWidth = std::max(whoWidth, who.horizontalAdvance(text(r.who)));
    keysWidth = std::max(keysWidth, keys.horizontalAdvance(text(r.keys)));
  }
  const int gap = 12;
  const int blockHeight = title.height() + 16 + lineHeight * static_cast<int>(rows.size());
  // Centres title and rows as one block: 300 high with a block of 176 gives y = 62. A block taller
  // than the window starts at 0, so the title stays visible and the last rows run off the bottom.
  int y = std::max(0, (height() - blockHeight) / 2);
  p.setPen(Qt::white);
  p.setFont(titleFont());
  p.drawText(QRect(0, y, width(), title.height()), Qt::AlignHCenter | Qt::AlignVCenter, text(kPauseTitle));
  y += title.height() + 16;
  const int left = std::max(4, (width() - whoWidth - gap - keysWidth) / 2);
  for (const PauseHelpRow& r : rows) {
    p.setFont(rowFont(true));
    p.drawText(QRect(left, y, whoWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, text(r.who));
    p.setFont(rowFont(false));
    p.drawText(QRect(left + whoWidth + gap, y, width() - left - whoWidth - gap, lineHeight),
               Qt::AlignLeft | Qt::AlignVCenter, text(r.keys));
    y += lineHeight;
  }
}

WindowNote::WindowNote(QWidget* window) : QWidget(window), hide_(new QTimer(this)) {
  setObjectName(QStringLiteral("windowNote"));
  hide();
  // Clicks pass through the note to whatever lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide_->setSingleShot(true);
  QObject::connect(hide_, &QTimer::timeout, this, &QWidget::hide);
}

void WindowNote::show(const QString& note, int ms) {
  text_ = note;
  const QFontMetrics m(rowFont(true));
  const QSize size(m.horizontalAdvance(text_) + 24, m.height() + 12);
  const QWidget* window = parentWidget();
  // At the top, where it covers no number of the status bar.
  setGeometry((window->width() - size.width()) / 2, 12, size.width(), size.height());
  raise();
  // Qualified because show(note, ms) hides the inherited show().
  QWidget::show();
  // A note that is already up, with the new text just as wide, would otherwise not be repainted.
  update();
  // Starting a running timer restarts it, so a note that replaces another gets its full time.
  hide_->start(ms);
}

void WindowNote::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 200));
  p.drawRoundedRect(rect(), 6, 6);
  p.setPen(Qt::white);
  p.setFont(rowFont(true));
  p.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace zelmora
