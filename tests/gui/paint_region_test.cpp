// What one change repaints: exactly the old and the new place of the control, in the window's
// pixels, and afterwards the window shows what painting it whole shows (the stacking order kept
// inside the region).
#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "front/desktop/window/paint_check.h"
#include "tests/gui/test_screen.h"

namespace zelmora {
namespace {

using testing::ProbeScreen;

// Gathers the region every paint event of the window and its widgets covers, in the window's
// pixels.
class PaintedRegion : public QObject {
 public:
  explicit PaintedRegion(QWidget& window) : window_(window) {
    window.installEventFilter(this);
    for (QWidget* w : window.findChildren<QWidget*>()) w->installEventFilter(this);
  }
  QRegion region;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      auto* w = static_cast<QWidget*>(o);
      region += static_cast<QPaintEvent*>(e)->region().translated(w->mapTo(&window_, QPoint()));
    }
    return false;
  }

 private:
  QWidget& window_;
};

struct Change {
  const char* what;
  std::function<void(ProbeScreen&)> before;  // done and painted before the change is watched
  std::function<void(ProbeScreen&)> change;
  std::vector<QRect> repainted;  // window pixels (twips / 15)
};

// The probe screen's places (see test_screen.h): Under 10,10 40x40 below Over 30,30 40x40; the
// label 80,130 60x20; the frame Box at 100,10 holds Inner at 10,10 20x20; the field 220,60
// 60x20; the line along y = 160, 2 px wide.
// clang-format off
const Change kChanges[] = {
    {"move", {}, [](ProbeScreen& s) { s["Under"].setLeft(150 + 300); }, {QRect(10, 10, 60, 40)}},
    {"move far", {}, [](ProbeScreen& s) { s["Under"].setTop(150 + 1500); }, {QRect(10, 10, 40, 40), QRect(10, 110, 40, 40)}},
    {"hide", {}, [](ProbeScreen& s) { s["Over"].hide(); }, {QRect(30, 30, 40, 40)}},
    {"show", [](ProbeScreen& s) { s["Over"].hide(); }, [](ProbeScreen& s) { s["Over"].show(); }, {QRect(30, 30, 40, 40)}},
    {"picture shown elsewhere", [](ProbeScreen& s) { s["Over"].hide(); },
     [](ProbeScreen& s) { s["Over"].setLeft(2250); s["Over"].setTop(1650); s["Over"].show(); }, {QRect(150, 110, 40, 40)}},
    // The text field at 220,60 lies above the picture and paints itself: not the picture's part under it.
    {"picture shown partly under a widget", [](ProbeScreen& s) { s["Over"].hide(); },
     [](ProbeScreen& s) { s["Over"].setLeft(150 + 3000); s["Over"].show(); }, {QRect(210, 30, 40, 30), QRect(210, 60, 10, 10)}},
    {"caption", {}, [](ProbeScreen& s) { s["Caption"].setCaption("Welt"); }, {QRect(80, 130, 60, 20)}},
    {"counter text", {}, [](ProbeScreen& s) { s["Field"].setText("7"); }, {QRect(220, 60, 60, 20)}},
    {"inside a frame", {}, [](ProbeScreen& s) { s["Inner"].setLeft(150 + 150); }, {QRect(110, 20, 30, 20)}},
    {"bottom one moves under the top one", {}, [](ProbeScreen& s) { s["Under"].setLeft(150 + 150); s["Under"].setTop(150 + 150); },
     {QRect(10, 10, 50, 40), QRect(20, 50, 40, 10)}},
    {"top one moves over the bottom one", {}, [](ProbeScreen& s) { s["Over"].setLeft(450 - 150); s["Over"].setTop(450 - 150); },
     {QRect(20, 20, 40, 10), QRect(20, 30, 50, 40)}},
    {"picture disabled", {}, [](ProbeScreen& s) { s["Under"].setEnabled(false); }, {}},
    {"line hidden", {}, [](ProbeScreen& s) { s["Floor"].hide(); }, {QRect(0, 158, 300, 6)}},
};
// clang-format on

// Named in the test's listing by what it is.
void PrintTo(const Change& x, std::ostream* os) { *os << x.what; }

class RegionPainted : public ::testing::TestWithParam<Change> {};

TEST_P(RegionPainted, IsTheOldAndNewPlaceAndShowsWhatAWholePaintShows) {
  const Change& c = GetParam();
  ProbeScreen s;
  if (c.before) c.before(s);
  QCoreApplication::processEvents();
  PaintedRegion painted(s.window());
  c.change(s);
  QCoreApplication::processEvents();
  QRegion expected;
  for (const QRect& r : c.repainted) expected += r;
  EXPECT_EQ(painted.region, expected) << c.what << ": painted " << painted.region.boundingRect().x() << ","
                                      << painted.region.boundingRect().y() << " "
                                      << painted.region.boundingRect().width() << "x"
                                      << painted.region.boundingRect().height() << " in " << painted.region.rectCount()
                                      << " rectangles";
  EXPECT_EQ(differingRect(shownPixels(s.window()), wholeRendering(s.window())), QRect()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Changes, RegionPainted, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& i) {
                           std::string n;
                           for (const char* p = i.param.what; *p; ++p) n += *p == ' ' ? '_' : *p;
                           return n;
                         });

// A pause that comes between a paint and the comparison queued after it (a timer of the window's
// fires first): the overlay it shows is painted before the window is compared.
TEST(PaintCheck, AWidgetShownBeforeTheQueuedComparisonIsComparedPainted) {
  ProbeScreen s;
  s.form.inPlay = [] { return true; };
  QCoreApplication::processEvents();
  std::vector<QRect> differing;
  s.host.checkPaints([&](const Form&, long, const QRect& r) { differing.push_back(r); });
  QTimer pauseNow;
  pauseNow.setSingleShot(true);
  QObject::connect(&pauseNow, &QTimer::timeout, [&] { ASSERT_TRUE(s.host.pause(s.form)); });
  pauseNow.start(0);
  s["Over"].hide();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ASSERT_TRUE(s.host.paused());
  EXPECT_GT(s.host.paintChecks(), 0);
  EXPECT_TRUE(differing.empty()) << differing.front().width() << "x" << differing.front().height();
}

}  // namespace
}  // namespace zelmora
