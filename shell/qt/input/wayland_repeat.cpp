// Asks the Wayland compositor for its key repeat on a short connection of our own.
#include "shell/qt/input/wayland_repeat.h"

#include <unistd.h>
#include <wayland-client-core.h>

#include <cstdint>
#include <cstring>

#include "shell/qt/platform/runtime_library.h"

namespace zelmora {

namespace {

// The client library is loaded only here, only on Wayland: on X11 the program needs none of it.
struct WaylandCalls {
  decltype(&wl_display_connect) connect = nullptr;
  decltype(&wl_display_disconnect) disconnect = nullptr;
  decltype(&wl_display_roundtrip) roundtrip = nullptr;
  decltype(&wl_proxy_marshal_flags) marshal = nullptr;
  decltype(&wl_proxy_add_listener) addListener = nullptr;
  decltype(&wl_proxy_destroy) destroy = nullptr;
  const wl_interface* registryInterface = nullptr;
  const wl_interface* seatInterface = nullptr;
  const wl_interface* keyboardInterface = nullptr;
};

// Request and event numbers of the core protocol.
constexpr std::uint32_t kDisplayGetRegistry = 1;
constexpr std::uint32_t kRegistryBind = 0;
constexpr std::uint32_t kSeatGetKeyboard = 1;
constexpr std::uint32_t kSeatCapabilityKeyboard = 2;
constexpr std::uint32_t kKeyboardRepeatInfoSince = 4;

struct Query {
  const WaylandCalls* wl = nullptr;
  wl_proxy* seat = nullptr;
  std::uint32_t seatVersion = 0;
  wl_proxy* keyboard = nullptr;
  bool answered = false;
  WaylandRepeat repeat{};
};

void ignore() {}

using Fn = void (*)();
extern const Fn kSeatListener[2];
extern const Fn kKeyboardListener[6];

// Listeners are tables of functions in the order of the interface's events.
void global(void* data, wl_proxy* registry, std::uint32_t name, const char* interface,
            std::uint32_t version) {
  auto* q = static_cast<Query*>(data);
  if (q->seat || std::strcmp(interface, "wl_seat") != 0 || version < kKeyboardRepeatInfoSince) {
    return;
  }
  q->seatVersion = kKeyboardRepeatInfoSince;
  q->seat = q->wl->marshal(registry, kRegistryBind, q->wl->seatInterface, q->seatVersion, 0, name,
                           q->wl->seatInterface->name, q->seatVersion, nullptr);
  // At once: the seat's first events come before the next round trip ends.
  if (q->seat) q->wl->addListener(q->seat, const_cast<Fn*>(kSeatListener), q);
}

void capabilities(void* data, wl_proxy* seat, std::uint32_t caps) {
  auto* q = static_cast<Query*>(data);
  if (q->keyboard || !(caps & kSeatCapabilityKeyboard)) return;
  q->keyboard = q->wl->marshal(seat, kSeatGetKeyboard, q->wl->keyboardInterface, q->seatVersion, 0,
                               nullptr);
  if (q->keyboard) q->wl->addListener(q->keyboard, const_cast<Fn*>(kKeyboardListener), q);
}

void keymap(void*, wl_proxy*, std::uint32_t, std::int32_t fd, std::uint32_t) { close(fd); }

void repeatInfo(void* data, wl_proxy*, std::int32_t rate, std::int32_t delay) {
  auto* q = static_cast<Query*>(data);
  q->answered = true;
  q->repeat = {delay, rate};
}

const Fn kRegistryListener[] = {reinterpret_cast<Fn>(&global), &ignore};
const Fn kSeatListener[2] = {reinterpret_cast<Fn>(&capabilities), &ignore};
// keymap, enter, leave, key, modifiers, repeat_info
const Fn kKeyboardListener[6] = {reinterpret_cast<Fn>(&keymap), &ignore, &ignore, &ignore, &ignore,
                                reinterpret_cast<Fn>(&repeatInfo)};

const WaylandCalls* loadWayland() {
  static const WaylandCalls* const calls = []() -> const WaylandCalls* {
    static WaylandCalls c;
    const LibrarySymbol symbols[] = {
        {"wl_display_connect", c.connect},
        {"wl_display_disconnect", c.disconnect},
        {"wl_display_roundtrip", c.roundtrip},
        {"wl_proxy_marshal_flags", c.marshal},
        {"wl_proxy_add_listener", c.addListener},
        {"wl_proxy_destroy", c.destroy},
        {"wl_registry_interface", c.registryInterface},
        {"wl_seat_interface", c.seatInterface},
        {"wl_keyboard_interface", c.keyboardInterface},
    };
    return loadRuntimeLibrary({"libwayland-client.so.0"}, symbols) ? &c : nullptr;
  }();
  return calls;
}

}  // namespace

std::optional<WaylandRepeat> waylandKeyRepeat() {
  const WaylandCalls* wl = loadWayland();
  if (!wl) return std::nullopt;
  wl_display* display = wl->connect(nullptr);
  if (!display) return std::nullopt;
  Query q;
  q.wl = wl;
  auto* registry = wl->marshal(reinterpret_cast<wl_proxy*>(display), kDisplayGetRegistry,
                               wl->registryInterface, 1, 0, nullptr);
  wl->addListener(registry, const_cast<Fn*>(kRegistryListener), &q);
  // Globals; then the seat's capabilities; then the keyboard's keymap and repeat info.
  for (int round = 0; round < 3 && !q.answered; ++round) {
    if (wl->roundtrip(display) < 0) break;
  }
  if (q.keyboard) wl->destroy(q.keyboard);
  if (q.seat) wl->destroy(q.seat);
  wl->destroy(registry);
  wl->disconnect(display);
  if (!q.answered) return std::nullopt;
  return q.repeat;
}

}  // namespace zelmora
