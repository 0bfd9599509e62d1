// Access keys: the letter after a single ampersand.
#include "front/common/access_keys.h"

#include <cctype>

namespace zelmora {

char accessKey(const char* caption) {
  if (!caption) return 0;
  for (const char* p = caption; *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {  // "&&" is a literal ampersand
      ++p;
      continue;
    }
    if (p[1] == '\0') return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

Control* accessKeyButton(const Form& form, char key) {
  if (key == 0) return nullptr;
  for (const auto& c : form.controls()) {
    if (c->kind() != ControlKind::Button || !c->visibleOnScreen() || !c->enabled()) continue;
    if (accessKey(c->caption().c_str()) == key) return c.get();
  }
  return nullptr;
}

}  // namespace zelmora
