// The game screen's buttons show picture and caption whole, and the captions of one row stand
// level: each caption's ink, found as what the caption adds to its button, against the same
// text drawn alone.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/fonts.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/geometry.h"

namespace zelmora {
namespace {

// The rows (first, last) of `image` where it differs from `other`; (-1, -1) for none.
std::pair<int, int> differingRows(const QImage& image, const QImage& other) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != other.pixel(x, y)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return {first, last};
}

// The rows of the caption's ink, the text drawn alone in the button's font from the top of its
// line.
std::pair<int, int> inkAlone(const Control& button) {
  QImage image(200, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setFont(qtFont(button.def().font));
    p.setPen(Qt::black);
    p.drawText(image.rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic,
               QString::fromUtf8(button.caption()));
  }
  QImage blank(image.size(), QImage::Format_RGB32);
  blank.fill(Qt::white);
  return differingRows(image, blank);
}

struct Caption {
  int top;     // first row of ink in the button
  int bottom;  // last row
};

// The caption's ink in the shown button: its look with the caption against its look without.
Caption captionInk(FormWindow& window, Control& button) {
  const QRect box = controlRect(button);
  const QImage with = window.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
  const std::string caption = button.caption();
  button.setCaption(" ");  // nothing to see, the same line
  QCoreApplication::processEvents();
  const QImage without = window.grab(box).toImage().convertToFormat(QImage::Format_RGB32);
  button.setCaption(caption);
  QCoreApplication::processEvents();
  const auto [first, last] = differingRows(with, without);
  return {first, last};
}

// The game screen shown offscreen, on a clock that stands.
class ButtonFace : public ::testing::Test {
 protected:
  std::int64_t clock = 0;
  QtHost host{kPlayerKeys, [this] { return clock; }};
  MixingRandom random{1};
  App app{host, random};
  Form& spiel = app.spiel();

  FormWindow* shown() {
    host.attach(app.program());
    app.program().show(spiel);
    return host.window(spiel);
  }
};

TEST_F(ButtonFace, CaptionsShowWholeAndStandLevelInTheirRow) {
  FormWindow* window = shown();
  ASSERT_NE(window, nullptr);
  // The results view's row, and the victory view's continue button.
  const char* const names[] = {"Command1", "Command2", "Command3", "Command4"};
  for (const char* name : names) spiel.control(name).show();
  QCoreApplication::processEvents();

  std::vector<int> lineTops;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Control& button = spiel.control(name);
    const auto [aloneTop, aloneBottom] = inkAlone(button);
    ASSERT_GE(aloneTop, 0);
    const Caption ink = captionInk(*window, button);
    ASSERT_GE(ink.top, 0) << "no caption seen";
    // Every row of the text's ink shows, inside the button's raised border.
    EXPECT_EQ(ink.bottom - ink.top, aloneBottom - aloneTop);
    EXPECT_GE(ink.top, 2);
    EXPECT_LE(ink.bottom, controlRect(button).height() - 3);
    // Where the caption's line begins in the button.
    lineTops.push_back(ink.top - aloneTop);
  }
  // Print, end and restart stand in one row: their captions' lines too.
  EXPECT_EQ(lineTops[0], lineTops[1]);
  EXPECT_EQ(lineTops[1], lineTops[2]);
}

// "&&" is one ampersand, drawn and measured: a button's caption of ampersands alone has ink
// (no descender, like "Ende"), and its line drops to the button's border below the picture as
// "Ende"'s does. Measured as an empty caption, its line would stand a descent higher.
TEST_F(ButtonFace, DoubledAmpersandIsMeasuredAsOneAmpersand) {
  FormWindow* window = shown();
  ASSERT_NE(window, nullptr);
  Control& button = spiel.control("Command4");  // its picture taller than the room above the line
  button.show();
  button.setCaption("Ende");
  QCoreApplication::processEvents();
  const Caption reference = captionInk(*window, button);
  ASSERT_GE(reference.top, 0) << "no caption seen";
  for (const char* caption : {"&&", " && ", "&&&&"}) {
    SCOPED_TRACE(caption);
    button.setCaption(caption);
    QCoreApplication::processEvents();
    const auto [aloneTop, aloneBottom] = inkAlone(button);
    ASSERT_GE(aloneTop, 0);
    const Caption ink = captionInk(*window, button);
    ASSERT_GE(ink.top, 0) << "no caption seen";
    EXPECT_EQ(ink.bottom - ink.top, aloneBottom - aloneTop);
    EXPECT_EQ(ink.bottom, reference.bottom);
  }
}

}  // namespace
}  // namespace zelmora
