// Asking again for the map of a shown window that no one has mapped (X11).
#include "shell/qt/window/map_retry.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Last: the X headers' macros would break the headers above.
#include <xcb/xcb.h>

namespace zelmora {

namespace {

xcb_connection_t* xcbConnection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// A reply, or none: an error (the window gone meanwhile) is dropped here, not handed on to the
// toolkit's event queue, where it would be printed.
template <typename T, typename Cookie, typename Take>
Reply<T> answer(xcb_connection_t* c, Cookie cookie, Take take) {
  xcb_generic_error_t* error = nullptr;
  Reply<T> reply(take(c, cookie, &error));
  std::free(error);
  return reply;
}

// ICCCM's WM_STATE values a window manager sets on a window it manages.
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;

enum class MapState { Gone, Mapped, TakenByManager, Unanswered };

// Where the window stands: mapped (viewable or not), managed by a window manager (which may keep
// it iconic: asking again would bring it back), or still waiting for its map.
MapState mapState(xcb_connection_t* c, xcb_window_t window) {
  const auto atomAsked = xcb_intern_atom(c, 0, 8, "WM_STATE");
  const auto attributesAsked = xcb_get_window_attributes(c, window);
  const auto atom = answer<xcb_intern_atom_reply_t>(c, atomAsked, xcb_intern_atom_reply);
  const xcb_atom_t wmState = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
  const auto stateAsked = xcb_get_property(c, 0, window, wmState, wmState, 0, 1);
  const auto attributes = answer<xcb_get_window_attributes_reply_t>(c, attributesAsked, xcb_get_window_attributes_reply);
  const auto state = answer<xcb_get_property_reply_t>(c, stateAsked, xcb_get_property_reply);
  if (!attributes) return MapState::Gone;
  if (attributes->map_state != XCB_MAP_STATE_UNMAPPED) return MapState::Mapped;
  if (state && state->type == wmState && state->format == 32 && xcb_get_property_value_length(state.get()) >= 4) {
    const std::uint32_t value = *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get()));
    if (value == kNormalState || value == kIconicState) return MapState::TakenByManager;
  }
  return MapState::Unanswered;
}

}  // namespace

MapRetry::MapRetry(QWidget& window) : window_(window) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
}

void MapRetry::watch() {
  looks_ = 0;
  if (!xcbConnection()) return;
  timer_.start(kFirstLookMs);
}

void MapRetry::look() {
  xcb_connection_t* c = xcbConnection();
  if (!c || !window_.isVisible() || !window_.windowHandle()) return;
  const auto id = static_cast<xcb_window_t>(window_.winId());
  if (mapState(c, id) != MapState::Unanswered) return;
  xcb_map_window(c, id);
  xcb_flush(c);
  if (++looks_ < kLooks) timer_.start(kFirstLookMs << looks_);
}

}  // namespace zelmora
