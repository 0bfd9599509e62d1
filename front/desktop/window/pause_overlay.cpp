// The pause overlay and the mute note, painted over the screen's window.
#include "front/desktop/window/pause_overlay.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <algorithm>

#include "front/common/pause_rules.h"
#include "front/desktop/window/fonts.h"

namespace zelmora {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

const QFont& titleFont() { return qtFont(kPauseTitleFont); }
const QFont& rowFont(bool bold) { return qtFont(bold ? kPauseWhoFont : kPauseKeysFont); }

}  // namespace

// The explicit hide keeps the overlay from appearing along with its window; showOver brings it up.
// The window must not be null, and the filter on it lets the overlay follow its size.
PauseOverlay::PauseOverlay(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("pauseOverlay"));
  hide();
  setGeometry(window->rect());
  window->installEventFilter(this);
}

void PauseOverlay::showOver() {
  setGeometry(parentWidget()->rect());
  // Widgets added to the window after this one would otherwise lie above it.
  raise();
  show();
}

bool PauseOverlay::eventFilter(QObject* watched, QEvent* e) {
  if (watched == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // Never consumes the event, so the window still handles its own resize.
  return false;
}

// Measures the widest entry of both columns first, since the layout needs them before any row can
// be placed. Nothing is kept between paints, so a resized overlay is laid out afresh.
void PauseOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, kPauseShade));
  const std::span<const PauseHelpRow> rows = pauseHelp();
  const QFontMetrics title(titleFont()), who(rowFont(true)), keys(rowFont(false));
  int whoWidth = 0, keysWidth = 0;
  for (const PauseHelpRow& r : rows) {
    whoWidth = std::max(whoWidth, who.horizontalAdvance(text(r.who)));
    keysWidth = std::max(keysWidth, keys.horizontalAdvance(text(r.keys)));
  }
  const PauseLayout l = pauseLayout(width(), height(), title.height(), keys.height(), whoWidth, keysWidth);
  p.setPen(Qt::white);
  p.setFont(titleFont());
  p.drawText(QRect(0, l.titleTop, width(), l.titleHeight), Qt::AlignHCenter | Qt::AlignVCenter, text(kPauseTitle));
  int y = l.firstRowTop;
  for (const PauseHelpRow& r : rows) {
    p.setFont(rowFont(true));
    p.drawText(QRect(l.whoLeft, y, l.whoWidth, l.rowHeight), Qt::AlignLeft | Qt::AlignVCenter, text(r.who));
    p.setFont(rowFont(false));
    p.drawText(QRect(l.keysLeft, y, width() - l.keysLeft, l.rowHeight), Qt::AlignLeft | Qt::AlignVCenter, text(r.keys));
    y += l.rowHeight;
  }
}

WindowNote::WindowNote(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("windowNote"));
  hide();
  // Clicks on the note reach whatever lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Hides QWidget's own show(), hence the qualified call below. Size and place are worked out from
// the text and the parent's width at this moment.
void WindowNote::show(const QString& note) {
  text_ = note;
  const QFontMetrics m(qtFont(kNoteFont));
  const NoteBox box = noteBox(parentWidget()->width(), m.horizontalAdvance(text_), m.height());
  setGeometry(box.x, box.y, box.w, box.h);
  raise();
  QWidget::show();
  // A note already showing at the same size would not be repainted by show(), and its old text
  // would stay.
  update();
}

void WindowNote::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, kNoteShade));
  p.drawRoundedRect(rect(), 6, 6);
  // The pen was off to give the box no outline; text needs one to be visible.
  p.setPen(Qt::white);
  p.setFont(qtFont(kNoteFont));
  p.drawText(rect(), Qt::AlignCenter, text_);
}

}  // namespace zelmora
