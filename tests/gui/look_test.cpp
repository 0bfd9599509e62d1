// What the windows show, rendered offscreen.
#include <QPaintEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include "assets/qt_assets.h"
#include "front/desktop/window/painting.h"
#include "front/desktop/window/pictures.h"
#include "tests/gui/test_screen.h"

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
      if (std::abs(p.red() - colour.red()) <= tolerance && std::abs(p.green() - colour.green()) <= tolerance &&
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

// What a picture shows at one of its pixels over a background: icons are opaque or transparent,
// never in between.
QRgb over(PictureId id, QPoint pixel, QRgb beneath) {
  const QImage image = picture(id);
  const QColor c = image.pixelColor(pixel);
  return c.alpha() == 255 ? c.rgb() : beneath;
}

TEST(Pictures, DrawnAtNaturalSizeFromTheTopLeftWithTransparentPartsShowingThrough) {
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  {
    QPainter p(&image);
    drawPicture(p, PictureId::None, QRect(0, 0, 60, 60), false);
  }
  EXPECT_EQ(countNear(image, image.rect(), Qt::magenta, 0), 60 * 60);

  const QRgb magenta = QColor(Qt::magenta).rgb();
  {
    QPainter p(&image);
    drawPicture(p, PictureId::Marker, QRect(10, 10, 40, 40), false);
  }
  int transparent = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb want = over(PictureId::Marker, {x, y}, magenta);
      ASSERT_EQ(at(image, 10 + x, 10 + y), want) << x << "," << y;
      transparent += want == magenta ? 1 : 0;
    }
  }
  EXPECT_GT(transparent, 50);                                                 // a burst, not a square
  EXPECT_EQ(countNear(image, QRect(42, 10, 8, 40), Qt::magenta, 0), 8 * 40);  // box beyond 32 px
}

TEST(Pictures, StretchedPicturesFillTheirBoxWithoutSmoothing) {
  // The logo (100 x 90) squeezed to 50 x 45: every pixel is one of the four it stands for.
  QImage image(70, 70, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  {
    QPainter p(&image);
    drawPicture(p, PictureId::Logo, QRect(10, 10, 50, 45), true);
  }
  const QImage logo = picture(PictureId::Logo);
  for (int y = 0; y < 45; ++y) {
    for (int x = 0; x < 50; ++x) {
      const QRgb got = at(image, 10 + x, 10 + y);
      bool fromBlock = false;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) fromBlock |= (logo.pixel(2 * x + dx, 2 * y + dy) | 0xFF000000u) == got;
      }
      ASSERT_TRUE(fromBlock) << x << "," << y;
    }
  }
  EXPECT_EQ(at(image, 9, 30), QColor(Qt::magenta).rgb());
  EXPECT_EQ(at(image, 60, 30), QColor(Qt::magenta).rgb());
  EXPECT_EQ(at(image, 30, 55), QColor(Qt::magenta).rgb());
}

// A screen that goes lets go of the pictures drawn so far; one drawn again is decoded anew and
// shows the same pixels, stretched or not.
TEST(Pictures, ForgottenPicturesAreDecodedAgainWhenDrawn) {
  const auto drawn = [] {
    QImage canvas(140, 100, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    drawPicture(p, PictureId::Logo, QRect(0, 0, 100, 90), false);
    drawPicture(p, PictureId::Rocket1, QRect(100, 0, 40, 20), true);
    return canvas;
  };
  forgetPictures();
  EXPECT_EQ(keptPictures(), 0);
  const QImage first = drawn();
  EXPECT_EQ(keptPictures(), 3);  // the logo, the rocket and its stretched copy
  forgetPictures();
  EXPECT_EQ(keptPictures(), 0);
  EXPECT_EQ(drawn(), first);
  EXPECT_EQ(keptPictures(), 3);
}

// Bitmaps are kept as 8-bit indices, a quarter of their 32-bit size; drawn, they give exactly
// the pixels their 32-bit form gives, whole, clipped, at an odd place and enlarged as on a dense
// screen. Icons keep their transparency as 32-bit pixels.
TEST(Pictures, KeptBitmapsAreIndexedAndPaintTheSamePixels) {
  struct Case {
    PictureId id;
    int depth;
  };
  const Case cases[] = {{PictureId::GameScreenPicture, 8}, {PictureId::Logo, 8}, {PictureId::Marker, 32}};
  for (const Case& c : cases) {
    forgetPictures();
    const QPixmap& kept = picturePixmap(c.id);
    EXPECT_EQ(kept.depth(), c.depth) << static_cast<int>(c.id);
    const QPixmap wide = QPixmap::fromImage(picture(c.id));
    ASSERT_EQ(kept.size(), wide.size());
    for (const int scale : {1, 2, 3}) {
      const QSize size = (kept.size() + QSize(20, 20)) * scale;
      const auto drawn = [&](const QPixmap& pixmap) {
        QImage canvas(size, QImage::Format_RGB32);
        canvas.fill(Qt::magenta);
        QPainter p(&canvas);
        p.scale(scale, scale);
        p.drawPixmap(QPoint(7, 3), pixmap);
        p.setClipRect(QRect(11, 5, kept.width() / 2, kept.height() / 3));
        p.drawPixmap(QPoint(13, 9), pixmap);
        return canvas;
      };
      const QImage got = drawn(kept);
      EXPECT_EQ(got, drawn(wide)) << static_cast<int>(c.id) << " at " << scale << "x";
      const QPoint middle = (QPoint(7, 3) + QPoint(kept.width() / 2, kept.height() / 2)) * scale;
      EXPECT_NE(got.pixel(middle), QColor(Qt::magenta).rgb()) << "the picture was drawn";
    }
  }
  // The largest picture at one byte a pixel, its rows padded to whole 4 bytes.
  const QImage largest = picturePixmap(PictureId::GameScreenPicture).toImage();
  EXPECT_EQ(largest.bytesPerLine(), (largest.width() + 3) / 4 * 4);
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
  // Over (the rocket, at 30,30) lies on Under (the logo, at 10,10, cut to its 40 x 40 box).
  ProbeScreen s;
  const QImage image = s.render();
  const QImage logo = picture(PictureId::Logo);
  const QImage rocket = picture(PictureId::Rocket1);
  ASSERT_EQ(rocket.pixelColor(16, 16).alpha(), 255);              // the rocket's body
  ASSERT_EQ(rocket.pixelColor(0, 0).alpha(), 0);                  // the air around it
  EXPECT_EQ(at(image, 46, 46), rocket.pixelColor(16, 16).rgb());  // where both lie
  EXPECT_EQ(at(image, 30, 30), logo.pixelColor(20, 20).rgb());    // the logo through the rocket's air
  EXPECT_EQ(at(image, 20, 20), logo.pixelColor(10, 10).rgb());    // Under alone
  EXPECT_EQ(at(image, 62, 46), over(PictureId::Rocket1, {32 - 1, 16}, QColor(Qt::black).rgb()));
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
  const QRgb green = QColor(Qt::green).rgb();
  EXPECT_EQ(at(image, 126, 36), over(PictureId::Marker, {16, 16}, green));  // 100+10+16, 10+10+16: the burst's middle
  EXPECT_EQ(at(image, 110, 20), over(PictureId::Marker, {0, 0}, green));

  s["Box"].hide();
  image = s.render();
  EXPECT_EQ(at(image, 150, 80), rgb(QColor(Qt::black)));
  EXPECT_EQ(at(image, 126, 36), rgb(QColor(Qt::black)));
  s["Box"].show();
  s["Inner"].setLeft(900);
  image = s.render();
  EXPECT_EQ(at(image, 126, 36), rgb(QColor(Qt::green)));
  EXPECT_EQ(at(image, 176, 36), over(PictureId::Marker, {16, 16}, green));  // 100+60+16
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
