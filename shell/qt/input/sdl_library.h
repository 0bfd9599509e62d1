#pragma once
// The few functions of SDL's game controller support that the pads need, from Debian's
// libsdl2-2.0-0, loaded when the first pad appears: no cost at start and no build dependency
// on SDL's headers. The declarations follow SDL 2's stable ABI (2.24 or later).
#include <cstdint>

namespace zelmora {

struct SdlLibrary {
  struct Controller;
  struct Joystick;

  // SDL_GameControllerAxis and SDL_GameControllerButton values.
  static constexpr int kAxisLeftX = 0;
  static constexpr int kButtonSouth = 0, kButtonRightShoulder = 10, kButtonDpadLeft = 13,
                       kButtonDpadRight = 14;
  static constexpr int kJoystickTypeGameController = 1;

  int (*init)(std::uint32_t flags);
  const char* (*getError)();
  int (*setHint)(const char* name, const char* value);
  int (*joystickEventState)(int state);
  int (*gameControllerEventState)(int state);
  void (*gameControllerUpdate)();
  int (*numJoysticks)();
  int (*isGameController)(int deviceIndex);
  std::int32_t (*deviceInstanceId)(int deviceIndex);
  Controller* (*open)(int deviceIndex);
  void (*close)(Controller*);
  int (*attached)(Controller*);
  std::int16_t (*axis)(Controller*, int axis);
  std::uint8_t (*button)(Controller*, int button);
  const char* (*path)(Controller*);  // the device file, where the pad has one
  // Pads that live inside the process, for tests and measurements.
  int (*attachVirtual)(int type, int axes, int buttons, int hats);
  int (*detachVirtual)(int deviceIndex);
  Joystick* (*joystickOpen)(int deviceIndex);
  void (*joystickClose)(Joystick*);
  std::int32_t (*joystickInstanceId)(Joystick*);
  int (*setVirtualAxis)(Joystick*, int axis, std::int16_t value);
  int (*setVirtualButton)(Joystick*, int button, std::uint8_t value);

  // Loads the library and starts its game controller support, once; null where the library
  // is not installed or cannot start (the pads then do nothing).
  static const SdlLibrary* load();
  // Whether load() has run with success: the library is in the process.
  static bool loaded();
};

}  // namespace zelmora
