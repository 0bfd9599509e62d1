#pragma once
// A gamepad inside the process, through SDL's virtual pads: stands in for a pad plugged in.
#include <cstdint>

#include "front/desktop/input/sdl_library.h"

namespace zelmora {

// A pad inside the process, with the buttons and axes of a standard game controller.
class VirtualPad {
 public:
  explicit VirtualPad(const SdlLibrary& sdl) : sdl_(sdl) {
    const int index = sdl.attachVirtual(SdlLibrary::kJoystickTypeGameController, 6, 15, 0);
    joystick_ = index >= 0 ? sdl.joystickOpen(index) : nullptr;
  }
  ~VirtualPad() { unplug(); }
  bool plugged() const { return joystick_ != nullptr; }
  void button(int b, bool down) { sdl_.setVirtualButton(joystick_, b, down ? 1 : 0); }
  void stick(int x) { sdl_.setVirtualAxis(joystick_, SdlLibrary::kAxisLeftX, static_cast<std::int16_t>(x)); }
  void unplug() {
    if (!joystick_) return;
    const std::int32_t id = sdl_.joystickInstanceId(joystick_);
    sdl_.joystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < sdl_.numJoysticks(); ++i) {
      if (sdl_.deviceInstanceId(i) == id) sdl_.detachVirtual(i);
    }
  }

 private:
  const SdlLibrary& sdl_;
  SdlLibrary::Joystick* joystick_ = nullptr;
};

}  // namespace zelmora
