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
  using Output = std::function<void(const PadKeyChange&)>;
  using ActionOutput = std::function<void(FrontAction)>;
  // `keys`: the players' keys the pads press. `devDir` is where the input device folder `input`
  // appears.
  Gamepads(const PlayerKeys& keys, Output out, std::string devDir = "/dev");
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
  const PadRules& rules() const { return rules_; }
  // Where the pads' navigation buttons go (Start, Back, d-pad up and down); nowhere unless told.
  void setActionOutput(ActionOutput out) { actionOut_ = std::move(out); }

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
  void send(const std::vector<PadKeyChange>& changes);

  Output out_;
  ActionOutput actionOut_;
  std::string devDir_;
  const SdlLibrary* sdl_ = nullptr;
  PadRules rules_;
  std::map<std::int32_t, Pad> pads_;  // by SDL's instance id
  UniqueFd inotify_;
  int inputWatch_ = -1, devWatch_ = -1;
  std::unique_ptr<QSocketNotifier> inotifyNotifier_;
  // The pad library learns of a new device from the system's device manager, which may come a
  // little after the file: one more look then, only after a device change.
  QTimer lookAgain_;
};

}  // namespace zelmora
