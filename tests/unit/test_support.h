/*
 * Gives the unit tests a host that records calls as text, two small form definitions and a fixture
 * joining host, random source, program and form. Host calls and the notes written by test handlers
 * land in the same events list, so one comparison checks their order across both.
 */
#pragma once
// A small screen and a recording host for the runtime's unit tests.
#include <array>
#include <string>
#include <vector>

#include "runtime/form.h"
#include "runtime/host.h"
#include "runtime/program.h"
#include "runtime/random_source.h"

namespace zelmora::testing {

class RecordingHost : public Host {
 public:
  std::vector<std::string> events;
  // May stay empty; the box then closes at once.
  std::function<void()> duringMessageBox;  // runs while the box is "open"

  void messageBox(std::string_view text) override {
    events.push_back("msgbox " + std::string(text));
    // Whatever the callback notes falls between the "msgbox" and "ok" lines. The test for an empty
    // function matters, as calling one throws.
    if (duringMessageBox) duringMessageBox();
    events.push_back("ok");
  }
  void playSound(SoundId s) override {
    switch (s) {
      case SoundId::Title: return events.push_back("sound title");
      case SoundId::Game: return events.push_back("sound game");
    }
  }
  void printForm(Form& f) override { events.push_back("print " + std::string(f.name())); }
  void formLoading(Form& f) override { events.push_back("load " + std::string(f.name())); }
  void formShown(Form& f) override { events.push_back("show " + std::string(f.name())); }
  void formUnloaded(Form& f) override { events.push_back("unload " + std::string(f.name())); }
  void programEnded() override { events.push_back("end"); }
};

using K = ControlKind;
// Inner lies in Frame, for tests of hiding through a container. T100 and T50 start disabled and
// tick once a test enables them; Stored starts enabled, so a reload can be seen to restore it.
inline constexpr auto kTestControls = std::to_array<ControlDef>({
    {.kind = K::TextField, .name = "A", .text = "0"},
    {.kind = K::TextField, .name = "B", .text = "0"},
    {.kind = K::Picture, .name = "Pic", .left = 100, .top = 200, .width = 480, .height = 480},
    {.kind = K::Button, .name = "Button"},
    {.kind = K::Frame, .name = "Frame"},
    {.kind = K::Picture, .name = "Inner", .frame = "Frame"},
    {.kind = K::Timer, .name = "T100", .enabled = false, .interval = 100},
    {.kind = K::Timer, .name = "T50", .enabled = false, .interval = 50},
    {.kind = K::Timer, .name = "Stored", .enabled = true, .interval = 1000},
});

inline constexpr FormDef kTestForm{.name = "Test",
                                   .window = {.clientWidth = 1500, .clientHeight = 1500},
                                   .controls = kTestControls,
                                   .drawingOrder = {}};
inline constexpr FormDef kBoxlessForm{.name = "Boxless",
                                      .window = {.clientWidth = 1500, .clientHeight = 1500, .closeBox = false},
                                      .controls = {},
                                      .drawingOrder = {}};

// A runtime with one test screen whose every handler writes a line to the host's events.
struct RuntimeFixture {
  // Declaration order matters: the program takes the host and random source, and the form takes
  // the program. Destruction runs the other way, so the form goes first.
  RecordingHost host;
  MixingRandom random{7};
  Program program{host, random};
  Form form{program, kTestForm};

  Control& c(std::string_view name) { return form.control(name); }
  void note(const std::string& s) { host.events.push_back(s); }
  void logTicks(std::string_view name) {
    Control& t = c(name);
    // Logs lines such as "T100@100", name and program time. The timer is not enabled here; the
    // caller does that. The capture refers to the form's control, so it stays valid after this
    // function returns.
    t.onTimer = [this, &t] { note(std::string(t.name()) + "@" + std::to_string(program.now())); };
  }
};

}  // namespace zelmora::testing
