// The credits screen's stored controls.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include <array>

#include "credits/ende.h"

namespace zelmora {
namespace {

using K = ControlKind;

// Ende finds these rows by name, so a rename must be made in both places. The counters start at
// "0" because the handlers add 1 before they test, which makes the first tick 1. Both labels climb
// 16 steps of 120 twips, from 3480 to 1560, and so stop below the picture's bottom edge at 1410.
constexpr auto kControls = std::to_array<ControlDef>({
    {.kind = K::TextField, .name = "Text2", .width = 495, .height = 285, .visible = false, .text = "0"},  // name counter
    {.kind = K::Timer, .name = "Timer2", .interval = 100},                                                // name timer
    {.kind = K::TextField, .name = "Text1", .width = 495, .height = 285, .visible = false, .text = "0"},  // line counter
    {.kind = K::Timer, .name = "Timer1", .interval = 100},                                                // line timer
    {.kind = K::Label, .name = "Label2", .left = 2160, .top = 3480, .width = 2415, .height = 495,
     .text = "Marobel", .font = {"Arial", 18, true}, .fore = 0xFFFF00},
    {.kind = K::Label, .name = "Label1", .left = 240, .top = 3480, .width = 1815, .height = 375,
     .text = "Ein Spiel von", .font = {"Arial", 14.25, false}, .fore = 0xFFFF00},
    {.kind = K::Picture, .name = "Image1", .left = 120, .top = 0, .width = 4500, .height = 1410,
     .picture = PictureId::TitlePicture, .stretch = true},
});

// The timers and the invisible text fields are left out.
constexpr auto kDrawingOrder = std::to_array<const char*>({"Label2", "Label1", "Image1"});

}  // namespace

// clientHeight is only the starting height: ticks 5 to 17 of Timer2 take 13 steps of 120 off it,
// 1560 twips in all.
const FormDef kEndeForm{
    .name = "Ende",
    .window = {.caption = "Zelmora", .clientWidth = 4875, .clientHeight = 3585, .centred = true,
               .background = 0x000000, .icon = PictureId::None, .border = BorderStyle::None,
               .closeBox = false, .minButton = false, .maxButton = false, .inTaskbar = false},
    .controls = kControls,
    .drawingOrder = kDrawingOrder,
};

}  // namespace zelmora
