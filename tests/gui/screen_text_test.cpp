// The captions of every screen: buttons grey theirs while disabled, and every label's text lies
// wholly inside its box, for every caption the label can show, on a plain and on a dense screen.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/fonts.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/geometry.h"
#include "front/desktop/window/label_layout.h"

namespace zelmora {
namespace {

// All four screens, loaded and shown through the Qt host.
struct AllScreens {
  std::int64_t clock = 0;
  QtHost host{kPlayerKeys, [this] { return clock; }};
  MixingRandom random{3};
  App app{host, random};
  AllScreens() {
    host.attach(app.program());
    for (Form* form : app.program().forms()) app.program().show(*form);
    QCoreApplication::processEvents();
  }
  ~AllScreens() {
    app.program().end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// The button as the window shows it.
QImage look(QWidget& button) {
  QCoreApplication::processEvents();
  QImage image(button.size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  button.render(&image);
  return image;
}

// The caption with every letter made a blank: the same layout, no ink of the letters.
std::string blanked(const std::string& caption) {
  QString s = QString::fromUtf8(caption);
  for (QChar& ch : s) {
    if (ch != QLatin1Char('&')) ch = QLatin1Char(' ');
  }
  return s.toStdString();
}

// The pixels where the caption's letters are drawn, with the darkest of them.
struct CaptionInk {
  int pixels = 0;
  int darkest = 255;  // grey level
};

CaptionInk captionInk(Control& button, QWidget& widget) {
  const std::string caption = button.caption();
  const QImage with = look(widget);
  button.setCaption(blanked(caption));
  const QImage without = look(widget);
  button.setCaption(caption);
  CaptionInk ink;
  for (int y = 0; y < with.height(); ++y) {
    for (int x = 0; x < with.width(); ++x) {
      if (with.pixel(x, y) == without.pixel(x, y)) continue;
      ++ink.pixels;
      ink.darkest = std::min(ink.darkest, qGray(with.pixel(x, y)));
    }
  }
  return ink;
}

TEST(Captions, ButtonCaptionsAreBlackWhenEnabledAndGreyWhenDisabled) {
  AllScreens screens;
  int buttons = 0;
  for (Form* form : screens.app.program().forms()) {
    FormWindow* window = screens.host.window(*form);
    ASSERT_NE(window, nullptr) << form->name();
    for (const auto& c : form->controls()) {
      if (c->kind() != ControlKind::Button) continue;
      SCOPED_TRACE(std::string(form->name()) + "." + std::string(c->name()));
      c->show();
      if (c->frame() != nullptr) c->frame()->show();
      QWidget* widget = window->widgetOf(*c);
      ASSERT_NE(widget, nullptr);
      ASSERT_FALSE(c->caption().empty());
      struct Case {
        bool enabled;
        int darkestFrom, darkestTo;  // the grey level the caption's darkest pixel has
      };
      // Black is the captions' own colour; grey is #808080, give or take the smoothing.
      for (const Case& k : {Case{true, 0, 0x20}, Case{false, 0x70, 0x90}, Case{true, 0, 0x20}}) {
        c->setEnabled(k.enabled);
        ASSERT_EQ(widget->isEnabled(), k.enabled);
        const CaptionInk ink = captionInk(*c, *widget);
        EXPECT_GT(ink.pixels, 20) << "enabled " << k.enabled;
        EXPECT_GE(ink.darkest, k.darkestFrom) << "enabled " << k.enabled;
        EXPECT_LE(ink.darkest, k.darkestTo) << "enabled " << k.enabled;
      }
      ++buttons;
    }
  }
  // The game screen's four result buttons and the info screen's back button.
  EXPECT_EQ(buttons, 5);
}

// Captions that handlers put into labels, beside the stored ones: the player names, the winner
// lines, and the scores and levels copied from the counters (scores of any sign).
const std::map<std::string, std::vector<std::string>> kSetCaptions = {
    {"Spiel.Label6", {"Deine Punkte", "Spieler 1"}},
    {"Spiel.Label22", {"Spieler 1 hat gewonnen", "Spieler 2 hat gewonnen", "Unentschieden !!!", "Kein Sieger"}},
    {"Spiel.Label7", {"0", "-300", "-1800", "18500", "48000", "-99999", "999999"}},
    {"Spiel.Label21", {"0", "-300", "-1800", "18500", "48000", "-99999", "999999"}},
    {"Spiel.Label11", {"0", "-300", "-1800", "18500", "48000", "-99999", "999999"}},
    {"Spiel.Label8", {"1", "2", "3", "4", "5", "6"}},
    {"Spiel.Label13", {"1", "2", "3", "4", "5", "6"}},
};

// Pixels of `image` (drawn at `scale`) with any ink outside `box`, a box in logical pixels.
int inkOutside(const QImage& image, QRect box, int scale) {
  const QRect inside(box.topLeft() * scale, box.size() * scale);
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0 && !inside.contains(x, y)) ++n;
    }
  }
  return n;
}

// Where the ink of `image` lies, in its own pixels, for the failure messages.
std::string inkExtent(const QImage& image) {
  QRect r;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) r |= QRect(x, y, 1, 1);
    }
  }
  return std::to_string(r.left()) + "," + std::to_string(r.top()) + " to " + std::to_string(r.right()) + "," +
         std::to_string(r.bottom());
}

TEST(Captions, EveryLabelsTextLiesWhollyInsideItsBoxForEveryCaptionItCanShow) {
  AllScreens screens;
  std::set<std::string> seen;
  int checked = 0;
  for (Form* form : screens.app.program().forms()) {
    for (const auto& c : form->controls()) {
      if (c->kind() != ControlKind::Label) continue;
      const std::string name = std::string(form->name()) + "." + std::string(c->name());
      std::vector<std::string> captions{c->def().text};
      if (auto it = kSetCaptions.find(name); it != kSetCaptions.end()) {
        captions.insert(captions.end(), it->second.begin(), it->second.end());
        seen.insert(name);
      }
      const QSize box(twipsToPixels(c->def().width), twipsToPixels(c->def().height));
      for (const std::string& caption : captions) {
        if (caption.empty()) continue;
        SCOPED_TRACE(name + " \"" + caption + "\"");
        const LabelText layout = layOutLabel(c->def(), QString::fromStdString(caption), box);
        EXPECT_TRUE(layout.fits);
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(box)).contains(layout.ink))
            << layout.ink.x() << "," << layout.ink.y() << " " << layout.ink.width() << "x" << layout.ink.height()
            << " in " << box.width() << "x" << box.height();
        EXPECT_FALSE(layout.lines.empty());
        // Drawn unclipped with a margin around the box, on a plain and on a dense screen.
        constexpr int kMargin = 24;
        for (const int scale : {1, 2}) {
          QImage image((box + QSize(2 * kMargin, 2 * kMargin)) * scale, QImage::Format_ARGB32_Premultiplied);
          image.setDevicePixelRatio(scale);
          image.fill(Qt::transparent);
          {
            QPainter p(&image);
            p.setPen(Qt::white);
            drawLabelText(p, layout, QPointF(kMargin, kMargin));
          }
          EXPECT_EQ(inkOutside(image, QRect(QPoint(kMargin, kMargin), box), scale), 0)
              << "at " << scale << "x, ink " << inkExtent(image) << " of " << image.width() << "x" << image.height()
              << " with a margin of " << kMargin * scale;
          EXPECT_GT(inkOutside(image, QRect(), scale), 0) << "nothing drawn at " << scale << "x";
        }
        ++checked;
      }
    }
  }
  EXPECT_EQ(seen.size(), kSetCaptions.size());  // every table entry names a label
  EXPECT_GT(checked, 100);
}

// The three captions that lost their last line's bottom, and how they fit now: lines one font
// height apart, a caption of explicit lines never condensed, the others condensed or made smaller
// only as far as needed.
TEST(Captions, TallCaptionsFitByLineSpacingBeforeCondensing) {
  AllScreens screens;
  struct Case {
    const char* form;
    const char* label;
    int lines;
  };
  for (const Case& k : {Case{"Spiel", "Label15", 5}, Case{"Erklärung", "Label29", 6}, Case{"Erklärung", "Label37", 3},
                        Case{"Erklärung", "Label8", 3}}) {
    SCOPED_TRACE(std::string(k.form) + "." + k.label);
    Form* form = nullptr;
    for (Form* f : screens.app.program().forms()) {
      if (f->name() == k.form) form = f;
    }
    ASSERT_NE(form, nullptr);
    const Control& c = form->control(k.label);
    const QSize box(twipsToPixels(c.def().width), twipsToPixels(c.def().height));
    const LabelText layout = layOutLabel(c.def(), QString::fromUtf8(c.def().text), box);
    EXPECT_TRUE(layout.fits);
    EXPECT_EQ(static_cast<int>(layout.lines.size()), k.lines);
    EXPECT_EQ(layout.pixels, fontPixelSize(c.def().font.points));
    if (QString::fromUtf8(c.def().text).count(QLatin1Char('\n')) + 1 == k.lines) {
      EXPECT_EQ(layout.stretch, 100);
    }
  }
}

}  // namespace
}  // namespace zelmora
