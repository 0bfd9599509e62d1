// The "Bildschirm" help page: every pointer line ends, in the picture of the game screen beneath
// it, on the part its label names.
#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/app.h"
#include "assets/qt_assets.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"

namespace zelmora {
namespace {

QRgb opaque(QRgb c) { return c | 0xFF000000u; }

// The picture scaled the way the screens stretch pictures: nearest pixel, no smoothing.
QImage stretched(const QImage& src, int w, int h) {
  QImage out(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.setPixel(x, y, src.pixel(x * src.width() / w, y * src.height() / h));
  }
  return out;
}

// Every place where `sprite` stands whole in `scene`: all its opaque pixels, exactly.
std::vector<QPoint> placesOf(const QImage& scene, const QImage& sprite) {
  std::vector<QPoint> ink;
  for (int y = 0; y < sprite.height(); ++y) {
    for (int x = 0; x < sprite.width(); ++x) {
      if (qAlpha(sprite.pixel(x, y)) == 255) ink.emplace_back(x, y);
    }
  }
  std::vector<QPoint> found;
  for (int y = 0; y + sprite.height() <= scene.height(); ++y) {
    for (int x = 0; x + sprite.width() <= scene.width(); ++x) {
      bool all = true;
      for (const QPoint& p : ink) {
        if (opaque(scene.pixel(x + p.x(), y + p.y())) != opaque(sprite.pixel(p))) {
          all = false;
          break;
        }
      }
      if (all) found.emplace_back(x, y);
    }
  }
  return found;
}

// The point lies on (or within a pixel of) the opaque part of one of the sprites in the scene.
bool onSprite(const QImage& scene, const std::vector<QImage>& sprites, QPoint end) {
  for (const QImage& sprite : sprites) {
    for (const QPoint& at : placesOf(scene, sprite)) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const QPoint p = end + QPoint(dx, dy) - at;
          if (sprite.rect().contains(p) && qAlpha(sprite.pixel(p)) == 255) return true;
        }
      }
    }
  }
  return false;
}

// The point lies on a frame drawn in `colour`, or inside one: every way out of it meets it.
bool inFrameOf(const QImage& scene, QRgb colour, QPoint end) {
  if (opaque(scene.pixel(end)) == opaque(colour)) return true;
  for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
    QPoint p = end;
    bool met = false;
    for (int n = 0; n < 200 && scene.rect().contains(p) && !met; ++n, p += step) {
      met = opaque(scene.pixel(p)) == opaque(colour);
    }
    if (!met) return false;
  }
  return true;
}

TEST(HelpPicture, EveryPointerLineOfTheScreenPageEndsOnThePartItsLabelNames) {
  std::int64_t clock = 0;
  QtHost host(kPlayerKeys, [&clock] { return clock; });
  MixingRandom random(1);
  App app(host, random);
  Form* info = nullptr;
  Form* game = nullptr;
  for (Form* f : app.program().forms()) {
    if (f->name() == "Erklärung") info = f;
    if (f->name() == "Spiel") game = f;
  }
  ASSERT_NE(info, nullptr);
  ASSERT_NE(game, nullptr);
  const ControlDef& shot = info->control("Image2").def();
  ASSERT_EQ(shot.picture, PictureId::GameScreenPicture);
  const QImage scene = picture(PictureId::GameScreenPicture);
  ASSERT_EQ(scene.size(), QSize(502, 496));
  const QRect box(shot.left, shot.top, shot.width, shot.height);  // twips, in the page

  const QImage heart = picture(PictureId::LifeIcon);
  auto colourOf = [game](const char* label) { return static_cast<QRgb>(game->control(label).def().fore); };
  struct Case {
    const char* line;
    const char* label;            // the help page's label at the line's other end
    std::vector<QImage> sprites;  // the part is one of these pictures...
    QRgb frameColour;             // ...or the status display of the game screen in this colour
  };
  const std::vector<Case> cases = {
      {"Line1",
       "Label10",
       {picture(PictureId::FallingObject4), picture(PictureId::FallingObject6), picture(PictureId::FallingObject16)},
       0},  // "Meteoriden"
      {"Line2", "Label11", {picture(PictureId::Rocket1), picture(PictureId::Rocket2)}, 0},
      {"Line3", "Label12", {stretched(heart, 21, 23), stretched(heart, 24, 23)}, 0},  // lives
      {"Line4", "Label13", {}, colourOf("Label3")},                                   // "Level:"
      {"Line5", "Label14", {}, colourOf("Label4")},                                   // time
      {"Line6", "Label15", {}, colourOf("Label1")},                                   // "Punkte:"
      {"Line7", "Label30", {}, colourOf("Label5")},                                   // hits still needed
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.line) + " of " + k.label);
    const ControlDef& line = info->control(k.line).def();
    const ControlDef& label = info->control(k.label).def();
    ASSERT_STREQ(line.frame, "Frame3");
    // One end lies at the label, the other in the picture.
    const QPoint a(line.x1, line.y1), b(line.x2, line.y2);
    const QRect near(label.left - 120, label.top - 120, label.width + 240, label.height + 240);
    ASSERT_TRUE(near.contains(a) != near.contains(b)) << "the line joins its label";
    const QPoint end = box.contains(a) && !near.contains(a) ? a : b;
    ASSERT_TRUE(box.contains(end)) << "the line reaches the picture";
    const QPoint pixel((end.x() - box.left()) * scene.width() / box.width(),
                       (end.y() - box.top()) * scene.height() / box.height());
    SCOPED_TRACE("picture pixel " + std::to_string(pixel.x()) + "," + std::to_string(pixel.y()));
    if (!k.sprites.empty()) {
      EXPECT_TRUE(onSprite(scene, k.sprites, pixel));
    } else {
      EXPECT_TRUE(inFrameOf(scene, k.frameColour, pixel));
    }
  }
}

}  // namespace
}  // namespace zelmora
