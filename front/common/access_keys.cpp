// Access keys: the letter a caption marks, and the button it belongs to.
#include "front/common/access_keys.h"

#include "front/common/caption_marker.h"

namespace zelmora {

char accessKey(const char* caption) { return caption ? readCaptionMarker(caption).key : 0; }

Control* accessKeyButton(const Form& form, char key) {
  if (key == 0) return nullptr;
  for (const auto& c : form.controls()) {
    if (c->kind() != ControlKind::Button || !c->visibleOnScreen() || !c->enabled()) continue;
    if (accessKey(c->caption().c_str()) == key) return c.get();
  }
  return nullptr;
}

}  // namespace zelmora
