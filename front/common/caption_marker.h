#pragma once
// The '&' marker of captions, read once for every front end: "&&" stands for one ampersand, the
// first single '&' marks the letter after it (shown underlined, pressed with Alt), and any other
// single '&' is dropped.
#include <string>
#include <string_view>

namespace zelmora {

struct CaptionMarker {
  std::string shown;  // the caption as shown, markers gone, "&&" as "&" (UTF-8 as given)
  int marked = -1;    // byte index in `shown` of the marked letter; -1 for none
  char key = 0;       // that letter upper-cased: the access key; 0 for none
};

// Only an ASCII letter or digit can be marked: a key event names nothing else, and the first
// byte of a UTF-8 letter is no key. A marker before anything else (a space, "Ü") marks nothing,
// and what follows it is shown as written.
CaptionMarker readCaptionMarker(std::string_view caption);

}  // namespace zelmora
