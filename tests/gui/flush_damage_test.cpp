// A real window on a real X server: what one frame's changes send, as the server's damage
// reports see them. Changes far apart go as copies of their own, not as one copy of the box
// around them all (everything between them sent again); changes close together go as one.
// Run by flush_damage_test.sh on a private X server.
#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "tests/gui/damage_reports.h"
#include "tests/gui/test_screen.h"

namespace zelmora {
namespace {

using test::DamageBox;
using test::DamageReports;
using testing::ProbeScreen;

// Everything Qt sent so far is done by the server: a question over Qt's own connection, answered.
void serverCaughtUp() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr) << "not on X11";
  xcb_connection_t* c = x11->connection();
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

struct Frame {
  const char* what;
  std::function<void(ProbeScreen&)> change;
  std::vector<DamageBox> sent;  // the window's pixels, in any order
};

void PrintTo(const Frame& f, std::ostream* os) { *os << f.what; }

// The probe screen (see test_screen.h), 300 x 200: Under 10,10 40x40 below Over 30,30; the label
// 80,130 60x20. Places in twips, 15 to the pixel.
// clang-format off
const Frame kFrames[] = {
    {"a picture jumps across the window: its old and new place apart",
     [](ProbeScreen& s) { s["Under"].setLeft(3750); }, {{10, 10, 40, 40}, {250, 10, 40, 40}}},
    {"a picture moves a little: one copy around both places",
     [](ProbeScreen& s) { s["Under"].setLeft(300); }, {{10, 10, 50, 40}}},
    {"a picture moves a little and a label far from it changes: two copies",
     [](ProbeScreen& s) { s["Under"].setLeft(300); s["Caption"].setCaption("Welt"); },
     {{10, 10, 50, 40}, {80, 130, 60, 20}}},
};
// clang-format on

class FrameSent : public ::testing::TestWithParam<Frame> {};

TEST_P(FrameSent, IsItsChangesGroupedByNearness) {
  const Frame& f = GetParam();
  ProbeScreen s;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.window(), 20000));
  QCoreApplication::processEvents();
  serverCaughtUp();
  DamageReports reports(s.window().winId());
  ASSERT_TRUE(reports.watching()) << "no X server with the damage extension on $DISPLAY";
  reports.take();  // nothing of the first paints

  f.change(s);
  QCoreApplication::processEvents();
  serverCaughtUp();
  std::vector<DamageBox> sent = reports.take();
  std::vector<DamageBox> expected = f.sent;
  std::sort(sent.begin(), sent.end());
  std::sort(expected.begin(), expected.end());
  std::string seen;
  for (const DamageBox& b : sent) {
    seen += " " + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.width) + "x" +
            std::to_string(b.height);
  }
  EXPECT_EQ(sent, expected) << f.what << ": sent" << seen;
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameSent, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<Frame>& i) { return "frame" + std::to_string(i.index); });

}  // namespace
}  // namespace zelmora

int main(int argc, char** argv) {
  // As the program runs: its windows are sent over the X connection, not through shared memory.
  qputenv("QT_XCB_NO_MITSHM", "1");
  qputenv("QT_QPA_PLATFORM", "xcb");
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
