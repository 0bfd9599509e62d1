// Browser keys to the screens' key codes: the players' keys, letters by layout, the US letter
// where the layout has none, digits, keypad and function keys, and keys with no code.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "runtime/virtual_keys.h"
#include "front/browser/key_codes.h"

namespace zelmora {
namespace {

struct KeyCase {
  const char* code;  // KeyboardEvent.code: the place on the keyboard
  const char* key;   // KeyboardEvent.key: what the layout puts there
  int want;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.code << " '" << c.key << "'"; }

const KeyCase kKeys[] = {
    // The players' keys.
    {"ArrowLeft", "ArrowLeft", vk::kLeft},
    {"ArrowRight", "ArrowRight", vk::kRight},
    {"ControlLeft", "Control", vk::kControl},
    {"ControlRight", "Control", vk::kControl},
    {"KeyA", "a", vk::kA},
    {"KeyD", "d", vk::kD},
    {"KeyQ", "q", vk::kQ},
    // Letters by layout: AZERTY has A where QWERTY has Q, and Shift changes nothing.
    {"KeyQ", "a", vk::kA},
    {"KeyA", "q", vk::kQ},
    {"KeyD", "D", vk::kD},
    // A layout without Latin letters: the US letter at that place.
    {"KeyA", "ф", vk::kA},
    {"KeyQ", "й", vk::kQ},
    // Digits, keypad, function keys.
    {"Digit0", "0", vk::kDigit0},
    {"Digit7", "/", vk::kDigit0 + 7},
    {"Numpad3", "3", vk::kNumpad0 + 3},
    {"F1", "F1", vk::kF1},
    {"F12", "F12", vk::kF1 + 11},
    {"Enter", "Enter", vk::kReturn},
    {"Space", " ", vk::kSpace},
    // The German layout's punctuation by place.
    {"Semicolon", "ö", vk::kOem3},
    {"Quote", "ä", vk::kOem7},
    {"IntlBackslash", "<", vk::kOem102},
    // No code for these.
    {"", "", 0},
    {"F25", "F25", 0},
    {"Digit", "", 0},
    {"KeyAB", "", 0},
    {"AudioVolumeUp", "AudioVolumeUp", 0},
};

class BrowserKeyCode : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyCode, GivesTheScreensCode) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(browserKeyCode(c.code, c.key), c.want);
}

INSTANTIATE_TEST_SUITE_P(Keys, BrowserKeyCode, ::testing::ValuesIn(kKeys));

}  // namespace
}  // namespace zelmora
