// Each screen, at moments where it stands still on a held clock, pixel for pixel as recorded in
// tests/gui/screens: both what the window sent (painted by region as changes came) and the
// window painted whole. ZELMORA_WRITE_SCREENS=1 records the images afresh instead.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "app/app.h"
#include "game/player_keys.h"
#include "front/desktop/qt_host.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/window/message_box.h"
#include "front/desktop/window/paint_check.h"

namespace zelmora {
namespace {

struct Moment {
  const char* name;
  // Brings the program to the moment; returns the screen to look at.
  std::function<Form&(App&)> reach;
};

Form& chosenOnePlayer(App& app) {
  Form& spiel = app.spiel();
  app.program().show(spiel);
  for (const auto& c : spiel.controls()) {
    if (c->def().picture == PictureId::OnePlayerChoice) app.program().click(*c);
  }
  return spiel;
}

Form& onePlayerGame(App& app) {
  Form& spiel = chosenOnePlayer(app);
  app.program().click(spiel.control("Image14"));
  return spiel;
}

// A one-player game left to itself: the objects crash into the rocket that nobody steers until
// the lives are gone, and the results view stands. Every message box is answered as it shows.
Form& lostGame(App& app) {
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [] { answerOpenMessageBox(); });
  answer.start(0);
  Form& spiel = onePlayerGame(app);
  app.program().advanceTo(10 * 60'000);
  return spiel;
}

Form& shown(App& app, Form& form, std::int64_t gameMs) {
  app.program().show(form);
  app.program().advanceTo(gameMs);
  return form;
}

// clang-format off
const Moment kMoments[] = {
    {"title-start", [](App& a) -> Form& { a.start(); return *a.program().forms().front(); }},
    {"title-1900ms", [](App& a) -> Form& { a.start(); a.program().advanceTo(1900); return *a.program().forms().front(); }},
    // The story told, the corner animations showing their first, second and third frame.
    {"title-16400ms", [](App& a) -> Form& { a.start(); a.program().advanceTo(16400); return *a.program().forms().front(); }},
    {"title-16200ms", [](App& a) -> Form& { a.start(); a.program().advanceTo(16200); return *a.program().forms().front(); }},
    {"title-16300ms", [](App& a) -> Form& { a.start(); a.program().advanceTo(16300); return *a.program().forms().front(); }},
    {"game-chooser", [](App& a) -> Form& { return shown(a, a.spiel(), 2000); }},
    {"game-one-player", [](App& a) -> Form& { return chosenOnePlayer(a); }},
    {"game-start", [](App& a) -> Form& { return onePlayerGame(a); }},
    {"game-2500ms", [](App& a) -> Form& { Form& f = onePlayerGame(a); a.program().advanceTo(2500); return f; }},
    {"game-over", [](App& a) -> Form& { return lostGame(a); }},
    {"help", [](App& a) -> Form& { return shown(a, a.erklaerung(), 0); }},
    {"help-page", [](App& a) -> Form& { Form& f = shown(a, a.erklaerung(), 0); a.program().click(f.control("Label3")); return f; }},
    {"credits-start", [](App& a) -> Form& { return shown(a, a.ende(), 0); }},
    {"credits-1200ms", [](App& a) -> Form& { return shown(a, a.ende(), 1200); }},
    // The last picture before the program ends.
    {"credits-2400ms", [](App& a) -> Form& { return shown(a, a.ende(), 2400); }},
};
// clang-format on

// Named in the test's listing by what it is.
void PrintTo(const Moment& x, std::ostream* os) { *os << x.name; }

class Screens : public ::testing::TestWithParam<Moment> {};

TEST_P(Screens, LookAsRecorded) {
  const Moment& m = GetParam();
  QtHost host(kPlayerKeys, [] { return std::int64_t{0}; });
  MixingRandom random(1);
  App app(host, random);
  host.attach(app.program());
  Form& form = m.reach(app);
  FormWindow* window = host.window(form);
  ASSERT_NE(window, nullptr) << m.name;
  QCoreApplication::processEvents();
  const QImage sent = shownPixels(*window);
  const QImage whole = wholeRendering(*window);
  const QString path = QStringLiteral(ZELMORA_SCREENS_DIR "/%1.png").arg(QString::fromLatin1(m.name));
  if (qEnvironmentVariableIntValue("ZELMORA_WRITE_SCREENS") == 1) {
    ASSERT_TRUE(whole.save(path)) << path.toStdString();
    return;
  }
  const QImage recorded = QImage(path).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(recorded.isNull()) << "no recording " << path.toStdString();
  ASSERT_EQ(whole.size(), recorded.size()) << m.name;
  EXPECT_EQ(differingRect(whole, recorded), QRect()) << m.name << ": painted whole";
  EXPECT_EQ(differingRect(sent, recorded), QRect()) << m.name << ": as sent";
  app.program().end();
}

INSTANTIATE_TEST_SUITE_P(Screens, Screens, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& i) {
                           std::string n = i.param.name;
                           for (char& ch : n) {
                             if (ch == '-') ch = '_';
                           }
                           return n;
                         });

}  // namespace
}  // namespace zelmora
