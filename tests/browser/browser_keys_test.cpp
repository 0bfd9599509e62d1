// Which keys the page leaves to the browser: reload, developer tools and Ctrl's shortcuts, but
// never a player's key or the front end's, also while player 1 holds Ctrl to fire.
#include <gtest/gtest.h>

#include <ostream>

#include "runtime/virtual_keys.h"
#include "front/browser/browser_keys.h"

namespace zelmora {
namespace {

// The game's keys: arrows and Ctrl, A D Q.
constexpr PlayerKeys kPlayers{{{vk::kLeft, vk::kRight, vk::kControl}, {vk::kA, vk::kD, vk::kQ}}};

// One key press and the verdict wanted for it. mods is the state during the press, so Ctrl's own
// row carries kCtrl. One keyCode can have opposite verdicts: 'R' stays with the browser under
// kCtrl but goes to the game under kNone.
struct KeepCase {
  const char* what;
  int keyCode;
  BrowserModifiers mods;
  bool browserKeeps;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in KeepCase's namespace; a
// failing row then shows its sentence instead of the struct's raw bytes.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.what; }

// The values are positional: Ctrl, Meta, Shift, Alt. Reordering the fields of BrowserModifiers
// would still compile but change what the rows test.
constexpr BrowserModifiers kNone{}, kCtrl{true, false, false, false}, kMeta{false, true, false, false},
    kCtrlShift{true, false, true, false}, kAlt{false, false, false, true};

// clang-format off
const KeepCase kCases[] = {
    {"a key the screens have no code for", 0,               kNone,      true},
    {"F5 reloads",                         vk::kF1 + 4,     kNone,      true},
    {"F12 opens the developer tools",      vk::kF1 + 11,    kNone,      true},
    {"Ctrl+R reloads",                     'R',             kCtrl,      true},
    {"Ctrl+Shift+R reloads afresh",        'R',             kCtrlShift, true},
    {"Ctrl+Shift+I: developer tools",      'I',             kCtrlShift, true},
    {"Ctrl+T opens a tab",                 'T',             kCtrl,      true},
    {"Ctrl+minus zooms",                   vk::kSubtract,   kCtrl,      true},
    {"Meta+L goes to the address bar",     'L',             kMeta,      true},
    {"F11 is the game's full screen",      vk::kF1 + 10,    kNone,      false},
    {"Alt+Return is full screen too",      vk::kReturn,     kAlt,       false},
    {"Tab moves the focus",                vk::kTab,        kNone,      false},
    {"Space presses",                      vk::kSpace,      kNone,      false},
    {"Esc backs out",                      vk::kEscape,     kNone,      false},
    {"F1 is the help",                     vk::kF1,         kNone,      false},
    {"a letter a screen may want",         'R',             kNone,      false},
    {"Alt with a letter: an access key",   'Z',             kAlt,       false},
    {"player 1's fire alone",              vk::kControl,    kCtrl,      false},
    {"player 1 steers while firing",       vk::kLeft,       kCtrl,      false},
    {"player 2's left while 1 fires",      'A',             kCtrl,      false},
    {"player 2's right while 1 fires",     'D',             kCtrl,      false},
    {"player 2 fires while 1 fires",       'Q',             kCtrl,      false},
    {"P pauses while 1 fires",             'P',             kCtrl,      false},
    {"M mutes while 1 fires",              'M',             kCtrl,      false},
    {"Shift alone",                        vk::kShift,      kNone,      false},
};
// clang-format on

class BrowserKeys : public testing::TestWithParam<KeepCase> {};

// The verdict depends on the players' keys: under kCtrl, 'A' is player 2's left and goes to the
// game, while 'T' stays with the browser. P and M are in neither player's set, so their rows check
// keys the game takes beyond kPlayers.
TEST_P(BrowserKeys, BrowserKeepsOnlyWhatTheGameDoesNotTake) {
  const KeepCase& c = GetParam();
  EXPECT_EQ(browserKeepsKey(c.keyCode, c.mods, kPlayers), c.browserKeeps);
}

// GoogleTest numbers the rows from 0 in the test names, so a row inserted in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Keys, BrowserKeys, testing::ValuesIn(kCases));

}  // namespace
}  // namespace zelmora
