#pragma once
// The gamepads: taken up when they are plugged in, let go when they are pulled out, and read
// when they have something to tell. Nothing runs and nothing is loaded while no pad is there:
// the file system tells when an input device appears; the pad library is loaded then.
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "front/common/pad_rules.h"
#include "front/desktop/input/sdl_library.h"
#include "front/desktop/platform/unique_fd.h"

namespace zelmora {

class Gamepads {
 public:
  // Where the pads' news go: a pad taken up (by a number naming it while it is there), its state
  // as read, and the pad let go. The player's path makes keys and actions of them.
  struct Output {
    std::function<void(int pad)> connected;
    std::function<void(int pad, const PadState& state)> changed;
    std::function<void(int pad)> disconnected;
  };
  // `devDir` is where the input device folder `input` appears.
  explicit Gamepads(Output out, std::string devDir = "/dev");
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Loads the pad library (if not yet) and takes up the pads it knows; false without it.
  bool start();
  bool started() const { return sdl_ != nullptr; }
  // Reads every pad: taken up, let go, or pressed anew. A pad with a device file does this
  // itself when the file has news; pads living inside the process (virtual ones) need the call.
  void update();
  int padCount() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    SdlLibrary::Controller* controller = nullptr;
    UniqueFd fd;  // before its notifier: closed only once the notifier has gone
    std::unique_ptr<QSocketNotifier> notifier;
  };

  void watchDevices();
  void devicesChanged();
  bool padDeviceThere() const;
  void take(std::int32_t id, SdlLibrary::Controller* controller);
  void letGo(std::map<std::int32_t, Pad>::iterator it);

  Output out_;
  std::string devDir_;
  const SdlLibrary* sdl_ = nullptr;
  std::map<std::int32_t, Pad> pads_;  // by SDL's instance id
  UniqueFd inotify_;
  int inputWatch_ = -1, devWatch_ = -1;
  std::unique_ptr<QSocketNotifier> inotifyNotifier_;
  // The pad library learns of a new device from the system's device manager, which may come a
  // little after the file: one more look then, only after a device change.
  QTimer lookAgain_;
};

}  // namespace zelmora
