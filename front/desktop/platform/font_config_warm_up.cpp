// The font configuration read ahead on a thread of its own while the first window opens.
#include "front/desktop/platform/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace zelmora {

FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { thread_.join(); }

}  // namespace zelmora
