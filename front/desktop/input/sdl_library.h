#pragma once
// The few functions of SDL's game controller support that the pads need, from Debian's
// libsdl2-2.0-0, loaded when the first pad appears: no cost at start. Unlike the other libraries
// loaded at run time, SDL's calls are not typed from its headers: the project declares these few
// itself, following SDL 2's stable ABI (2.24 or later), so that building needs no libsdl2-dev.
// Being our own declarations, the pointers are named for what they do.
#include <cstdint>

namespace zelmora {

struct SdlLibrary {
  struct Controller;
  struct Joystick;

  // SDL_GameControllerAxis and SDL_GameControllerButton values.
  static constexpr int kAxisLeftX = 0;
  static constexpr int kButtonSouth = 0, kButtonBack = 4, kButtonStart = 6, kButtonRightShoulder = 10,
                       kButtonDpadUp = 11, kButtonDpadDown = 12, kButtonDpadLeft = 13, kButtonDpadRight = 14;
  static constexpr int kJoystickTypeGameController = 1;

  int (*init)(std::uint32_t flags) = nullptr;
  const char* (*getError)() = nullptr;
  int (*setHint)(const char* name, const char* value) = nullptr;
  int (*joystickEventState)(int state) = nullptr;
  int (*gameControllerEventState)(int state) = nullptr;
  void (*gameControllerUpdate)() = nullptr;
  int (*numJoysticks)() = nullptr;
  int (*isGameController)(int deviceIndex) = nullptr;
  std::int32_t (*deviceInstanceId)(int deviceIndex) = nullptr;
  Controller* (*open)(int deviceIndex) = nullptr;
  void (*close)(Controller*) = nullptr;
  int (*attached)(Controller*) = nullptr;
  std::int16_t (*axis)(Controller*, int axis) = nullptr;
  std::uint8_t (*button)(Controller*, int button) = nullptr;
  const char* (*path)(Controller*) = nullptr;  // the device file, where the pad has one
  // Pads that live inside the process, for tests and measurements.
  int (*attachVirtual)(int type, int axes, int buttons, int hats) = nullptr;
  int (*detachVirtual)(int deviceIndex) = nullptr;
  Joystick* (*joystickOpen)(int deviceIndex) = nullptr;
  void (*joystickClose)(Joystick*) = nullptr;
  std::int32_t (*joystickInstanceId)(Joystick*) = nullptr;
  int (*setVirtualAxis)(Joystick*, int axis, std::int16_t value) = nullptr;
  int (*setVirtualButton)(Joystick*, int button, std::uint8_t value) = nullptr;

  // Loads the library and starts its game controller support, once; null where the library
  // is not installed or cannot start (the pads then do nothing).
  static const SdlLibrary* load();
  // Whether load() has run with success: the library is in the process.
  static bool loaded();
};

}  // namespace zelmora
