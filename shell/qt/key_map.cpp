// Qt keys and X11 scan codes to Windows virtual-key codes.
#include "shell/qt/key_map.h"

#include <string>

namespace zelmora {

namespace {

struct KeyPair {
  int qt;
  int vk;
};

constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},      {Qt::Key_Return, 13},      {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},      {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},     {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},   {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},       {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},       {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},     {Qt::Key_Help, 47},        {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},    {Qt::Key_Super_R, 92},     {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},   {Qt::Key_ScrollLock, 145},
    // Punctuation on the German layout the screens were made with.
    {Qt::Key_Udiaeresis, 186}, {Qt::Key_Plus, 187},      {Qt::Key_Comma, 188},
    {Qt::Key_Minus, 189},      {Qt::Key_Period, 190},    {Qt::Key_NumberSign, 191},
    {Qt::Key_Odiaeresis, 192}, {Qt::Key_ssharp, 219},    {Qt::Key_AsciiCircum, 220},
    {Qt::Key_Dead_Circumflex, 220}, {Qt::Key_Dead_Acute, 221}, {Qt::Key_Adiaeresis, 222},
    {Qt::Key_Less, 226},       {Qt::Key_Greater, 226},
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
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 96 + (qtKey - Qt::Key_0);
    switch (qtKey) {
      case Qt::Key_Asterisk: return 106;
      case Qt::Key_Plus: return 107;
      case Qt::Key_Minus: return 109;
      case Qt::Key_Comma:
      case Qt::Key_Period: return 110;
      case Qt::Key_Slash: return 111;
      default: break;
    }
  }
  // The digit row by position (evdev key codes 10..19 are 1..9, 0).
  if (nativeScanCode >= 10 && nativeScanCode <= 19) {
    return nativeScanCode == 19 ? 48 : 49 + static_cast<int>(nativeScanCode - 10);
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  for (const KeyPair& k : kKeys) {
    if (k.qt == qtKey) return k.vk;
  }
  // A letter of another script (Cyrillic, Greek, ...): the key's letter on the US layout, as
  // the desktop the game was made for gives it, so that player 2 can play on any layout.
  if (qtKey > 0x7f && qtKey < Qt::Key_Escape) return usLetterAt(nativeScanCode);
  return 0;
}

}  // namespace zelmora
