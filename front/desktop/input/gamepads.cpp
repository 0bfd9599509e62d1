// The gamepads beside the keyboard: input devices watched with inotify, SDL loaded when the
// first pad appears, and each pad read when its own device file has events.
#include "front/desktop/input/gamepads.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>

namespace zelmora {

namespace {

constexpr std::uint32_t kInputEvents = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

// An event device with joystick or gamepad buttons that this user may read.
bool isPadDevice(const std::filesystem::path& file) {
  if (file.filename().string().rfind("event", 0) != 0) return false;
  const UniqueFd fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return false;
  std::array<unsigned char, KEY_MAX / 8 + 1> keys{};
  if (ioctl(fd.get(), EVIOCGBIT(EV_KEY, keys.size()), keys.data()) < 0) return false;
  for (int b = BTN_JOYSTICK; b <= BTN_THUMBR; ++b) {
    if (keys[b / 8] & (1u << (b % 8))) return true;
  }
  return false;
}

}  // namespace

Gamepads::Gamepads(Output out, std::string devDir) : out_(std::move(out)), devDir_(std::move(devDir)) {
  lookAgain_.setSingleShot(true);
  lookAgain_.setInterval(500);
  QObject::connect(&lookAgain_, &QTimer::timeout, [this] { update(); });
  inotify_.reset(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (inotify_) {
    inotifyNotifier_ = std::make_unique<QSocketNotifier>(inotify_.get(), QSocketNotifier::Read);
    QObject::connect(inotifyNotifier_.get(), &QSocketNotifier::activated, [this] { devicesChanged(); });
  }
  watchDevices();
  if (padDeviceThere()) start();
}

Gamepads::~Gamepads() {
  // Each pad's notifier and file go with it; the inotify notifier goes before its descriptor.
  for (auto& [id, pad] : pads_) {
    if (sdl_) sdl_->close(pad.controller);
  }
}

void Gamepads::watchDevices() {
  if (!inotify_) return;
  const std::string input = devDir_ + "/input";
  if (inputWatch_ < 0) inputWatch_ = inotify_add_watch(inotify_.get(), input.c_str(), kInputEvents | IN_ONLYDIR);
  if (inputWatch_ >= 0) {
    // The folder is there: the device folder's other files are none of the pads' business.
    if (devWatch_ >= 0) inotify_rm_watch(inotify_.get(), devWatch_);
    devWatch_ = -1;
  } else if (devWatch_ < 0) {
    devWatch_ = inotify_add_watch(inotify_.get(), devDir_.c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
  }
}

void Gamepads::devicesChanged() {
  alignas(inotify_event) char buffer[4096];
  bool inputGone = false;
  ssize_t n;
  while ((n = read(inotify_.get(), buffer, sizeof buffer)) > 0) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->wd == inputWatch_ && (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF))) inputGone = true;
      p += sizeof(inotify_event) + e->len;
    }
  }
  if (inputGone) {
    if (inputWatch_ >= 0) inotify_rm_watch(inotify_.get(), inputWatch_);
    inputWatch_ = -1;
  }
  watchDevices();
  if (!started()) {
    if (padDeviceThere()) start();
    return;
  }
  update();
  lookAgain_.start();
}

bool Gamepads::padDeviceThere() const {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(devDir_ + "/input", error)) {
    if (isPadDevice(entry.path())) return true;
  }
  return false;
}

bool Gamepads::start() {
  if (!sdl_) sdl_ = SdlLibrary::load();
  if (!sdl_) return false;
  update();
  return true;
}

void Gamepads::update() {
  if (!sdl_) return;
  sdl_->gameControllerUpdate();
  // Pads pulled out first, so that a new pad finds the place they left.
  for (auto it = pads_.begin(); it != pads_.end();) {
    auto next = std::next(it);
    if (!sdl_->attached(it->second.controller)) letGo(it);
    it = next;
  }
  for (int i = 0, n = sdl_->numJoysticks(); i < n; ++i) {
    if (!sdl_->isGameController(i)) continue;
    const std::int32_t id = sdl_->deviceInstanceId(i);
    if (id < 0 || pads_.count(id)) continue;
    if (SdlLibrary::Controller* c = sdl_->open(i)) take(id, c);
  }
  std::vector<std::pair<std::int32_t, PadState>> states;
  for (auto& [id, pad] : pads_) {
    SdlLibrary::Controller* c = pad.controller;
    PadState s;
    s.leftStickX = sdl_->axis(c, SdlLibrary::kAxisLeftX);
    s.dpadLeft = sdl_->button(c, SdlLibrary::kButtonDpadLeft) != 0;
    s.dpadRight = sdl_->button(c, SdlLibrary::kButtonDpadRight) != 0;
    s.south = sdl_->button(c, SdlLibrary::kButtonSouth) != 0;
    s.rightShoulder = sdl_->button(c, SdlLibrary::kButtonRightShoulder) != 0;
    s.start = sdl_->button(c, SdlLibrary::kButtonStart) != 0;
    s.back = sdl_->button(c, SdlLibrary::kButtonBack) != 0;
    s.dpadUp = sdl_->button(c, SdlLibrary::kButtonDpadUp) != 0;
    s.dpadDown = sdl_->button(c, SdlLibrary::kButtonDpadDown) != 0;
    states.emplace_back(id, s);
  }
  // Once every pad is read: a pad's button may click something that opens a message box, whose
  // loop reads the pads again from the start.
  for (const auto& [id, s] : states) out_.changed(id, s);
}

void Gamepads::take(std::int32_t id, SdlLibrary::Controller* controller) {
  Pad& pad = pads_[id];
  pad.controller = controller;
  out_.connected(id);
  // The pad's own device file says when it has news: a second reader gets every event too, so
  // the program sleeps until then instead of asking the pad at a fixed rate.
  const char* path = sdl_->path(controller);
  if (path) pad.fd.reset(open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!pad.fd) return;
  pad.notifier = std::make_unique<QSocketNotifier>(pad.fd.get(), QSocketNotifier::Read);
  QObject::connect(pad.notifier.get(), &QSocketNotifier::activated, [this, id] {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    char buffer[1024];
    ssize_t n;
    while ((n = read(it->second.fd.get(), buffer, sizeof buffer)) > 0) {
    }
    // Pulled out: the file has nothing more to say; the pad is let go below.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) it->second.notifier->setEnabled(false);
    update();
  });
}

void Gamepads::letGo(std::map<std::int32_t, Pad>::iterator it) {
  const std::int32_t id = it->first;
  Pad& pad = it->second;
  // Its own wake-up may be what runs now: the notifier goes when the event loop is back.
  if (pad.notifier) {
    pad.notifier->setEnabled(false);
    pad.notifier.release()->deleteLater();
  }
  sdl_->close(pad.controller);
  pads_.erase(it);
  out_.disconnected(id);
}

}  // namespace zelmora
