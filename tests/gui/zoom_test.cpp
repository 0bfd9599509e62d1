// A window at full screen: every kind of control shows enlarged by the whole factor, pixel for
// pixel the 1x window's, centred on black; clicks and mouse pointers reach the enlarged controls;
// back from full screen the window is as before.
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QTest>
#include <gtest/gtest.h>

#include "front/common/zoom_fit.h"
#include "front/desktop/print/printing.h"
#include "front/desktop/window/form_window.h"
#include "tests/gui/test_screen.h"

namespace zelmora {
namespace {

using testing::ProbeScreen;

// Pixels of `big` that are not `small` enlarged `factor` times at `at`, or not black around it.
int differences(const QImage& big, const QImage& small, int factor, QPoint at) {
  int n = 0;
  const QRect placed(at, small.size() * factor);
  for (int y = 0; y < big.height(); ++y) {
    for (int x = 0; x < big.width(); ++x) {
      const QRgb want =
          placed.contains(x, y) ? small.pixel((x - at.x()) / factor, (y - at.y()) / factor) : QColor(Qt::black).rgb();
      if ((big.pixel(x, y) | 0xFF000000u) != (want | 0xFF000000u)) ++n;
    }
  }
  return n;
}

// The middle of a 1x pixel as the enlarged window has it.
QPoint enlarged(const Zoom& z, QPoint p) { return z.offset + p * z.factor + QPoint(z.factor / 2, z.factor / 2); }

TEST(Zoom, FullScreenShowsEveryKindOfControlEnlargedPixelForPixel) {
  ProbeScreen s;
  const QImage small = s.render();
  s.window().setFullScreen(true);
  const QImage big = s.render();
  const ZoomFit fit = fitZoom(s.window().width(), s.window().height(), 300, 200);
  ASSERT_GE(fit.factor, 2) << s.window().width() << "x" << s.window().height();
  EXPECT_EQ(s.window().zoom().factor, fit.factor);
  EXPECT_EQ(s.window().zoom().offset, QPoint(fit.left, fit.top));
  EXPECT_EQ(differences(big, small, fit.factor, QPoint(fit.left, fit.top)), 0);

  // Changes while enlarged repaint enlarged: the label's new caption, the field's new text.
  s["Caption"].setCaption("Welt");
  s["Field"].setText("7");
  const QImage bigChanged = s.render();
  s.window().setFullScreen(false);
  EXPECT_EQ(s.window().size(), QSize(300, 200));
  EXPECT_EQ(s.window().zoom().factor, 1);
  const QImage smallChanged = s.render();
  EXPECT_NE(smallChanged, small);
  EXPECT_EQ(differences(bigChanged, smallChanged, fit.factor, QPoint(fit.left, fit.top)), 0);
}

TEST(Zoom, AMaximisedWindowShowsItsScreenEnlargedTooAndComesBack) {
  ProbeScreen s;
  const QImage small = s.render();
  s.window().showMaximized();
  QCoreApplication::processEvents();
  const QSize area = s.window().size();
  const ZoomFit fit = fitZoom(area.width(), area.height(), 300, 200);
  ASSERT_GE(fit.factor, 2) << area.width() << "x" << area.height();
  EXPECT_EQ(s.window().zoom().factor, fit.factor);
  EXPECT_EQ(differences(s.render(), small, fit.factor, QPoint(fit.left, fit.top)), 0);
  s.window().showNormal();
  QCoreApplication::processEvents();
  EXPECT_EQ(s.window().zoom().factor, 1);
  EXPECT_EQ(s.window().zoom().offset, QPoint());
}

// A recording of the window for printing, played back onto a 1x image.
QImage played(FormWindow& window) {
  QCoreApplication::processEvents();
  const QPicture recording = recordWindow(window);
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter p(&image);
  p.drawPicture(0, 0, recording);
  return image;
}

TEST(Zoom, TheScoreSheetIsRecordedAtOneToOneWhileEnlarged) {
  ProbeScreen s;
  const QImage small = s.render();
  const QImage oneToOne = played(s.window());
  s.window().setFullScreen(true);
  ASSERT_GE(s.window().zoom().factor, 2);
  EXPECT_EQ(s.window().oneToOneSize(), QSize(300, 200));
  EXPECT_EQ(played(s.window()), oneToOne);
  // The window itself stays enlarged.
  const ZoomFit fit = fitZoom(s.window().width(), s.window().height(), 300, 200);
  EXPECT_EQ(differences(s.render(), small, fit.factor, QPoint(fit.left, fit.top)), 0);
}

TEST(Zoom, ClicksAndPointersReachTheEnlargedControls) {
  ProbeScreen s;
  FormWindow& w = s.window();
  w.setFullScreen(true);
  QCoreApplication::processEvents();
  const Zoom z = w.zoom();
  ASSERT_GE(z.factor, 2);

  struct Case {
    const char* expected;
    QPoint at;  // 1x, in the window
  };
  // Under alone (10..49), the button (220,10 70x40), the picture inside the frame (110..129,
  // 20..39).
  for (const Case& c : {Case{"Under", {15, 15}}, Case{"Go", {255, 30}}, Case{"Inner", {115, 25}}}) {
    SCOPED_TRACE(c.expected);
    s.clicks.clear();
    const QPoint p = enlarged(z, c.at);
    QWidget* target = w.childAt(p);
    if (!target) target = &w;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&w, p));
    ASSERT_EQ(s.clicks.size(), 1u);
    EXPECT_EQ(s.clicks[0], c.expected);
  }

  // Over (30..69) has its own pointer; the window's black at 5,190 has none.
  const auto moveTo = [&w](QPoint p) {
    QMouseEvent move(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &move);
  };
  moveTo(enlarged(z, {65, 65}));
  EXPECT_EQ(w.cursor().shape(), Qt::BitmapCursor);
  moveTo(enlarged(z, {5, 190}));
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace zelmora
