// The focus among a screen's clickable controls and what the navigation keys press: first on a
// made-up screen, then on the real screens through their declared roles.
#include "front/common/focus_ring.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/spiel.h"
#include "info/erklaerung.h"
#include "runtime/program.h"
#include "runtime/random_source.h"
#include "title/start.h"

namespace zelmora {
namespace {

// Checks which controls the focus can stand on, how it moves, and what navigate answers to each
// front action. The made-up screen sets up one condition at a time, such as a hidden frame or a
// role that names no control. The real screens are then taken from state to state by clicks, time
// and text changes, and asked again in each state. The host given to the program does nothing, so
// sounds, prints and message boxes have no effect here. Results are compared as text built by
// names and said.
class QuietHost : public Host {
 public:
  void messageBox(std::string_view) override {}
  void playSound(SoundId) override {}
  void printForm(Form&) override {}
};

// Keeps the order of the list, which is what the tests compare. The pointers are followed
// unchecked, so the list must hold no null.
std::vector<std::string> names(const std::vector<Control*>& controls) {
  std::vector<std::string> out;
  for (const Control* c : controls) out.emplace_back(c->name());
  return out;
}

// What a navigation key asks for, as "click X", "close", "focus X" or "none".
std::string said(const Navigation& n) {
  // The control is read only for Click and FocusMoved. None and Close return without touching it,
  // so they need not carry one.
  switch (n.kind) {
    case Navigation::Kind::None: return "none";
    case Navigation::Kind::Close: return "close";
    case Navigation::Kind::Click: return "click " + std::string(n.control->name());
    case Navigation::Kind::FocusMoved: return "focus " + std::string(n.control->name());
  }
  return "?";
}

// A made-up screen. Places: twips, top then left in reading order.
// clang-format off
using K = ControlKind;
// The table order differs from the reading order on purpose of the checks: Low comes first here
// but has top 900. InBox is placed relative to its frame, so its top in the window is 500 + 10 =
// 510, between RightTop at 100 and Low at 900. Taken without the frame, its 10 would put it ahead
// of LeftTop.
constexpr auto kControls = std::to_array<ControlDef>({
    {.kind = K::Picture, .name = "Low",      .left = 100,  .top = 900,  .width = 10, .height = 10},
    {.kind = K::Label,   .name = "RightTop", .left = 800,  .top = 100,  .width = 10, .height = 10},
    {.kind = K::Button,  .name = "LeftTop",  .left = 50,   .top = 100,  .width = 10, .height = 10},
    {.kind = K::Picture, .name = "Silent",   .left = 10,   .top = 10,   .width = 10, .height = 10},
    {.kind = K::Picture, .name = "Hidden",   .left = 10,   .top = 20,   .width = 10, .height = 10, .visible = false},
    {.kind = K::Frame,   .name = "Box",      .left = 0,    .top = 500,  .width = 900, .height = 300},
    {.kind = K::Picture, .name = "InBox",    .left = 300,  .top = 10,   .width = 10, .height = 10, .frame = "Box"},
    {.kind = K::Button,  .name = "Default",  .left = 400,  .top = 1000, .width = 10, .height = 10},
    {.kind = K::Button,  .name = "Back",     .left = 500,  .top = 1000, .width = 10, .height = 10},
});
// Tried in this order. Hidden starts invisible, so Default answers Enter until Hidden is shown.
constexpr auto kDefaults = std::to_array<const char*>({"Hidden", "Default"});
// Two roles lead nowhere: Silent exists but gets no click handler in SetUp, and no control is
// called "Nowhere". Both keys must then do nothing.
constexpr KeyRoles kRoles{.defaults = kDefaults, .help = "Silent", .back = "Back",
                          .onePlayer = "InBox", .twoPlayers = "Nowhere"};
// clang-format on
constexpr FormDef kMadeUp{.name = "MadeUp",
                          .window = {.clientWidth = 1500, .clientHeight = 1500},
                          .controls = kControls,
                          .drawingOrder = {},
                          .keyRoles = &kRoles};
// The same controls as kMadeUp without key roles, so a different answer can come only from the
// roles.
constexpr FormDef kNoRoles{.name = "NoRoles",
                           .window = {.clientWidth = 1500, .clientHeight = 1500},
                           .controls = kControls,
                           .drawingOrder = {}};

// Members are built in the order they are declared: the program needs the host and the random
// source, the forms need the program, the ring needs its form. Moving one up would hand out a
// reference to something not yet built.
struct MadeUp : ::testing::Test {
  QuietHost host;
  MixingRandom random{7};
  Program program{host, random};
  Form form{program, kMadeUp};
  Form bare{program, kNoRoles};
  // Built before SetUp installs the handlers and shows the form, so the ring has to look at the
  // controls when it is asked, not when it is made.
  FocusRing ring{form};

  void SetUp() override {
    // Every control but "Silent" and the frame has a click handler.
    for (Form* f : {&form, &bare}) {
      for (const auto& c : f->controls()) {
        // An empty handler is enough to make a control clickable. Silent goes without one and so
        // stays out of the focus order, although it is visible and has the smallest top.
        if (c->name() != "Silent" && c->name() != "Box") c->onClick = [] {};
      }
      program.show(*f);
    }
  }
  Control& c(const char* name) { return form.control(name); }
};

TEST_F(MadeUp, OnlyWhatAClickReachesInReadingOrder) {
  struct Case {
    const char* what;
    // Takes the fixture as an argument, so the table can describe a change that is carried out
    // only when its row is reached.
    std::function<void(MadeUp&)> change;
    std::vector<std::string> expected;
  };
  // By top, then left: LeftTop (100, 50), RightTop (100, 800), InBox (510, 300), Low (900, 100),
  // Default (1000, 400), Back (1000, 500).
  const std::vector<std::string> all{"LeftTop", "RightTop", "InBox", "Low", "Default", "Back"};
  const Case cases[] = {
      {"as stored: top, then left; a frame's child at its place in the window", [](MadeUp&) {}, all},
      {"a disabled button is left out",
       [](MadeUp& t) { t.c("Default").disable(); },
       {"LeftTop", "RightTop", "InBox", "Low", "Back"}},
      {"a hidden frame hides what it holds",
       [](MadeUp& t) { t.c("Box").hide(); },
       {"LeftTop", "RightTop", "Low", "Default", "Back"}},
      {"a control shown later joins at its place",
       [](MadeUp& t) { t.c("Hidden").show(); },
       {"Hidden", "LeftTop", "RightTop", "InBox", "Low", "Default", "Back"}},
      {"a moved control moves in the order",
       [](MadeUp& t) { t.c("Low").setTop(50); },
       {"Low", "LeftTop", "RightTop", "InBox", "Default", "Back"}},
  };
  for (const Case& k : cases) {
    // Undoes the change of the row before; otherwise Default, disabled in the second row, would
    // also be missing from the third. The click handlers have to outlive the reset, as SetUp does
    // not run again between rows.
    for (const auto& ctl : form.controls()) ctl->reset();
    k.change(*this);
    EXPECT_EQ(names(focusOrder(form)), k.expected) << k.what;
  }
  // Comes last because every row above needs the form loaded.
  program.unload(form);
  EXPECT_TRUE(focusOrder(form).empty()) << "an unloaded screen has nothing to click";
}

TEST_F(MadeUp, TabAndShiftTabWrapRound) {
  std::vector<std::string> forward, backward;
  // Six controls and seven steps: the seventh shows the wrap back to the first.
  for (int i = 0; i < 7; ++i) forward.emplace_back(ring.next()->name());
  // Without a focus, previous() has to begin at the last control. Left on LeftTop, where the
  // forward pass ended, the ring would reach Back by wrapping instead, and that start would go
  // unchecked.
  ring.clear();
  for (int i = 0; i < 7; ++i) backward.emplace_back(ring.previous()->name());
  EXPECT_EQ(forward, (std::vector<std::string>{"LeftTop", "RightTop", "InBox", "Low", "Default", "Back", "LeftTop"}));
  EXPECT_EQ(backward, (std::vector<std::string>{"Back", "Default", "Low", "InBox", "RightTop", "LeftTop", "Back"}));
}

TEST_F(MadeUp, TheFocusDropsWhenItsControlCanNoLongerBeClicked) {
  ring.next();
  ring.next();  // RightTop
  // refresh() returns true only when it drops the focus; here RightTop is still clickable and
  // keeps it.
  EXPECT_FALSE(ring.refresh());
  c("RightTop").hide();
  EXPECT_TRUE(ring.refresh());
  EXPECT_EQ(ring.focused(), nullptr);
  c("RightTop").show();
  ring.refresh();
  EXPECT_EQ(ring.focused(), nullptr) << "the focus does not come back by itself";
  // A button disabled while focused, without a refresh between: Enter presses the default.
  while (ring.focused() != &c("Back")) ring.next();
  c("Back").disable();
  // The ring still stands on Back, so the target must be checked at the moment of the key press.
  // Back is disabled and Hidden is invisible, which leaves Default.
  EXPECT_EQ(ring.activationTarget(), &c("Default"));
  // And Tab goes on from the start.
  EXPECT_EQ(ring.next(), &c("LeftTop"));
}

TEST_F(MadeUp, NothingToFocusLeavesTheKeyToTheScreen) {
  for (const auto& ctl : form.controls()) ctl->hide();
  // The answer must be None, not a focus move without a control: said() would follow the null
  // pointer.
  EXPECT_EQ(said(navigate(ring, FrontAction::FocusNext)), "none");
  EXPECT_EQ(said(navigate(ring, FrontAction::FocusPrevious)), "none");
  EXPECT_EQ(said(navigate(ring, FrontAction::Activate)), "none");
}

TEST_F(MadeUp, EachKeyPressesItsRoleWhenAClickReachesIt) {
  struct Case {
    const char* what;
    std::function<void(MadeUp&)> change;
    FrontAction action;
    std::string expected;
  };
  const Case cases[] = {
      {"Enter without focus: the first default a click reaches", [](MadeUp&) {}, FrontAction::Activate,
       "click Default"},
      {"Enter: an earlier default once it is shown", [](MadeUp& t) { t.c("Hidden").show(); }, FrontAction::Activate,
       "click Hidden"},
      {"Enter: no default reachable", [](MadeUp& t) { t.c("Default").disable(); }, FrontAction::Activate, "none"},
      {"Enter: the focused control before the default", [](MadeUp& t) { t.ring.next(); }, FrontAction::Activate,
       "click LeftTop"},
      {"Tab moves the focus", [](MadeUp&) {}, FrontAction::FocusNext, "focus LeftTop"},
      {"Shift+Tab moves it back", [](MadeUp&) {}, FrontAction::FocusPrevious, "focus Back"},
      {"Esc: the back control", [](MadeUp&) {}, FrontAction::Back, "click Back"},
      {"Esc: the back control hidden, nothing to close", [](MadeUp& t) { t.c("Back").hide(); }, FrontAction::Back,
       "none"},
      {"F1: a help control with no handler is no help", [](MadeUp&) {}, FrontAction::Help, "none"},
      {"1: a frame's child", [](MadeUp&) {}, FrontAction::OnePlayer, "click InBox"},
      {"1: its frame hidden", [](MadeUp& t) { t.c("Box").hide(); }, FrontAction::OnePlayer, "none"},
      {"2: a role naming no control", [](MadeUp&) {}, FrontAction::TwoPlayers, "none"},
      {"pause is not the focus's", [](MadeUp&) {}, FrontAction::Pause, "none"},
  };
  for (const Case& k : cases) {
    for (const auto& ctl : form.controls()) ctl->reset();
    // The ring outlives a row just as the controls do. It is cleared before the change, not after,
    // because one row sets the focus in its change; cleared later, Enter would press Default there
    // instead of LeftTop.
    ring.clear();
    k.change(*this);
    EXPECT_EQ(said(navigate(ring, k.action)), k.expected) << k.what;
  }
}

TEST_F(MadeUp, AScreenWithoutRolesStillMovesTheFocusButPressesNoRole) {
  FocusRing plain(bare);
  for (const FrontAction a :
       {FrontAction::Activate, FrontAction::Back, FrontAction::Help, FrontAction::OnePlayer, FrontAction::TwoPlayers}) {
    EXPECT_EQ(said(navigate(plain, a)), "none") << static_cast<int>(a);
  }
  // The order counts: in the loop Enter had neither focus nor default and gave "none". Once Tab
  // has put the focus on LeftTop, the same key clicks it, with no role involved.
  EXPECT_EQ(said(navigate(plain, FrontAction::FocusNext)), "focus LeftTop");
  EXPECT_EQ(said(navigate(plain, FrontAction::Activate)), "click LeftTop");
}

// --- The real screens, driven by their own handlers and timers ------------------------------

struct RealScreens : ::testing::Test {
  QuietHost host;
  MixingRandom random{7};
  Program program{host, random};
  // All three screens share one program, and none is shown here; each test shows the one it asks
  // about.
  Start start{program};
  Spiel spiel{program};
  Erklaerung info{program};

  // Every key's answer on a screen, in the order Enter, Esc, F1, 1, 2, and its focus order.
  static std::string keys(Form& f) {
    // A new ring has no focus, and none of the five actions below moves it, so the answer to Enter
    // is the screen's default.
    FocusRing ring(f);
    std::string out;
    for (const FrontAction a : {FrontAction::Activate, FrontAction::Back, FrontAction::Help, FrontAction::OnePlayer,
                                FrontAction::TwoPlayers}) {
      // navigate only names the click and does not carry it out, so all five keys can be asked
      // without changing the screen.
      out += said(navigate(ring, a)) + "; ";
    }
    for (const std::string& n : names(focusOrder(f))) out += n + " ";
    return out;
  }
};

TEST_F(RealScreens, TitleScreen) {
  program.show(start);
  EXPECT_EQ(keys(start), "none; close; none; none; none; ") << "before the buttons appear";
  // Moves the program's time forward directly, so the title's timers bring up the buttons without
  // any waiting.
  program.advanceTo(8000);
  EXPECT_EQ(keys(start), "click Image5; close; click Image6; none; none; Image5 Image6 ");
}

TEST_F(RealScreens, GameScreenThroughAGame) {
  program.show(spiel);
  EXPECT_EQ(keys(spiel), "none; none; click Image25; click Image31; click Image32; Image31 Image32 Image25 ")
      << "player-count choice";
  program.click(spiel.control("Image31"));
  // Image31 and Image32 can no longer be clicked after the choice, so 1 and 2 fall silent though
  // their roles are still declared.
  EXPECT_EQ(keys(spiel), "click Image14; none; click Image25; none; none; Image14 Image25 ") << "start picture";
  program.click(spiel.control("Image14"));
  EXPECT_EQ(keys(spiel), "none; none; none; none; none; ") << "in play";
  spiel.control("Text8").setText("0");  // the last life lost: game over, results
  // Three buttons can be clicked but none is a default: Enter does nothing until Tab has chosen
  // one.
  EXPECT_EQ(keys(spiel), "none; none; none; none; none; Command1 Command2 Command3 ") << "results";
  program.click(spiel.control("Command3"));
  EXPECT_EQ(keys(spiel), "none; none; click Image25; click Image31; click Image32; Image31 Image32 Image25 ")
      << "after the restart";
}

TEST_F(RealScreens, GameScreenVictoryAndTwoPlayerResults) {
  program.show(spiel);
  program.click(spiel.control("Image32"));
  program.click(spiel.control("Image14"));
  spiel.control("Text7").setText("6");  // the last level completed: the victory view
  EXPECT_EQ(keys(spiel), "click Command4; none; none; none; none; Command4 ") << "victory view";
  program.click(spiel.control("Command4"));
  EXPECT_EQ(keys(spiel), "none; none; none; none; none; Command2 Command3 ")
      << "two players: the print button is shown but disabled";
}

TEST_F(RealScreens, HelpScreen) {
  program.show(info);
  EXPECT_EQ(keys(info),
            "none; click Command1; none; none; none; Label2 Label31 Label4 Command1 Label3 Label35 Label5 ");
  FocusRing ring(info);
  // Steps through Label2, Label31, Label4 and Command1 to Label3, the fifth in the order above.
  // Enter gave "none" without a focus and now clicks the label.
  for (int i = 0; i < 5; ++i) ring.next();  // "Steuerung"
  EXPECT_EQ(said(navigate(ring, FrontAction::Activate)), "click Label3");
}

}  // namespace
}  // namespace zelmora
