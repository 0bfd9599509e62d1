/*
 * Looks up SDL2's joystick and game controller calls at run time, so the program starts without
 * the library and merely goes without gamepads. SdlLibrary::load() runs loadOnce() on its first
 * call, which opens the library, fills the table of function pointers and initialises SDL. The
 * outcome, a table or null, stays in instance(), where loaded() reads it without starting a load.
 */
#include "shell/qt/sdl_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace zelmora {

namespace {

constexpr std::uint32_t kInitJoystick = 0x200, kInitGameController = 0x2000;
constexpr int kIgnore = 0;

// The cast gives the untyped address the type of the field F, so a field's declaration must match
// SDL's real signature; nothing checks it here.
template <typename F>
bool bind(void* handle, F& f, const char* name) {
  f = reinterpret_cast<F>(dlsym(handle, name));
  return f != nullptr;
}

// Returns null on each failure after a line on stderr.
const SdlLibrary* loadOnce() {
  void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "zelmora: gamepads need libsdl2-2.0-0: %s\n", dlerror());
    return nullptr;
  }
  static SdlLibrary sdl;
  // The chain stops at the first missing name, leaving the later pointers unset; such a
  // half-filled table is not handed out.
  const bool all =
      bind(handle, sdl.init, "SDL_Init") && bind(handle, sdl.getError, "SDL_GetError") &&
      bind(handle, sdl.setHint, "SDL_SetHint") &&
      bind(handle, sdl.joystickEventState, "SDL_JoystickEventState") &&
      bind(handle, sdl.gameControllerEventState, "SDL_GameControllerEventState") &&
      bind(handle, sdl.gameControllerUpdate, "SDL_GameControllerUpdate") &&
      bind(handle, sdl.numJoysticks, "SDL_NumJoysticks") &&
      bind(handle, sdl.isGameController, "SDL_IsGameController") &&
      bind(handle, sdl.deviceInstanceId, "SDL_JoystickGetDeviceInstanceID") &&
      bind(handle, sdl.open, "SDL_GameControllerOpen") &&
      bind(handle, sdl.close, "SDL_GameControllerClose") &&
      bind(handle, sdl.attached, "SDL_GameControllerGetAttached") &&
      bind(handle, sdl.axis, "SDL_GameControllerGetAxis") &&
      bind(handle, sdl.button, "SDL_GameControllerGetButton") &&
      bind(handle, sdl.path, "SDL_GameControllerPath") &&
      bind(handle, sdl.attachVirtual, "SDL_JoystickAttachVirtual") &&
      bind(handle, sdl.detachVirtual, "SDL_JoystickDetachVirtual") &&
      bind(handle, sdl.joystickOpen, "SDL_JoystickOpen") &&
      bind(handle, sdl.joystickClose, "SDL_JoystickClose") &&
      bind(handle, sdl.joystickInstanceId, "SDL_JoystickInstanceID") &&
      bind(handle, sdl.setVirtualAxis, "SDL_JoystickSetVirtualAxis") &&
      bind(handle, sdl.setVirtualButton, "SDL_JoystickSetVirtualButton");
  if (!all) {
    std::fprintf(stderr, "zelmora: gamepads need SDL 2.24 or later\n");
    return nullptr;
  }
  // The program keeps its own signal handling; SDL only reads the pads.
  sdl.setHint("SDL_NO_SIGNAL_HANDLERS", "1");
  if (sdl.init(kInitJoystick | kInitGameController) != 0) {
    std::fprintf(stderr, "zelmora: gamepads: %s\n", sdl.getError());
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
  // A static's initialiser runs once, so a failed load is remembered too: later calls return null
  // without another try or message.
  static const bool once = (instance() = loadOnce(), true);
  (void)once;
  return instance();
}

bool SdlLibrary::loaded() { return instance() != nullptr; }

}  // namespace zelmora
