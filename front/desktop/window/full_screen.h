#pragma once
// Full screen on and off for a screen's window (F11, Alt+Return). The window itself then fits
// its content into whatever size it gets.
namespace zelmora {

class FormWindow;

// Makes the window fill its screen, or brings it back to the size and place it had before.
// True: done (the key goes no further); false without a window.
bool toggleFullScreen(FormWindow* window);

}  // namespace zelmora
