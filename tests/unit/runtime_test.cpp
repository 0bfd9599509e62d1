// Screens: load, show, unload, end, clicks, keys, the close box and message boxes.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "runtime/virtual_keys.h"
#include "tests/unit/test_support.h"

namespace zelmora::testing {
namespace {

// The screen is constructed but not shown, so a test can set handlers or send input before the
// first load.
class Runtime : public ::testing::Test, public RuntimeFixture {};

TEST_F(Runtime, ShowLoadsOnceWithStoredValuesThenTheLoadHandler) {
  // The handler runs between the "load" and "show" events, with stored values already in place: it
  // reads 100. Its move to 999 outlasts the second show, which must not load again.
  form.onLoad = [this] {
    note("Form_Load sees Pic at " + std::to_string(c("Pic").left()));
    c("Pic").setLeft(999);
  };
  program.show(form);
  program.show(form);  // a shown screen: nothing
  EXPECT_EQ(host.events, (std::vector<std::string>{"load Test", "Form_Load sees Pic at 100", "show Test"}));
  EXPECT_TRUE(form.loaded());
  EXPECT_EQ(c("Pic").left(), 999);
}

TEST_F(Runtime, UnloadDiscardsStateAndTheNextShowStartsFromStoredValues) {
  program.show(form);
  // A place, a text and an enabled flag are changed so that the reload has to restore all three
  // from the form's definition: 200, "0" and true.
  c("Pic").setTop(5000);
  c("A").setText("17");
  c("Stored").disable();
  program.unload(form);
  EXPECT_FALSE(form.loaded());
  program.show(form);
  EXPECT_EQ(c("Pic").top(), 200);
  EXPECT_EQ(c("A").text(), "0");
  EXPECT_TRUE(c("Stored").enabled());
}

TEST_F(Runtime, NestedUnloadOfTheSameScreenAddsNothing) {
  Form other(program, kBoxlessForm);
  // The handler runs before "unload Test" is recorded, so the other screen's load and show finish
  // inside the unload. The inner unload request must return without running this handler again.
  form.onUnload = [this, &other] {
    note("Form_Unload");
    program.unload(form);  // a request while already unloading
    program.show(other);
    note("Form_Unload done");
  };
  program.show(form);
  program.unload(form);
  program.unload(form);  // no longer loaded: nothing
  EXPECT_EQ(host.events, (std::vector<std::string>{"load Test", "show Test", "Form_Unload", "load Boxless",
                                                   "show Boxless", "Form_Unload done", "unload Test"}));
}

TEST_F(Runtime, EndStopsEverythingAtOnce) {
  Form other(program, kBoxlessForm);
  program.show(form);
  program.show(other);
  c("T100").enable();
  logTicks("T100");
  program.end();
  EXPECT_TRUE(program.ended());
  EXPECT_FALSE(form.loaded());
  EXPECT_FALSE(other.loaded());
  // No timer may stay due, although T100 was enabled above and Stored is enabled by its
  // definition.
  EXPECT_EQ(program.nextDue(), std::nullopt);
  program.advanceTo(1000);
  c("Button").onClick = [this] { note("clicked"); };
  EXPECT_FALSE(program.click(c("Button")));
  program.show(form);
  // With "end" still last, neither the clock's move to 1000, the click nor the new show has added
  // an event; T100 would have logged a tick.
  EXPECT_EQ(host.events.back(), "end");
}

TEST_F(Runtime, ClickReachesOnlyVisibleEnabledControlsOfLoadedScreens) {
  int clicks = 0;
  for (const char* name : {"Pic", "Button", "Inner"}) c(name).onClick = [&clicks] { ++clicks; };
  EXPECT_FALSE(program.click(c("Pic"))) << "screen not loaded";
  program.show(form);
  struct Case {
    const char* control;
    std::function<void()> setUp;
    bool delivered;
  };
  // The cases share one screen and run in order without undoing their set-up, so a control's
  // delivered click has to come before the case that hides or disables it. Three of the six clicks
  // arrive.
  const Case cases[] = {
      {"Pic", [] {}, true},    {"Pic", [this] { c("Pic").hide(); }, false},
      {"Button", [] {}, true}, {"Button", [this] { c("Button").disable(); }, false},
      {"Inner", [] {}, true},  {"Inner", [this] { c("Frame").hide(); }, false},  // its own flag still reads visible
  };
  int expected = 0;
  for (const Case& k : cases) {
    k.setUp();
    EXPECT_EQ(program.click(c(k.control)), k.delivered) << k.control;
    expected += k.delivered ? 1 : 0;
  }
  // Hiding Frame leaves Inner's own flag set, so whether a click lands depends on the enclosing
  // frame too, not on visible() alone.
  EXPECT_TRUE(c("Inner").visible());
  EXPECT_EQ(clicks, expected);
}

TEST_F(Runtime, KeysGoToTheScreensKeyHandler) {
  std::vector<int> keys;
  form.onKeyDown = [&keys](int code) { keys.push_back(code); };
  // A key sent before the load is dropped, not kept for later: the list below holds just the two
  // sent after the show.
  program.keyDown(form, vk::kLeft);  // not loaded yet
  program.show(form);
  program.keyDown(form, vk::kLeft);
  program.keyDown(form, vk::kControl);
  EXPECT_EQ(keys, (std::vector<int>{vk::kLeft, vk::kControl}));
}

TEST_F(Runtime, AScreenFindsAnotherByItsNameOrThrows) {
  Form other(program, kBoxlessForm);
  // Neither screen has been shown, so the lookup covers screens that exist in the program, loaded
  // or not. An unknown or empty name throws instead of returning null.
  EXPECT_EQ(&form.otherScreen("Boxless"), &other);
  EXPECT_EQ(&other.otherScreen("Test"), &form);
  EXPECT_THROW(form.otherScreen("Spiel"), std::logic_error);
  EXPECT_THROW(form.otherScreen(""), std::logic_error);
}

TEST_F(Runtime, CloseBoxUnloadsOnlyWindowsThatHaveOne) {
  Form boxless(program, kBoxlessForm);
  program.show(form);
  program.show(boxless);
  // kBoxlessForm sets closeBox to false, so this request changes nothing, while the same call on
  // the test form unloads it.
  program.close(boxless);
  program.close(form);
  EXPECT_TRUE(boxless.loaded());
  EXPECT_FALSE(form.loaded());
}

TEST_F(Runtime, MessageBoxMakesTheHandlerWaitAndMarksTheProgramBusy) {
  program.show(form);
  bool busyDuringBox = false;
  // The recording host calls this inside messageBox, while the click handler is still waiting in
  // msgBox. B therefore reads "1": the write before the box is visible and the one after it has
  // not run.
  host.duringMessageBox = [this, &busyDuringBox] {
    busyDuringBox = program.busy();
    note("box open, B reads " + c("B").text());
  };
  c("Button").onClick = [this] {
    c("B").setText("1");
    program.msgBox("Hallo");
    c("B").setText("2");
    note("after box, B reads " + c("B").text());
  };
  program.click(c("Button"));
  EXPECT_TRUE(busyDuringBox);
  EXPECT_FALSE(program.busy());
  EXPECT_EQ(host.events, (std::vector<std::string>{"load Test", "show Test", "msgbox Hallo", "box open, B reads 1",
                                                   "ok", "after box, B reads 2"}));
}

TEST_F(Runtime, PortsForSoundAndPrinting) {
  program.show(form);
  program.playSound(SoundId::Game);
  // Playing the same sound again reaches the host a second time; repeats are not merged.
  program.playSound(SoundId::Game);
  program.printForm(form);
  EXPECT_EQ(host.events,
            (std::vector<std::string>{"load Test", "show Test", "sound game", "sound game", "print Test"}));
}

}  // namespace
}  // namespace zelmora::testing

namespace zelmora::testing {
namespace {

TEST_F(Runtime, NoEventStartsWhileAHandlerWaitsForAMessageBox) {
  program.show(form);
  int keys = 0;
  form.onKeyDown = [&keys](int) { ++keys; };
  c("T100").enable();
  logTicks("T100");
  bool clickTaken = true;
  host.duringMessageBox = [this, &clickTaken] {
    // What a player might do while the box is open: all of it is dropped.
    clickTaken = program.click(c("Pic"));
    program.keyDown(form, vk::kControl);
    // The clock must refuse this move altogether. If it were kept for later, now() would not read
    // 0 after the box closes.
    program.advanceTo(500);
    program.close(form);
  };
  c("Button").onClick = [this] { program.msgBox("Moment"); };
  program.click(c("Button"));
  EXPECT_FALSE(clickTaken);
  EXPECT_EQ(keys, 0);
  EXPECT_TRUE(form.loaded());
  EXPECT_EQ(program.now(), 0);
  // T100 was enabled at time 0 with an interval of 100, so its first tick falls here, unaffected
  // by the dropped move to 500.
  program.advanceTo(100);
  EXPECT_EQ(host.events.back(), "T100@100");
}

// Every sum the handlers make of two places and a step must stay inside an int.
TEST_F(Runtime, PlacesSizesAndIntervalsSaturateAtTheLimit) {
  program.show(form);
  Control& pic = c("Pic");
  struct Case {
    // Pointers to the setter and getter let one loop put all four properties through the same
    // steps.
    void (Control::*set)(int);
    int (Control::*get)() const;
  };
  for (const Case& k : {Case{&Control::setLeft, &Control::left}, Case{&Control::setTop, &Control::top},
                        Case{&Control::setWidth, &Control::width}, Case{&Control::setHeight, &Control::height}}) {
    (pic.*k.set)(kLargestPlace - 100);
    (pic.*k.set)((pic.*k.get)() + 240);
    // The sum passed in was kLargestPlace + 140, computed as an int before the setter could clamp
    // it. The limit must therefore lie far enough below the int maximum to leave room for such
    // steps.
    EXPECT_EQ((pic.*k.get)(), kLargestPlace);
    (pic.*k.set)(-kLargestPlace + 100);
    (pic.*k.set)((pic.*k.get)() - 240);
    // The lower limit mirrors the upper one, for width and height as well: sizes are not cut off
    // at zero.
    EXPECT_EQ((pic.*k.get)(), -kLargestPlace);
    (pic.*k.set)(std::numeric_limits<int>::min());
    EXPECT_EQ((pic.*k.get)(), -kLargestPlace);
  }
  c("T100").setInterval(std::numeric_limits<int>::max());
  EXPECT_EQ(c("T100").interval(), kLargestPlace);
  form.setHeight(std::numeric_limits<int>::min());
  EXPECT_EQ(form.height(), -kLargestPlace);
}

}  // namespace
}  // namespace zelmora::testing
