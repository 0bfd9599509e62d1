// Every picture control of every screen shows its stored picture in its box: at its own size from
// the top-left corner, or scaled to the box by nearest pixels as the browser's page scales it,
// with the icons' transparent parts showing the background beneath.
#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/app.h"
#include "assets/qt_assets.h"
#include "game/player_keys.h"
#include "front/common/picture_stretch.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"

namespace zelmora {
namespace {

bool isLightweight(ControlKind k) {
  return k == ControlKind::Picture || k == ControlKind::Label || k == ControlKind::Line;
}

QRgb opaque(QRgb c) { return c | 0xFF000000u; }

// The colour a picture pixel gives over a background.
QRgb over(const QImage& picture, int x, int y, QRgb background) {
  const QColor c = picture.pixelColor(x, y);
  return c.alpha() == 255 ? opaque(c.rgb()) : background;
}

struct Place {
  QRect box;        // in window pixels
  QRgb background;  // what lies beneath
};

Place placeOf(const Control& c) {
  QRect box(c.left() / 15, c.top() / 15, c.width() / 15, c.height() / 15);
  std::int32_t back = static_cast<std::int32_t>(c.form().def().window.background);
  for (const Control* f = c.frame(); f != nullptr; f = f->frame()) {
    box.translate(f->left() / 15, f->top() / 15);
    if (back == static_cast<std::int32_t>(c.form().def().window.background) && f->def().back != kTransparent) {
      back = f->def().back;
    }
  }
  return {box, opaque(static_cast<QRgb>(back))};
}

// Leaves only `shown` and the frames around it to be seen.
void isolate(Form& form, const Control& shown) {
  for (const auto& c : form.controls()) {
    if (c.get() == &shown) {
      c->show();
    } else if (c->kind() == ControlKind::Frame) {
      bool around = false;
      for (const Control* f = shown.frame(); f != nullptr; f = f->frame()) around |= f == c.get();
      c->setVisible(around);
    } else if (isLightweight(c->kind()) || c->kind() == ControlKind::TextField || c->kind() == ControlKind::Button ||
               c->kind() == ControlKind::Sound) {
      c->hide();
    }
  }
}

// The picture stretched to the box by the rule the browser's page follows too.
QImage stretchedTo(const QImage& pic, QSize size) {
  std::vector<std::uint32_t> argb;
  for (int y = 0; y < pic.height(); ++y) {
    for (int x = 0; x < pic.width(); ++x) argb.push_back(pic.pixel(x, y));
  }
  const std::vector<std::uint32_t> out = stretchPixels(argb, pic.width(), pic.height(), size.width(), size.height());
  QImage image(size, QImage::Format_ARGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, out[static_cast<std::size_t>(y * size.width() + x)]);
  }
  return image;
}

TEST(PicturePlaces, EveryPictureControlShowsItsPictureInItsBox) {
  std::int64_t clock = 0;
  QtHost host(kPlayerKeys, [&clock] { return clock; });
  MixingRandom random(1);
  App app(host, random);
  host.attach(app.program());
  int places = 0;
  for (Form* form : app.program().forms()) {
    app.program().show(*form);
    // The score sheet is seen where printing puts it.
    if (Control* sheet = form->name() == "Spiel" ? form->find("Frame1") : nullptr) sheet->setTop(0);
    FormWindow* window = host.window(*form);
    ASSERT_NE(window, nullptr) << form->name();
    for (const auto& c : form->controls()) {
      const ControlDef& d = c->def();
      if (c->kind() != ControlKind::Picture || d.picture == PictureId::None) continue;
      SCOPED_TRACE(std::string(form->name()) + "." + std::string(c->name()));
      isolate(*form, *c);
      QCoreApplication::processEvents();
      QImage image(window->size(), QImage::Format_RGB32);
      image.fill(Qt::magenta);
      window->render(&image);
      const QImage pic = picture(d.picture);
      const Place place = placeOf(*c);
      ASSERT_TRUE(image.rect().contains(place.box)) << "box out of the window";
      if (!d.stretch) {
        // Boxes of pictures at their own size are exactly the picture's size.
        EXPECT_EQ(place.box.size(), pic.size());
      }
      const QImage shown = d.stretch ? stretchedTo(pic, place.box.size()) : pic;
      int wrong = 0;
      for (int y = 0; y < place.box.height(); ++y) {
        for (int x = 0; x < place.box.width(); ++x) {
          const QRgb got = opaque(image.pixel(place.box.left() + x, place.box.top() + y));
          wrong += got == over(shown, x, y, place.background) ? 0 : 1;
        }
      }
      EXPECT_EQ(wrong, 0);
      ++places;
    }
  }
  // The 83 places of the pictures less 3 window icons, 5 button pictures and 12 mouse pointers.
  EXPECT_EQ(places, 63);
  app.program().end();
}

}  // namespace
}  // namespace zelmora
