// Qt keys and X11 scan codes to Windows virtual-key codes.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include "front/desktop/input/key_map.h"

#include <string>

#include "runtime/virtual_keys.h"

namespace zelmora {

namespace {

struct KeyPair {
  int qt;
  int vk;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, vk::kBackspace},   {Qt::Key_Tab, vk::kTab},
    {Qt::Key_Backtab, vk::kTab},           {Qt::Key_Clear, vk::kClear},
    {Qt::Key_Return, vk::kReturn},         {Qt::Key_Enter, vk::kReturn},
    {Qt::Key_Shift, vk::kShift},           {Qt::Key_Control, vk::kControl},
    {Qt::Key_Alt, vk::kAlt},               {Qt::Key_AltGr, vk::kAlt},
    {Qt::Key_Pause, vk::kPause},           {Qt::Key_CapsLock, vk::kCapsLock},
    {Qt::Key_Escape, vk::kEscape},         {Qt::Key_Space, vk::kSpace},
    {Qt::Key_PageUp, vk::kPageUp},         {Qt::Key_PageDown, vk::kPageDown},
    {Qt::Key_End, vk::kEnd},               {Qt::Key_Home, vk::kHome},
    {Qt::Key_Left, vk::kLeft},             {Qt::Key_Up, vk::kUp},
    {Qt::Key_Right, vk::kRight},           {Qt::Key_Down, vk::kDown},
    {Qt::Key_Print, vk::kPrintScreen},     {Qt::Key_Insert, vk::kInsert},
    {Qt::Key_Delete, vk::kDelete},         {Qt::Key_Help, vk::kHelp},
    {Qt::Key_Meta, vk::kLeftWindows},      {Qt::Key_Super_L, vk::kLeftWindows},
    {Qt::Key_Super_R, vk::kRightWindows},  {Qt::Key_Menu, vk::kMenu},
    {Qt::Key_NumLock, vk::kNumLock},       {Qt::Key_ScrollLock, vk::kScrollLock},
    // Punctuation on the German layout the screens were made with.
    {Qt::Key_Udiaeresis, vk::kOem1},       {Qt::Key_Plus, vk::kOemPlus},
    {Qt::Key_Comma, vk::kOemComma},        {Qt::Key_Minus, vk::kOemMinus},
    {Qt::Key_Period, vk::kOemPeriod},      {Qt::Key_NumberSign, vk::kOem2},
    {Qt::Key_Odiaeresis, vk::kOem3},       {Qt::Key_ssharp, vk::kOem4},
    {Qt::Key_AsciiCircum, vk::kOem5},      {Qt::Key_Dead_Circumflex, vk::kOem5},
    {Qt::Key_Dead_Acute, vk::kOem6},       {Qt::Key_Adiaeresis, vk::kOem7},
    {Qt::Key_Less, vk::kOem102},           {Qt::Key_Greater, vk::kOem102},
};

// The letters of the US layout by key position (X11 key codes, which are the Linux input key
// codes plus 8): the letter a key stands for where the active layout has no Latin letter on it.
constexpr struct {
  quint32 firstScanCode;
  const char* letters;
} kUsLetterRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};

int usLetterAt(quint32 nativeScanCode) {
  for (const auto& row : kUsLetterRows) {
    const quint32 length = static_cast<quint32>(std::char_traits<char>::length(row.letters));
    if (nativeScanCode >= row.firstScanCode && nativeScanCode < row.firstScanCode + length) {
      return row.letters[nativeScanCode - row.firstScanCode];
    }
  }
  return 0;
}

}  // namespace

int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
  // Keypad digits and operators have codes of their own.
  if (modifiers & Qt::KeypadModifier) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::kNumpad0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
      case Qt::Key_Asterisk: return vk::kMultiply;
      case Qt::Key_Plus: return vk::kAdd;
      case Qt::Key_Minus: return vk::kSubtract;
      case Qt::Key_Comma:
      case Qt::Key_Period: return vk::kDecimal;
      case Qt::Key_Slash: return vk::kDivide;
      default: break;
    }
  }
  // The digit row by position (evdev key codes 10..19 are 1..9, 0).
  if (nativeScanCode >= 10 && nativeScanCode <= 19) {
    return nativeScanCode == 19 ? vk::kDigit0 : vk::kDigit0 + 1 + static_cast<int>(nativeScanCode - 10);
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vk::kA + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::kDigit0 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::kF1 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : kKeys) {
    if (k.qt == qtKey) return k.vk;
  }
  // A letter of another script (Cyrillic, Greek, ...): the key's letter on the US layout, as
  // the desktop the game was made for gives it, so that player 2 can play on any layout.
  if (qtKey > 0x7f && qtKey < Qt::Key_Escape) return usLetterAt(nativeScanCode);
  return 0;
}

}  // namespace zelmora
