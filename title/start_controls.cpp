// The title screen's stored controls.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include <array>

#include "title/start.h"

namespace zelmora {
namespace {

using K = ControlKind;
using P = PictureId;

constexpr ControlDef counter(const char* name) {
  return ControlDef{.kind = K::TextField, .name = name, .width = 495, .height = 285, .visible = false, .text = "0"};
}

constexpr ControlDef timer(const char* name, int interval) {
  return ControlDef{.kind = K::Timer, .name = name, .interval = interval};
}

// A story line: centred, light orange, hidden by the load.
constexpr ControlDef story(const char* name, const char* text, int top, int left = 1200, int width = 4935) {
  return ControlDef{.kind = K::Label, .name = name, .left = left, .top = top, .width = width, .height = 375,
                    .text = text, .font = {"Arial", 12, false}, .fore = 0xFFC080, .align = Align::Center};
}

constexpr ControlDef frame(const char* name, int left, int top, PictureId picture) {
  return ControlDef{.kind = K::Picture, .name = name, .left = left, .top = top, .width = 990, .height = 1200,
                    .picture = picture};
}

constexpr auto kControls = std::to_array<ControlDef>({
    counter("Text1"), timer("Timer1", 2000),  // title
    counter("Text2"), timer("Timer2", 800),   // story
    counter("Text3"), timer("Timer3", 100),   // left animation
    counter("Text4"), timer("Timer4", 100),   // right animation
    {.kind = K::Label, .name = "Label1", .left = 1320, .top = 240, .width = 5295, .height = 975,
     .text = "Willkommen", .font = {"Arial", 48, false}, .fore = 0x00FF00},
    {.kind = K::Label, .name = "Label2", .left = 2760, .top = 120, .width = 2055, .height = 1455,
     .text = "bei", .font = {"Arial", 72, false}, .fore = 0x00C000},
    {.kind = K::Picture, .name = "Image1", .left = 240, .top = 0, .width = 6540, .height = 2250,
     .picture = P::TitlePicture, .stretch = true},
    {.kind = K::Label, .name = "Label3", .left = 2160, .top = 2280, .width = 3015, .height = 375,
     .text = "Ein Spiel von Marobel", .font = {"Arial", 12, false}, .fore = 0xFFFFFF},
    {.kind = K::Picture, .name = "Image5", .left = 2520, .top = 6480, .width = 2850, .height = 945,
     .tooltip = "Los geht`s", .picture = P::StartButton, .pointer = P::StartPointer},
    {.kind = K::Picture, .name = "Image6", .left = 120, .top = 6840, .width = 480, .height = 480,
     .tooltip = "Zu den Infos", .picture = P::InfoButton, .pointer = P::HandPointer},
    // Holds no picture; lies under the start button.
    {.kind = K::Picture, .name = "Image4", .left = 2760, .top = 6480, .width = 2655, .height = 855},
    story("Label4", "Willkommen", 3120),
    story("Label9", "Du bist in einer Rakete und mußt Meteoriden (und anderes)", 3480, 480, 6255),
    story("Label12", "In einer bestimmten Zeit zerstören und  mußt zugleich", 3840, 840, 5535),
    story("Label11", "Auch diesen ausweichen, damit du überlebst. ", 4200),
    story("Label8", "Du mußt 5 schwierige Leveln schaffen um ", 4560),
    story("Label7", "Einen Planeten vor der Zerstörung,", 4920),
    story("Label6", "Von den Aliens,  zu retten", 5280),
    story("Label5", "Viel Glück", 5640),
    story("Label10", "QV", 6000),  // signature
    // Both animations show the same three pictures, the right one shifted by a frame.
    frame("Imageg1", 240, 5040, P::Anim1),
    frame("Imageg2", 240, 5040, P::Anim2),
    frame("Imageg3", 240, 5040, P::Anim3),
    frame("Image2", 5880, 5160, P::Anim3),
    frame("Image3", 5880, 5160, P::Anim1),
    frame("Image7", 5880, 5160, P::Anim2),
    // The sound object holding the title sound: a small box that takes no click.
    {.kind = K::Sound, .name = "OLE1", .left = 120, .top = 2640, .width = 375, .height = 375, .enabled = false,
     .picture = P::SoundObject},
});

constexpr auto kDrawingOrder = std::to_array<const char*>({
    "Image7", "Image3", "Image2", "Imageg3", "Imageg1", "Imageg2", "Image6", "Image5",
    "Image4", "Label12", "Label11", "Label10", "Label9", "Label8", "Label7", "Label6",
    "Label5", "Label4", "Label3", "Label1", "Label2", "Image1",
});

// Enter presses the start button once it is shown, F1 the info button; Esc leaves the screen
// as its window's close would.
constexpr auto kDefaults = std::to_array<const char*>({"Image5"});
constexpr KeyRoles kKeyRoles{.defaults = kDefaults, .help = "Image6", .backCloses = true};

}  // namespace

const FormDef kStartForm{
    .name = "Start",
    .window = {.caption = "Zelmora", .clientWidth = 7275, .clientHeight = 7470, .centred = true,
               .background = 0x000000, .icon = PictureId::ProgramIcon, .border = BorderStyle::FixedDialog,
               .closeBox = false, .minButton = false, .maxButton = false, .inTaskbar = false},
    .controls = kControls,
    .drawingOrder = kDrawingOrder,
    .keyRoles = &kKeyRoles,
};

}  // namespace zelmora
