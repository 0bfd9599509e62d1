#pragma once
// A browser key event to the virtual-key code the screens see: letters by the layout (the
// event's key), where the layout has no Latin letter on that key the US letter at its place
// (the event's code), every other key by its place.
#include <string_view>

namespace zelmora {

// 0 for a key the screens have no code for.
int browserKeyCode(std::string_view code, std::string_view key);

}  // namespace zelmora
