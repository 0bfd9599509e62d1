#pragma once
// Alt with a letter presses the button whose caption marks that letter ("&Weiter": Alt+W), on
// the desktop and in the browser alike.
#include "runtime/control.h"
#include "runtime/form.h"

namespace zelmora {

// The access key of a caption ("&Weiter" -> 'W'), upper case; 0 if it has none (see
// readCaptionMarker).
char accessKey(const char* caption);

// The button of the form that the access key presses: shown, enabled and marked with that
// letter; null when none is.
Control* accessKeyButton(const Form& form, char key);

}  // namespace zelmora
