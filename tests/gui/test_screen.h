#pragma once
// A small screen with one control of each kind, shown through the Qt host on a fake clock.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

#include "game/player_keys.h"
#include "runtime/form.h"
#include "runtime/program.h"
#include "front/desktop/window/form_window.h"
#include "front/desktop/qt_host.h"

namespace zelmora::testing {

using K = ControlKind;
using P = PictureId;

// 300 x 200 pixels. Places in comments are pixels.
inline constexpr auto kProbeControls = std::to_array<ControlDef>({
    // Two overlapping pictures: Over (30..69) lies on Under (10..49).
    {.kind = K::Picture, .name = "Under", .left = 150, .top = 150, .width = 600, .height = 600,
     .tooltip = "unten", .picture = P::Logo},
    {.kind = K::Picture, .name = "Over", .left = 450, .top = 450, .width = 600, .height = 600,
     .picture = P::Rocket1, .pointer = P::HandPointer},
    {.kind = K::Picture, .name = "Empty", .left = 1350, .top = 150, .width = 150, .height = 150},
    // Opaque label (80,130 60x20): red text on blue.
    {.kind = K::Label, .name = "Caption", .left = 1200, .top = 1950, .width = 900, .height = 300,
     .text = "Hallo", .font = Font{"Arial", 12, true}, .fore = 0xFF0000, .back = 0x0000FF},
    // Frame (100,10 100x100), green, with a picture at (10,10) inside.
    {.kind = K::Frame, .name = "Box", .left = 1500, .top = 150, .width = 1500, .height = 1500,
     .back = 0x00FF00},
    {.kind = K::Picture, .name = "Inner", .left = 150, .top = 150, .width = 300, .height = 300,
     .picture = P::Marker, .frame = "Box"},
    {.kind = K::Button, .name = "Go", .left = 3300, .top = 150, .width = 1050, .height = 600,
     .text = "&Los", .tooltip = "Starten"},
    // A disabled text field keeps its colours: white on black at (220,60 60x20).
    {.kind = K::TextField, .name = "Field", .left = 3300, .top = 900, .width = 900, .height = 300,
     .enabled = false, .text = "42", .font = Font{"Arial", 12, true}, .fore = 0xFFFFFF,
     .back = 0x000000},
    // Yellow line across at y = 160, 2 px.
    {.kind = K::Line, .name = "Floor", .x1 = 0, .y1 = 2400, .x2 = 4500, .y2 = 2400,
     .fore = 0xFFFF00, .lineWidth = 2},
    {.kind = K::Sound, .name = "Noise", .left = 3300, .top = 1500, .width = 255, .height = 255},
    // A frame with a magenta border carrying its caption (0,165 100x35), no background.
    {.kind = K::Frame, .name = "Titled", .left = 0, .top = 2475, .width = 1500, .height = 525,
     .text = "Abc", .font = Font{"Arial", 12, true}, .fore = 0xFF00FF, .border = true},
    {.kind = K::Timer, .name = "Tick", .enabled = false, .interval = 20},
});

inline constexpr auto kProbeOrder = std::to_array<const char*>({"Over", "Under"});

inline const FormDef kProbeForm{
    .name = "Probe",
    .window = {.caption = "Probe", .clientWidth = 4500, .clientHeight = 3000, .left = 300,
               .top = 150, .background = 0x000000},
    .controls = kProbeControls,
    .drawingOrder = kProbeOrder,
};

// Records which controls were clicked and which keys the screen got.
struct ProbeScreen {
  std::int64_t clockMs = 0;
  QtHost host{kPlayerKeys, [this] { return clockMs; }};
  MixingRandom random{7};
  Program program{host, random};
  Form form{program, kProbeForm};
  std::vector<std::string> clicks;
  std::vector<int> keys;
  int ticks = 0;

  ProbeScreen() {
    host.attach(program);
    for (const auto& c : form.controls()) {
      Control* control = c.get();
      control->onClick = [this, control] { clicks.emplace_back(control->name()); };
    }
    form.onKeyDown = [this](int code) { keys.push_back(code); };
    form.control("Tick").onTimer = [this] { ++ticks; };
    program.show(form);
    host.started();
  }
  ~ProbeScreen() {
    program.end();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  Control& operator[](const char* name) { return form.control(name); }
  FormWindow& window() { return *host.window(form); }
  QImage render() {
    QCoreApplication::processEvents();
    QImage image(window().size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    window().render(&image);
    return image;
  }
};

}  // namespace zelmora::testing
