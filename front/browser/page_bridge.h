#pragma once
// The calls from the program out to the page's script: the one wake-up, frames, full screen,
// the end, and the dialogs the program waits for. The only file of the browser's host that
// speaks JavaScript.
#include <string_view>

namespace zelmora::page {

// The wake-up in `ms` milliseconds; a negative time cancels it.
void wakeIn(double ms);
void requestFrame();
void toggleFullScreen();
void programEnded();
// After each frame: the front window's frame where the page shows it, in device pixels (empty
// when none is open), and what the touch controls show.
void frontWindow(double x, double y, double w, double h, int touchState);
// Suspends the program until the dialog's OK.
void messageBox(std::string_view caption, std::string_view text);

}  // namespace zelmora::page
