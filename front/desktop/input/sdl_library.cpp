// Loads SDL's game controller calls when the first pad appears, and starts SDL without its
// signal handlers or event queue.
#include "front/desktop/input/sdl_library.h"

#include <string>

#include "front/desktop/platform/runtime_library.h"
#include "front/desktop/platform/terminal_message.h"

namespace zelmora {

namespace {

constexpr std::uint32_t kInitJoystick = 0x200, kInitGameController = 0x2000;
constexpr int kIgnore = 0;

const SdlLibrary* loadOnce() {
  static SdlLibrary sdl;
  const LibrarySymbol symbols[] = {
      {"SDL_Init", sdl.init},
      {"SDL_GetError", sdl.getError},
      {"SDL_SetHint", sdl.setHint},
      {"SDL_JoystickEventState", sdl.joystickEventState},
      {"SDL_GameControllerEventState", sdl.gameControllerEventState},
      {"SDL_GameControllerUpdate", sdl.gameControllerUpdate},
      {"SDL_NumJoysticks", sdl.numJoysticks},
      {"SDL_IsGameController", sdl.isGameController},
      {"SDL_JoystickGetDeviceInstanceID", sdl.deviceInstanceId},
      {"SDL_GameControllerOpen", sdl.open},
      {"SDL_GameControllerClose", sdl.close},
      {"SDL_GameControllerGetAttached", sdl.attached},
      {"SDL_GameControllerGetAxis", sdl.axis},
      {"SDL_GameControllerGetButton", sdl.button},
      {"SDL_GameControllerPath", sdl.path},  // SDL 2.24 or later
      {"SDL_JoystickAttachVirtual", sdl.attachVirtual},
      {"SDL_JoystickDetachVirtual", sdl.detachVirtual},
      {"SDL_JoystickOpen", sdl.joystickOpen},
      {"SDL_JoystickClose", sdl.joystickClose},
      {"SDL_JoystickInstanceID", sdl.joystickInstanceId},
      {"SDL_JoystickSetVirtualAxis", sdl.setVirtualAxis},
      {"SDL_JoystickSetVirtualButton", sdl.setVirtualButton},
  };
  std::string why;
  if (!loadRuntimeLibrary({"libSDL2-2.0.so.0"}, symbols, &why)) {
    tellTerminal("Gamepads brauchen libsdl2-2.0-0 (2.24 oder neuer): " + why);
    return nullptr;
  }
  // The program keeps its own signal handling; SDL only reads the pads.
  sdl.setHint("SDL_NO_SIGNAL_HANDLERS", "1");
  if (sdl.init(kInitJoystick | kInitGameController) != 0) {
    tellTerminal(std::string("Gamepads: ") + sdl.getError());
    return nullptr;
  }
  // The pads' states are read after each wake-up; no event queue fills up unread.
  sdl.joystickEventState(kIgnore);
  sdl.gameControllerEventState(kIgnore);
  return &sdl;
}

const SdlLibrary*& instance() {
  static const SdlLibrary* sdl = nullptr;
  return sdl;
}

}  // namespace

const SdlLibrary* SdlLibrary::load() {
  static const bool once = (instance() = loadOnce(), true);
  (void)once;
  return instance();
}

bool SdlLibrary::loaded() { return instance() != nullptr; }

}  // namespace zelmora
