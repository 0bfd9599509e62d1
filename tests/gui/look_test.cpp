// What the windows show, rendered offscreen.
#include <QPaintEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include "shell/qt/painting.h"
#include "shell/qt/pictures.h"
#include "test_screen.h"

namespace zelmora {
namespace {

using testing::ProbeScreen;

// Pixels in `area` within `tolerance` of `colour` on every channel.
int countNear(const QImage& image, QRect area, QColor colour, int tolerance = 40) {
  int n = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (std::abs(p.red() - colour.red()) <= tolerance &&
          std::abs(p.green() - colour.green()) <= tolerance &&
          std::abs(p.blue() - colour.blue()) <= tolerance) {
        ++n;
      }
    }
  }
  return n;
}

// Colours compare as RGB: the placeholder colours are made as HSV.
QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
QRgb rgb(const QColor& c) { return c.rgb(); }

TEST(Pictures, NoneDrawsNothingAndPlaceholdersFillTheirBoxWithAnOutline) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  {
    QPainter p(&image);
    drawPicture(p, PictureId::None, QRect(0, 0, 40, 40), false);
  }
  EXPECT_EQ(countNear(image, image.rect(), Qt::magenta, 0), 40 * 40);

  {
    QPainter p(&image);
    drawPicture(p, PictureId::Rocket1, QRect(10, 10, 20, 20), true);
  }
  const QColor fill = placeholderColour(PictureId::Rocket1);
  EXPECT_EQ(at(image, 20, 20), rgb(fill));
  EXPECT_NE(at(image, 10, 10), rgb(fill));             // the outline
  EXPECT_GT(QColor(at(image, 10, 20)).value(), fill.value());  // lighter
  EXPECT_EQ(at(image, 9, 20), rgb(QColor(Qt::magenta)));   // nothing outside the box
  EXPECT_EQ(at(image, 30, 20), rgb(QColor(Qt::magenta)));
  EXPECT_EQ(countNear(image, QRect(11, 11, 18, 18), fill, 0), 18 * 18);
}

TEST(Pictures, NeighbouringIdsGetDifferentMutedColours) {
  for (int id = 1; id < kPictureCount; ++id) {
    const QColor a = placeholderColour(static_cast<PictureId>(id));
    const QColor b = placeholderColour(static_cast<PictureId>(id + 1));
    EXPECT_GT(std::abs(a.hue() - b.hue()), 20) << id;
    EXPECT_LT(a.value(), 200) << id;  // muted: never as loud as the game's own colours
  }
}

TEST(Look, WindowHasTheStoredCaptionSizeAndBackground) {
  ProbeScreen s;
  EXPECT_EQ(s.window().windowTitle(), QStringLiteral("Probe"));
  EXPECT_EQ(s.window().size(), QSize(300, 200));
  EXPECT_TRUE(s.window().isVisible());
  const QImage image = s.render();
  EXPECT_EQ(at(image, 290, 190), rgb(QColor(Qt::black)));
}

TEST(Look, TheFirstInTheDrawingOrderIsOnTop) {
  ProbeScreen s;
  const QImage image = s.render();
  const QColor over = placeholderColour(PictureId::Rocket1);
  const QColor under = placeholderColour(PictureId::Logo);
  EXPECT_EQ(at(image, 40, 40), rgb(over));   // where both lie
  EXPECT_EQ(at(image, 20, 20), rgb(under));  // Under alone
  EXPECT_EQ(at(image, 60, 60), rgb(over));   // Over alone
  EXPECT_EQ(at(image, 95, 15), rgb(QColor(Qt::black)));  // a picture box without a picture
}

TEST(Look, LabelsTextFieldsAndLinesUseTheirOwnColours) {
  ProbeScreen s;
  const QImage image = s.render();
  const QRect label(80, 130, 60, 20);
  EXPECT_GT(countNear(image, label, Qt::blue, 0), 400);  // opaque background
  EXPECT_GT(countNear(image, label, Qt::red), 20);       // the text

  // Disabled, yet not greyed: white text on black.
  const QRect field(220, 60, 60, 20);
  EXPECT_GT(countNear(image, field, Qt::black, 0), 600);
  EXPECT_GT(countNear(image, field, Qt::white, 10), 10);

  EXPECT_EQ(countNear(image, QRect(0, 159, 300, 2), Qt::yellow, 0), 600);
  EXPECT_EQ(countNear(image, QRect(0, 155, 300, 3), Qt::yellow, 0), 0);
}

TEST(Look, FramesPaintTheirBackgroundAndChildrenAndHideThemWithThemselves) {
  ProbeScreen s;
  QImage image = s.render();
  EXPECT_EQ(at(image, 150, 80), rgb(QColor(Qt::green)));
  EXPECT_EQ(at(image, 115, 25), rgb(placeholderColour(PictureId::Marker)));  // 100+15, 10+15

  s["Box"].hide();
  image = s.render();
  EXPECT_EQ(at(image, 150, 80), rgb(QColor(Qt::black)));
  EXPECT_EQ(at(image, 115, 25), rgb(QColor(Qt::black)));
  s["Box"].show();
  s["Inner"].setLeft(900);
  image = s.render();
  EXPECT_EQ(at(image, 115, 25), rgb(QColor(Qt::green)));
  EXPECT_EQ(at(image, 175, 25), rgb(placeholderColour(PictureId::Marker)));
}

TEST(Look, ABorderedFrameCarriesItsCaptionInTheTopEdge) {
  ProbeScreen s;
  const QImage image = s.render();
  const QColor magenta(Qt::magenta);
  // Left, right and bottom edges run the whole way below the caption's middle.
  EXPECT_EQ(countNear(image, QRect(0, 185, 1, 15), magenta, 0), 15);
  EXPECT_EQ(countNear(image, QRect(99, 185, 1, 15), magenta, 0), 15);
  EXPECT_EQ(countNear(image, QRect(0, 199, 100, 1), magenta, 0), 100);
  // The caption is drawn in a gap of the top edge; the edge goes on right of it.
  EXPECT_GT(countNear(image, QRect(8, 165, 30, 16), magenta, 60), 20);
  EXPECT_EQ(countNear(image, QRect(60, 165, 39, 16), magenta, 0), 39);  // one row: the edge
  // Without a background of its own the window shows through.
  EXPECT_EQ(at(image, 50, 192), rgb(QColor(Qt::black)));
}

TEST(Look, ChangesRepaintTheOldAndTheNewPlaceOnly) {
  ProbeScreen s;
  s.render();
  Control& over = s["Over"];
  EXPECT_EQ(s.window().paintedRect(over), QRect(30, 30, 40, 40));

  QRegion painted;
  struct Spy : QObject {
    QRegion* region;
    explicit Spy(QRegion* r) : region(r) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) *region += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } spy(&painted);
  s.window().installEventFilter(&spy);
  over.setTop(1800);  // to y = 120
  QCoreApplication::processEvents();
  s.window().removeEventFilter(&spy);

  EXPECT_EQ(s.window().paintedRect(over), QRect(30, 120, 40, 40));
  EXPECT_TRUE(painted.contains(QRect(30, 30, 40, 40)));
  EXPECT_TRUE(painted.contains(QRect(30, 120, 40, 40)));
  EXPECT_TRUE(QRect(30, 30, 40, 130).contains(painted.boundingRect()));

  over.hide();
  EXPECT_TRUE(s.window().paintedRect(over).isEmpty());
  EXPECT_EQ(at(s.render(), 50, 140), rgb(QColor(Qt::black)));
}

TEST(Look, WindowedControlsFollowTheirControls) {
  ProbeScreen s;
  QWidget* button = s.window().widgetOf(s["Go"]);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->geometry(), QRect(220, 10, 70, 40));
  EXPECT_EQ(button->toolTip(), QStringLiteral("Starten"));
  s["Go"].disable();
  EXPECT_FALSE(button->isEnabled());
  s["Go"].hide();
  EXPECT_FALSE(button->isVisible());
  s["Field"].setTop(1500);
  EXPECT_EQ(s.window().widgetOf(s["Field"])->geometry(), QRect(220, 100, 60, 20));
  EXPECT_EQ(s.window().widgetOf(s["Inner"]), nullptr);  // pictures have no widget
}

TEST(Look, TheWindowFollowsTheScreensHeight) {
  ProbeScreen s;
  s.form.setHeight(1500);
  EXPECT_EQ(s.window().size(), QSize(300, 100));
}

}  // namespace
}  // namespace zelmora
