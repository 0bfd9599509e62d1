// KeyboardEvent.code and .key to Windows virtual-key codes.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include "front/browser/key_codes.h"

#include "runtime/virtual_keys.h"

namespace zelmora {
namespace {

// Turns a browser key event into one virtual-key number by trying rules in a fixed order and
// returning at the first that fits. A single Latin letter typed by the key wins, then the letter
// in its place name, then the numbered digit, keypad and function keys, and last a linear search
// of the table. The numbered keys are computed and so have no rows in the table. Nothing is stored
// between calls, so the same two strings give the same result for a press and its release.
struct CodePair {
  std::string_view code;
  int vk;
};
// Keys by their place; the punctuation as on the German layout the screens were made with.
constexpr CodePair kCodes[] = {
    {"Backspace", vk::kBackspace},   {"Tab", vk::kTab},
    {"Enter", vk::kReturn},          {"NumpadEnter", vk::kReturn},
    {"ShiftLeft", vk::kShift},       {"ShiftRight", vk::kShift},
    {"ControlLeft", vk::kControl},   {"ControlRight", vk::kControl},
    {"AltLeft", vk::kAlt},           {"AltRight", vk::kAlt},
    {"Pause", vk::kPause},           {"CapsLock", vk::kCapsLock},
    {"Escape", vk::kEscape},         {"Space", vk::kSpace},
    {"PageUp", vk::kPageUp},         {"PageDown", vk::kPageDown},
    {"End", vk::kEnd},               {"Home", vk::kHome},
    {"ArrowLeft", vk::kLeft},        {"ArrowUp", vk::kUp},
    {"ArrowRight", vk::kRight},      {"ArrowDown", vk::kDown},
    {"PrintScreen", vk::kPrintScreen}, {"Insert", vk::kInsert},
    {"Delete", vk::kDelete},         {"Help", vk::kHelp},
    {"MetaLeft", vk::kLeftWindows},  {"MetaRight", vk::kRightWindows},
    {"ContextMenu", vk::kMenu},      {"NumLock", vk::kNumLock},
    {"ScrollLock", vk::kScrollLock}, {"NumpadMultiply", vk::kMultiply},
    {"NumpadAdd", vk::kAdd},         {"NumpadSubtract", vk::kSubtract},
    {"NumpadDecimal", vk::kDecimal}, {"NumpadDivide", vk::kDivide},
    {"BracketLeft", vk::kOem1},      {"BracketRight", vk::kOemPlus},
    {"Comma", vk::kOemComma},        {"Minus", vk::kOem4},
    {"Period", vk::kOemPeriod},      {"Backslash", vk::kOem2},
    {"Semicolon", vk::kOem3},        {"Backquote", vk::kOem5},
    {"Equal", vk::kOem6},            {"Quote", vk::kOem7},
    {"IntlBackslash", vk::kOem102},  {"Slash", vk::kOemMinus},
};

bool isLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "Digit7" -> 7, "F12" -> 12, "Numpad3" -> 3 after the prefix; -1 when the rest is no number.
int numberAfter(std::string_view code, std::string_view prefix) {
  // A bare prefix is refused too; otherwise "F" alone would count as number 0.
  if (code.substr(0, prefix.size()) != prefix || code.size() == prefix.size()) return -1;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    // One character that is no digit refuses the whole name: "NumpadEnter" gives -1 here and is
    // found in the table instead.
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

}  // namespace

int browserKeyCode(std::string_view code, std::string_view key) {
  // A letter's virtual-key code is its ASCII capital, so "z" typed at "KeyY" gives 'Z'. A
  // non-Latin letter takes more than one byte in UTF-8, fails the size test and falls to the place
  // name below.
  if (key.size() == 1 && isLatinLetter(key[0])) return upper(key[0]);
  if (code.size() == 4 && code.substr(0, 3) == "Key" && isLatinLetter(code[3])) return code[3];
  if (const int d = numberAfter(code, "Digit"); d >= 0 && d <= 9) return vk::kDigit0 + d;
  if (const int d = numberAfter(code, "Numpad"); d >= 0 && d <= 9) return vk::kNumpad0 + d;
  // Counted from F1, so "F12" gives kF1 + 11; the bounds keep "F0" and "F25" out.
  if (const int f = numberAfter(code, "F"); f >= 1 && f <= 24) return vk::kF1 + f - 1;
  for (const CodePair& p : kCodes) {
    if (p.code == code) return p.vk;
  }
  return 0;
}

}  // namespace zelmora
