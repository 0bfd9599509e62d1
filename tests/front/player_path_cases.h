#pragma once
// The player's path, case by case: input sequences as the window system gives them, and what
// the program must be told, the game clock and the pause state afterwards. Every front end's
// adapter runs the same table; a hand-driven clock drives the time.
// clang-format off
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/control_def.h"
#include "runtime/form.h"
#include "runtime/key_roles.h"
#include "front/common/pad_rules.h"

namespace zelmora::testing {

// A screen that steers and can be paused: a start button (Alt+L), a button whose click opens a
// message box, a back button (Esc, a pad's Back) and a timer that ticks while it is in play.
inline constexpr auto kPathControls = std::to_array<ControlDef>({
    {.kind = ControlKind::Button, .name = "Go", .left = 150, .top = 150, .width = 1050, .height = 450,
     .text = "&Los"},
    {.kind = ControlKind::Button, .name = "Box", .left = 1500, .top = 150, .width = 1050, .height = 450,
     .text = "Kiste"},
    {.kind = ControlKind::Button, .name = "Back", .left = 2850, .top = 150, .width = 1050, .height = 450,
     .text = "&Zurück"},
    {.kind = ControlKind::Timer, .name = "Tick", .enabled = false, .interval = 20},
});
inline constexpr auto kPathDefaults = std::to_array<const char*>({"Go"});
inline constexpr KeyRoles kPathRoles{.defaults = kPathDefaults, .back = "Back"};
inline const FormDef kPathForm{
    .name = "Bahn",
    .window = {.caption = "Bahn", .clientWidth = 4500, .clientHeight = 3000, .left = 300, .top = 150,
               .background = 0x000000, .keyRepeat = KeyRepeat::Steering},
    .controls = kPathControls,
    .drawingOrder = {},
    .keyRoles = &kPathRoles,
};

// What a step does.
enum class Do : std::uint8_t {
  Down,       // a key goes down (`key`, with `shift`, `alt`, `repeat` as the system says)
  Up,         // and up
  Wait,       // `ms` pass, then the wake-up the path asked for
  Pad,        // pad `pad` is in state `state`
  Click,      // a click on `control`
  BoxLate,    // the click on Box opens the message box; the keyboard goes to it, `ms` pass, it is
              // answered, and the keyboard stays away from the window after it
  FocusLost,  // the keyboard went to another program
  FocusBack,  // and came back
  Hidden,     // the window was minimised or hidden
};

// The keys by name; each front end's adapter knows them its own way.
enum class Key : std::uint8_t { Left, A, L, P, Pause, Return, M, F11, Tab };

struct Step {
  Do what;
  Key key = Key::Left;
  int ms = 0;
  bool alt = false;
  bool repeat = false;
  int pad = 0;
  PadState state{};
  const char* control = nullptr;
};

struct Outcome {
  // What the screen saw, each at the game time it saw it: "key CODE@T", "click NAME@T".
  std::vector<std::string> calls;
  std::int64_t gameNow = 0;
  bool paused = false;
  bool muted = false;
  bool noteShown = false;
  bool fullScreen = false;
};

struct PathCase {
  const char* name;
  bool inPlay;  // the screen's timer runs: a level in play, which leaving pauses
  std::vector<Step> steps;
  Outcome expected;
};

inline Step down(Key k, bool alt = false, bool repeat = false) { return {.what = Do::Down, .key = k, .alt = alt, .repeat = repeat}; }
inline Step up(Key k) { return {.what = Do::Up, .key = k}; }
inline Step wait(int ms) { return {.what = Do::Wait, .ms = ms}; }
inline Step pad(PadState s, int which = 1) { return {.what = Do::Pad, .pad = which, .state = s}; }
inline Step click(const char* control) { return {.what = Do::Click, .control = control}; }
inline Step step(Do what, int ms = 0) { return {.what = what, .ms = ms}; }

inline std::vector<PathCase> pathCases() {
  // The game's own key repeat on a desktop that repeats at 500 ms and 33 ms: at most 150 ms to the
  // first repeat, then the desktop's interval.
  return {
    {"HeldKeysRepeatOnTheSteeringScheduleEachOnItsOwn", true,
     {down(Key::Left), wait(149), wait(1), wait(33), down(Key::A), up(Key::A), wait(33), up(Key::Left), wait(100)},
     {{"key 37@0", "key 37@150", "key 37@183", "key 65@183", "key 37@216"}, 316}},
    {"ATapShorterThanTheDelayIsOneStep", true,
     {down(Key::Left), wait(100), up(Key::Left), wait(200)},
     {{"key 37@0"}, 300}},
    {"AltLetterClicksOncePerPressAndNeverRepeats", false,
     {down(Key::L, true), wait(200), down(Key::L, true, true), wait(200), up(Key::L), wait(10), down(Key::L, true)},
     {{"click Go@0", "click Go@410"}, 410}},
    {"APadFiresAndSteersOnTheSteeringSchedule", true,
     {pad({.dpadLeft = true}), wait(150), pad({}), pad({.south = true}), pad({}), wait(100)},
     {{"key 37@0", "key 37@150", "key 17@150"}, 250}},
    {"APadsStartBackAndDpadMoveAroundTheScreen", false,
     {pad({.dpadDown = true}), pad({}), pad({.dpadDown = true}), pad({}), pad({.dpadUp = true}), pad({}),
      pad({.start = true}), pad({}), pad({.back = true}), pad({})},
     {{"click Go@0", "click Back@0"}, 0}},
    {"WhilePausedOtherKeysAndClicksAreDroppedAndReturnGoesOn", true,
     {wait(30), down(Key::P), up(Key::P), wait(100), down(Key::Left), up(Key::Left), click("Go"),
      pad({.south = true}), pad({}), down(Key::Return), wait(50), down(Key::A)},
     {{"key 65@80"}, 80}},
    {"PauseKeyPausesAndPGoesOn", true,
     {down(Key::Pause), wait(500), down(Key::P), up(Key::P), wait(10), down(Key::A)},
     {{"key 65@10"}, 10}},
    {"APadsStartGoesOnWhilePaused", true,
     {down(Key::P), wait(500), pad({.start = true}), pad({}), wait(10)},
     {{}, 10}},
    {"TheKeyboardGoneElsewherePausesAGameInPlay", true,
     {wait(100), step(Do::FocusLost), wait(500), down(Key::A)},
     {{}, 100, true}},
    {"TheKeyboardGoneElsewhereOnTheTitlePausesNothing", false,
     {step(Do::FocusLost), wait(100), step(Do::FocusBack), down(Key::A)},
     {{"key 65@100"}, 100}},
    {"AMinimisedWindowPausesAGameInPlay", true,
     {wait(40), step(Do::Hidden), wait(300)},
     {{}, 40, true}},
    {"ABoxAnsweredWithTheKeyboardBackLatePausesNothing", true,
     {step(Do::BoxLate, 300), step(Do::FocusLost), wait(2000), step(Do::FocusBack), down(Key::A)},
     {{"click Box@0", "key 65@2000"}, 2000}},
    {"TheKeyboardBackFromTheBoxThenGoneAgainPauses", true,
     {step(Do::BoxLate, 300), step(Do::FocusBack), wait(100), step(Do::FocusLost), wait(100)},
     {{"click Box@0"}, 100, true}},
    {"MuteShowsItsNoteForTwoSecondsAndStaysOn", true,
     {down(Key::M), wait(1000)},
     {{}, 1000, false, true, true}},
    {"TheMuteNoteGoesAfterTwoSeconds", true,
     {down(Key::M), up(Key::M), wait(2000), down(Key::M), up(Key::M), down(Key::M), wait(2000)},
     {{}, 4000, false, true, false}},
    {"FullScreenTogglesWhilePausedToo", true,
     {down(Key::P), up(Key::P), down(Key::F11), up(Key::F11), wait(100)},
     {{}, 0, true, false, false, true}},
    {"TabMovesTheFocusAndReturnPressesIt", false,
     {down(Key::Tab), up(Key::Tab), down(Key::Tab), up(Key::Tab), down(Key::Tab), up(Key::Tab), down(Key::Return)},
     {{"click Back@0"}, 0}},
  };
}

// Records what the screen saw, with the program's time.
inline void recordCalls(Form& form, std::vector<std::string>& calls) {
  form.onKeyDown = [&form, &calls](int code) {
    calls.push_back("key " + std::to_string(code) + "@" + std::to_string(form.program().now()));
  };
  for (const char* name : {"Go", "Box", "Back"}) {
    Control& c = form.control(name);
    c.onClick = [&c, &calls] {
      calls.push_back("click " + std::string(c.name()) + "@" + std::to_string(c.form().program().now()));
    };
  }
  form.control("Box").onClick = [&form, &calls] {
    calls.push_back("click Box@" + std::to_string(form.program().now()));
    form.program().msgBox("Kiste");
  };
  form.control("Tick").onTimer = [] {};
}

}  // namespace zelmora::testing
