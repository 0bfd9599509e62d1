#pragma once
// Stored values of screens and controls: what a screen's table declares, and what every load
// of the screen starts from. Places and sizes are twips (15 per pixel at 96 dpi).
#include <cstdint>
#include <span>

#include "assets/picture_id.h"
#include "runtime/key_roles.h"

namespace zelmora {

enum class ControlKind : std::uint8_t { Picture, Label, TextField, Button, Frame, Line, Timer, Sound };

enum class Align : std::uint8_t { Left, Center, Right };

using Rgb = std::uint32_t;  // 0xRRGGBB
inline constexpr std::int32_t kTransparent = -1;

struct Font {
  const char* face = "Arial";
  double points = 8.25;
  bool bold = false;
};

struct ControlDef {
  ControlKind kind;
  const char* name;
  int left = 0, top = 0, width = 0, height = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lines only
  bool visible = true;
  bool enabled = true;
  const char* text = "";  // caption of a label, button or frame; text of a text field
  Font font{};
  Rgb fore = 0x000000;
  std::int32_t back = kTransparent;  // an Rgb, or kTransparent
  Align align = Align::Left;
  bool wordWrap = true;  // labels wrap their text at blanks to the width of their box
  bool border = false;   // frames: a single-line border that carries the caption
  int lineWidth = 1;     // lines, in pixels
  int interval = 0;      // timers, milliseconds
  const char* tooltip = "";
  PictureId picture = PictureId::None;
  PictureId pointer = PictureId::None;  // mouse pointer while over the control
  bool stretch = false;                 // picture scaled to the box
  const char* frame = nullptr;          // the enclosing frame; places are relative to it
};

enum class BorderStyle : std::uint8_t { None, FixedDialog, Sizable };

// How held keys repeat on a window: at the desktop's delay and rate, or on the game's own
// quicker schedule for steering.
enum class KeyRepeat : std::uint8_t { Desktop, Steering };

// A part of the client area, in twips from its top left corner.
struct AreaDef {
  int width = 0, height = 0;
};

struct WindowDef {
  const char* caption = "Zelmora";
  int clientWidth = 0, clientHeight = 0;
  bool centred = false;  // otherwise at left, top
  int left = 0, top = 0;
  Rgb background = 0x000000;
  PictureId icon = PictureId::None;
  BorderStyle border = BorderStyle::Sizable;
  bool closeBox = true;
  bool minButton = true;
  bool maxButton = false;
  bool inTaskbar = true;
  KeyRepeat keyRepeat = KeyRepeat::Desktop;
  // Where the screen's message boxes are centred, from the client area's top left corner; empty:
  // the whole client area.
  AreaDef messageArea{};
};

struct FormDef {
  const char* name;
  WindowDef window;
  std::span<const ControlDef> controls;
  // Pictures, labels and lines, the earlier on top. Frame children may be listed too, to order
  // them within their frame; unlisted ones follow in table order.
  std::span<const char* const> drawingOrder;
  // The keys' and pads' roles of its controls; none where the screen declares none.
  const KeyRoles* keyRoles = nullptr;
};

}  // namespace zelmora
