// Asks the Wayland compositor for its key repeat on a short connection of our own.
#include "front/desktop/input/wayland_repeat.h"

#include <wayland-client-core.h>

#include <cstdint>
#include <cstring>

#include "front/desktop/platform/runtime_library.h"
#include "front/desktop/platform/unique_fd.h"

namespace zelmora {

namespace {

// The client library is loaded only here, only on Wayland: on X11 the program needs none of it.
// The protocol's interfaces are the library's data; their declarations come with the generated
// protocol header, which this query does without.
struct WaylandCalls {
  decltype(&::wl_display_connect) wl_display_connect = nullptr;
  decltype(&::wl_display_disconnect) wl_display_disconnect = nullptr;
  decltype(&::wl_display_roundtrip) wl_display_roundtrip = nullptr;
  decltype(&::wl_proxy_marshal_flags) wl_proxy_marshal_flags = nullptr;
  decltype(&::wl_proxy_add_listener) wl_proxy_add_listener = nullptr;
  decltype(&::wl_proxy_destroy) wl_proxy_destroy = nullptr;
  const wl_interface* wl_registry_interface = nullptr;
  const wl_interface* wl_seat_interface = nullptr;
  const wl_interface* wl_keyboard_interface = nullptr;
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
void global(void* data, wl_proxy* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
  auto* q = static_cast<Query*>(data);
  if (q->seat || std::strcmp(interface, "wl_seat") != 0 || version < kKeyboardRepeatInfoSince) {
    return;
  }
  q->seatVersion = kKeyboardRepeatInfoSince;
  const WaylandCalls& wl = *q->wl;
  q->seat = wl.wl_proxy_marshal_flags(registry, kRegistryBind, wl.wl_seat_interface, q->seatVersion, 0, name,
                                      wl.wl_seat_interface->name, q->seatVersion, nullptr);
  // At once: the seat's first events come before the next round trip ends.
  if (q->seat) wl.wl_proxy_add_listener(q->seat, const_cast<Fn*>(kSeatListener), q);
}

void capabilities(void* data, wl_proxy* seat, std::uint32_t caps) {
  auto* q = static_cast<Query*>(data);
  if (q->keyboard || !(caps & kSeatCapabilityKeyboard)) return;
  const WaylandCalls& wl = *q->wl;
  q->keyboard = wl.wl_proxy_marshal_flags(seat, kSeatGetKeyboard, wl.wl_keyboard_interface, q->seatVersion, 0, nullptr);
  if (q->keyboard) wl.wl_proxy_add_listener(q->keyboard, const_cast<Fn*>(kKeyboardListener), q);
}

// The keymap is not needed; its file is ours to close.
void keymap(void*, wl_proxy*, std::uint32_t, std::int32_t fd, std::uint32_t) { UniqueFd(fd).reset(); }

void repeatInfo(void* data, wl_proxy*, std::int32_t rate, std::int32_t delay) {
  auto* q = static_cast<Query*>(data);
  q->answered = true;
  q->repeat = {delay, rate};
}

const Fn kRegistryListener[] = {reinterpret_cast<Fn>(&global), &ignore};
const Fn kSeatListener[2] = {reinterpret_cast<Fn>(&capabilities), &ignore};
// keymap, enter, leave, key, modifiers, repeat_info
const Fn kKeyboardListener[6] = {reinterpret_cast<Fn>(&keymap),    &ignore, &ignore, &ignore, &ignore,
                                 reinterpret_cast<Fn>(&repeatInfo)};

const WaylandCalls* loadWayland() {
  static const WaylandCalls* const calls = []() -> const WaylandCalls* {
    static WaylandCalls c;
    const LibrarySymbol symbols[] = {
        ZELMORA_LIBRARY_SYMBOL(c, wl_display_connect),    ZELMORA_LIBRARY_SYMBOL(c, wl_display_disconnect),
        ZELMORA_LIBRARY_SYMBOL(c, wl_display_roundtrip),  ZELMORA_LIBRARY_SYMBOL(c, wl_proxy_marshal_flags),
        ZELMORA_LIBRARY_SYMBOL(c, wl_proxy_add_listener), ZELMORA_LIBRARY_SYMBOL(c, wl_proxy_destroy),
        ZELMORA_LIBRARY_SYMBOL(c, wl_registry_interface), ZELMORA_LIBRARY_SYMBOL(c, wl_seat_interface),
        ZELMORA_LIBRARY_SYMBOL(c, wl_keyboard_interface),
    };
    return loadRuntimeLibrary({"libwayland-client.so.0"}, symbols) ? &c : nullptr;
  }();
  return calls;
}

}  // namespace

std::optional<WaylandRepeat> waylandKeyRepeat() {
  const WaylandCalls* wl = loadWayland();
  if (!wl) return std::nullopt;
  wl_display* display = wl->wl_display_connect(nullptr);
  if (!display) return std::nullopt;
  Query q;
  q.wl = wl;
  auto* registry = wl->wl_proxy_marshal_flags(reinterpret_cast<wl_proxy*>(display), kDisplayGetRegistry,
                                              wl->wl_registry_interface, 1, 0, nullptr);
  wl->wl_proxy_add_listener(registry, const_cast<Fn*>(kRegistryListener), &q);
  // Globals; then the seat's capabilities; then the keyboard's keymap and repeat info.
  for (int round = 0; round < 3 && !q.answered; ++round) {
    if (wl->wl_display_roundtrip(display) < 0) break;
  }
  if (q.keyboard) wl->wl_proxy_destroy(q.keyboard);
  if (q.seat) wl->wl_proxy_destroy(q.seat);
  wl->wl_proxy_destroy(registry);
  wl->wl_display_disconnect(display);
  if (!q.answered) return std::nullopt;
  return q.repeat;
}

}  // namespace zelmora
