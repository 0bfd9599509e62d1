#pragma once
// The game's message boxes: one OK, no icon, the caption "Zelmora". Each belongs to the window
// that shows it: centred on it (on the part the screen declares for its messages), wide enough
// for its caption, no minimise button and no entry in the task bar of its own, and it keeps the
// keyboard until answered. Enter, Space and Esc answer it; so does a pad's fire button.
#include <QMessageBox>
#include <QRect>
#include <memory>

namespace zelmora {

class MessageBox final : public QMessageBox {
 public:
  // `owner`: the window the box belongs to; may be null (then centred on the screen).
  explicit MessageBox(QWidget* owner);
  ~MessageBox() override;
  MessageBox(const MessageBox&) = delete;
  MessageBox& operator=(const MessageBox&) = delete;

  // Where the box's client area goes: centred on `area`, all in global pixels.
  static QPoint centredOn(const QRect& area, QSize size);
  // The narrowest box whose title bar shows its caption whole: the caption in the title bar's
  // font and the room a window manager takes for its buttons and borders there.
  static int widthForCaption(const QFont& titleFont);
  // What the box is centred on: the owner's message area in global pixels, or the screen's.
  QRect ownerArea() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  class KeyboardKeeper;
  std::unique_ptr<KeyboardKeeper> keeper_;
};

// Answers the open box that has the keyboard, as its OK would; false when none is open.
bool answerOpenMessageBox();

}  // namespace zelmora
