#pragma once
// Qt key events to the Windows virtual-key codes the screens' key handlers expect.
#include <Qt>
#include <QtGlobal>

namespace zelmora {

// The virtual-key code of a key press, or 0 for keys the screens never see.
// nativeScanCode is the X11/evdev key code where known (0 elsewhere); it keeps the digit row
// layout-independent, as it is on Windows, when Shift turns the digits into symbols, and gives
// the letter keys of layouts without Latin letters their US letter.
int windowsKeyCode(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);

}  // namespace zelmora
