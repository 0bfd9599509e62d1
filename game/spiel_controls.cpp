// The game screen's stored controls: the values every load starts from.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include <array>

#include "game/spiel.h"

#include "game/playfield.h"

namespace zelmora {
namespace {

using K = ControlKind;
using P = PictureId;
using namespace playfield;

constexpr Font arial(double points, bool bold = false) { return Font{"Arial", points, bold}; }

constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kBlack = 0x000000;
constexpr Rgb kLineGrey = 0x404040;

// A hidden counter field; where it sits does not matter.
constexpr ControlDef counter(const char* name, const char* text, bool enabled) {
  return ControlDef{.kind = K::TextField, .name = name, .width = 495, .height = 285,
                    .visible = false, .enabled = enabled, .text = text};
}

// A rocket, falling object or marker of the playfield.
constexpr ControlDef sprite(const char* name, int left, int top, PictureId picture) {
  return ControlDef{.kind = K::Picture, .name = name, .left = left, .top = top, .width = kSpriteSize,
                    .height = kSpriteSize, .picture = picture};
}

constexpr ControlDef shot(const char* name, int rocketLeft, PictureId picture) {
  return ControlDef{.kind = K::Picture, .name = name, .left = rocketLeft + kShotOffset, .top = kShotTop,
                    .width = kShotWidth, .height = kShotHeight, .picture = picture, .stretch = true};
}

constexpr ControlDef timer(const char* name, int interval, bool enabled) {
  return ControlDef{.kind = K::Timer, .name = name, .enabled = enabled, .interval = interval};
}

constexpr ControlDef line(const char* name, int x1, int y1, int x2, int y2) {
  return ControlDef{.kind = K::Line, .name = name, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2,
                    .fore = kLineGrey, .lineWidth = 4};
}

constexpr auto kControls = std::to_array<ControlDef>({
    // Playfield sprites.
    sprite("Image1", kRocket1Left, kRocketTop, P::Rocket1),   // rocket, player 1
    sprite("Image28", kRocket2Left, kRocketTop, P::Rocket2),  // rocket, player 2
    shot("Image2", kRocket1Left, P::Shot1),                   // shot, player 1
    shot("Image30", kRocket2Left, P::Shot2),                  // shot, player 2
    sprite("Image6", 840, 0, P::FallingObject6),        // falling object, Timer2
    sprite("Image4", 2160, 0, P::FallingObject4),       // falling object, Timer4
    sprite("Image12", 3600, 0, P::FallingObject12),     // falling object, Timer8
    sprite("Image16", 4680, 0, P::FallingObject16),     // falling object, Timer10
    sprite("Image17", 5880, 0, P::Satellite),           // satellite, Timer11
    sprite("Image3", 0, 840, P::Marker),                // explosion marker of Image6
    sprite("Image5", 1320, 840, P::Marker),             // explosion marker of Image4
    sprite("Image11", 2640, 840, P::Marker),            // explosion marker of Image12
    sprite("Image15", 3840, 840, P::Marker),            // explosion marker of Image16
    sprite("Image18", 5040, 840, P::Marker),            // explosion marker of Image17
    sprite("Image10", 4200, kRocketTop, P::Marker),     // crash marker, player 1
    sprite("Image29", 2160, kRocketTop, P::Marker),     // crash marker, player 2

    // Overlay pictures.
    {.kind = K::Picture, .name = "Image19", .left = 1680, .top = 1920, .width = 3750, .height = 975, .picture = P::Banner1},
    {.kind = K::Picture, .name = "Image23", .left = 1680, .top = 2040, .width = 3795, .height = 990, .picture = P::Banner2},
    {.kind = K::Picture, .name = "Image22", .left = 1680, .top = 2160, .width = 3795, .height = 975, .picture = P::Banner3},
    {.kind = K::Picture, .name = "Image21", .left = 1800, .top = 2280, .width = 3690, .height = 975, .picture = P::Banner4},
    {.kind = K::Picture, .name = "Image20", .left = 1680, .top = 2400, .width = 3795, .height = 975, .picture = P::Banner5},
    {.kind = K::Picture, .name = "Image14", .left = 1680, .top = 5040, .width = 3735, .height = 1275,
     .tooltip = "Los geht´s", .picture = P::StartPicture, .pointer = P::StartPointer},  // start picture
    {.kind = K::Picture, .name = "Image33", .left = 360, .top = 2160, .width = 5205, .height = 975, .picture = P::OnePlayerPicture},
    {.kind = K::Picture, .name = "Image34", .left = 360, .top = 2160, .width = 5175, .height = 1020, .picture = P::TwoPlayerPicture},
    {.kind = K::Picture, .name = "Image24", .left = 1440, .top = 600, .width = 4380, .height = 2325, .picture = P::GameOver},
    {.kind = K::Picture, .name = "Image27", .left = 2040, .top = 1320, .width = 3330, .height = 2745, .picture = P::Victory},
    {.kind = K::Picture, .name = "Image35", .left = 2640, .top = 120, .width = 1575, .height = 1455,
     .picture = P::Winner1, .stretch = true},
    {.kind = K::Picture, .name = "Image36", .left = 2760, .top = 120, .width = 1410, .height = 1575,
     .picture = P::Winner2, .stretch = true},

    // Fixed parts of the playfield.
    line("Line1", 0, kHeight, kWidth, kHeight),  // floor
    line("Line2", kWidth, kHeight, kWidth, 0),   // wall
    {.kind = K::Picture, .name = "Image13", .left = 6600, .top = 0, .width = 1005, .height = 7335,
     .picture = P::DecorationStrip, .stretch = true},
    {.kind = K::Picture, .name = "Image25", .left = 5880, .top = 6000, .width = 480, .height = 480,
     .tooltip = "Zu den Infos", .picture = P::InfoButton, .pointer = P::HandPointer},  // info button

    // Status bar, stored in the one-player layout; the two-player controls at their places.
    {.kind = K::Label, .name = "Label3", .left = 240, .top = 6720, .width = 735, .height = 255,
     .text = "Level:", .font = arial(11.25, true), .fore = 0x0000FF},
    {.kind = K::Label, .name = "Label1", .left = 240, .top = 7080, .width = 855, .height = 255,
     .text = "Punkte:", .font = arial(12), .fore = 0x00FFFF},
    {.kind = K::Label, .name = "Label5", .left = 2400, .top = 6720, .width = 975, .height = 255,
     .text = "Es Fehlen:", .font = arial(9.75), .fore = 0xFF0000, .back = kBlack},
    {.kind = K::Label, .name = "Label4", .left = 3000, .top = 7080, .width = 495, .height = 375,
     .text = "Zeit:", .font = arial(12), .fore = 0xFF8080},
    {.kind = K::Label, .name = "Label2", .left = 4800, .top = 6840, .width = 735, .height = 255,
     .text = "Leben:", .font = arial(11.25, true), .fore = kWhite},
    {.kind = K::Picture, .name = "Image7", .left = 5520, .top = 6840, .width = 315, .height = 345,
     .picture = P::LifeIcon, .stretch = true},
    {.kind = K::Picture, .name = "Image8", .left = 5760, .top = 6840, .width = 360, .height = 345,
     .picture = P::LifeIcon, .stretch = true},
    {.kind = K::Picture, .name = "Image9", .left = 6000, .top = 6840, .width = 360, .height = 345,
     .picture = P::LifeIcon, .stretch = true},
    {.kind = K::Label, .name = "Label17", .left = 120, .top = 6720, .width = 975, .height = 255,
     .text = "Spieler 1", .font = arial(11.25, true), .fore = kWhite},
    {.kind = K::Label, .name = "Label18", .left = 5160, .top = 6720, .width = 975, .height = 255,
     .text = "Spieler 2 ", .font = arial(11.25, true), .fore = kWhite},
    {.kind = K::Label, .name = "Label19", .left = 4560, .top = 7080, .width = 855, .height = 255,
     .text = "Punkte:", .font = arial(12), .fore = 0x00FFFF},
    line("Line4", 1920, kHeight, 1920, 7080),  // separators of the two-player layout, from the floor
    line("Line3", 4440, kHeight, 4440, 7080),

    // Results view.
    {.kind = K::Label, .name = "Label6", .left = 120, .top = 3360, .width = 1575, .height = 1095,
     .text = "Deine Punkte:", .font = arial(21.75), .fore = 0x00FF00, .align = Align::Center},
    {.kind = K::Label, .name = "Label7", .left = 1560, .top = 3360, .width = 4815, .height = 1215,
     .text = "0", .font = arial(60), .fore = 0x80FF80},
    {.kind = K::Label, .name = "Label20", .left = 120, .top = 4800, .width = 1575, .height = 1095,
     .text = "Spieler 2", .font = arial(21.75), .fore = 0xFF0000, .align = Align::Center},
    {.kind = K::Label, .name = "Label21", .left = 1560, .top = 4680, .width = 4815, .height = 1215,
     .text = "0", .font = arial(60), .fore = 0xFF8080},
    {.kind = K::Label, .name = "Label9", .left = 2040, .top = 4920, .width = 855, .height = 375,
     .text = "Level:", .font = arial(15.75), .fore = 0x00FFFF},
    {.kind = K::Label, .name = "Label8", .left = 3000, .top = 4680, .width = 615, .height = 735,
     .text = "0", .font = arial(36), .fore = 0xC0FFFF},
    {.kind = K::Label, .name = "Label22", .left = 360, .top = 1680, .width = 6255, .height = 975,
     .text = "Spieler 1 hat gewonnen", .font = arial(27.75), .fore = 0xFFFF00},
    {.kind = K::Label, .name = "Label15", .left = 360, .top = 4200, .width = 5055, .height = 1815,
     .text = "Super, du hast den Planeten vor der Zerstörung gerettet, da du sehr schnell dort "
             "angekommen bist. Damit hast du alle deine Aufgaben erfüllt und das Spiel ist nun beendet.",
     .font = arial(15.75), .fore = 0xFF8000, .align = Align::Center},

    // Counter fields. The status bar shows five of them; the player can edit none.
    counter("Text1", "0", false),   // shot counter, player 1
    counter("Text2", "0", false),   // fall counter of Image6
    counter("Text3", "0", true),    // explosion counter of Image3
    counter("Text4", "0", true),    // fall counter of Image4
    counter("Text5", "0", true),    // explosion counter of Image5
    {.kind = K::TextField, .name = "Text6", .left = 1080, .top = 7080, .width = 1215, .height = 375,
     .enabled = false, .text = "0", .font = arial(14.25, true), .fore = kWhite, .back = kBlack},  // score, player 1
    {.kind = K::TextField, .name = "Text7", .left = 960, .top = 6720, .width = 495, .height = 375,
     .enabled = false, .text = "1", .font = arial(12), .fore = kWhite, .back = kBlack},  // level
    counter("Text8", "3", true),    // lives, shared by both players
    {.kind = K::TextField, .name = "Text9", .left = 3480, .top = 7080, .width = 495, .height = 315,
     .enabled = false, .text = "60", .font = arial(14.25), .fore = 0xFF0000, .back = kBlack},  // level clock
    counter("Text10", "0", true),   // explosion counter of Image11
    counter("Text11", "0", true),   // fall counter of Image12
    {.kind = K::TextField, .name = "Text12", .left = 3360, .top = 6720, .width = 375, .height = 255,
     .enabled = false, .text = "30", .font = arial(12), .fore = kWhite, .back = kBlack},  // hits needed
    counter("Text13", "0", true),   // explosion counter of Image15
    counter("Text14", "0", false),  // fall counter of Image16
    counter("Text15", "0", false),  // fall counter of Image17
    counter("Text16", "0", true),   // explosion counter of Image18
    counter("Text17", "0", false),  // intro counter
    counter("Text18", "0", false),  // shot counter, player 2
    counter("Text19", "1", true),   // player mode: 1 or 2 players
    {.kind = K::TextField, .name = "Text20", .left = 5400, .top = 7080, .width = 1215, .height = 330,
     .enabled = false, .text = "0", .font = arial(14.25, true), .fore = kWhite, .back = kBlack},  // score, player 2

    // The sound object holding the game sound: a small box that takes no click.
    {.kind = K::Sound, .name = "OLE1", .left = 3360, .top = 2520, .width = 255, .height = 255,
     .enabled = false, .picture = P::SoundObject},

    // Player-count chooser.
    {.kind = K::Frame, .name = "Frame2", .left = 240, .top = 840, .width = 5895, .height = 3855, .back = kBlack},
    {.kind = K::Label, .name = "Label16", .left = 720, .top = 480, .width = 4575, .height = 735,
     .text = "Wie viele Spieler ?", .font = arial(27.75), .fore = 0xFF8000, .frame = "Frame2"},
    {.kind = K::Picture, .name = "Image31", .left = 360, .top = 1320, .width = 2580, .height = 945,
     .tooltip = "Hier spielst du allein", .picture = P::OnePlayerChoice, .pointer = P::OnePlayerPointer,
     .frame = "Frame2"},
    {.kind = K::Picture, .name = "Image32", .left = 2880, .top = 2520, .width = 2580, .height = 945,
     .tooltip = "Hier kannst du mit deinem Freund spielen", .picture = P::TwoPlayerChoice,
     .pointer = P::TwoPlayerPointer, .frame = "Frame2"},

    // Buttons of the results view, above the status bar.
    {.kind = K::Button, .name = "Command1", .left = 120, .top = 6720, .width = 1815, .height = 615,
     .text = "Ergebnis &Drucken", .tooltip = "Willst du dein Ergebnis drucken?", .picture = P::PrintButton},
    {.kind = K::Button, .name = "Command2", .left = 2400, .top = 6720, .width = 1815, .height = 615,
     .text = "&Ende", .tooltip = "Hiermit verläßt du das Spiel", .picture = P::EndButton},
    {.kind = K::Button, .name = "Command3", .left = 4800, .top = 6720, .width = 1815, .height = 615,
     .text = "&Neustart", .tooltip = "Nochmal?", .picture = P::RestartButton},
    {.kind = K::Button, .name = "Command4", .left = 5400, .top = 4800, .width = 975, .height = 615,
     .text = "weiter", .tooltip = "mehr", .picture = P::ContinueButton},

    // Score sheet for printing: on top of everything while it is shown.
    {.kind = K::Frame, .name = "Frame1", .left = 0, .top = 7320, .width = 7695, .height = 7815,
     .text = "Zelmora", .back = kWhite},
    {.kind = K::Label, .name = "Label14", .left = 2640, .top = 360, .width = 1695, .height = 375,
     .text = "Zelmora", .font = arial(9.75), .frame = "Frame1"},
    {.kind = K::Picture, .name = "Image26", .left = 4320, .top = 1080, .width = 780, .height = 735,
     .picture = P::Logo, .stretch = true, .frame = "Frame1"},
    {.kind = K::Label, .name = "Label10", .left = 120, .top = 960, .width = 1455, .height = 975,
     .text = "Deine Punkte:", .font = arial(20.25), .fore = 0x008000, .frame = "Frame1"},
    {.kind = K::Label, .name = "Label11", .left = 1560, .top = 960, .width = 5415, .height = 975,
     .text = "0", .font = arial(48), .frame = "Frame1"},
    {.kind = K::Label, .name = "Label12", .left = 2040, .top = 2160, .width = 855, .height = 375,
     .text = "Level:", .font = arial(15.75), .fore = 0x0000C0, .frame = "Frame1"},
    {.kind = K::Label, .name = "Label13", .left = 3000, .top = 2040, .width = 495, .height = 615,
     .text = "1", .font = arial(27.75), .frame = "Frame1"},

    // Timers.
    timer("Timer1", 100, true),     // shot, player 1
    timer("Timer13", 100, true),    // shot, player 2
    timer("Timer2", 100, true),     // motion of Image6
    timer("Timer4", 100, true),     // motion of Image4
    timer("Timer8", 50, true),      // motion of Image12
    timer("Timer10", 40, true),     // motion of Image16
    timer("Timer11", 50, true),     // motion of Image17
    timer("Timer3", 1000, true),    // explosion of Image3
    timer("Timer5", 1000, true),    // explosion of Image5
    timer("Timer7", 1000, true),    // explosion of Image11; the load leaves it running
    timer("Timer9", 1000, true),    // explosion of Image15
    timer("Timer12", 1000, true),   // explosion of Image18; the load leaves it running
    timer("Timer6", 1000, true),    // level clock
    timer("TimerL1", 300, true),    // level intros
    timer("TimerL2", 300, true),
    timer("TimerL3", 300, true),
    timer("TimerL4", 300, true),
    timer("TimerL5", 300, true),
});

// Pictures, labels and lines, the earlier on top.
constexpr auto kDrawingOrder = std::to_array<const char*>({
    "Image12", "Image34", "Image33", "Label22", "Label6",  "Label7",  "Label20", "Line4",   "Line3",
    "Label19", "Label18", "Label17", "Image30", "Image29", "Image28", "Image25", "Label5",  "Image20",
    "Image21", "Image22", "Image23", "Image19", "Image18", "Image17", "Image16", "Image15", "Line2",
    "Image13", "Image11", "Label4",  "Image10", "Image9",  "Image8",  "Image7",  "Label3",  "Label2",
    "Label1",  "Image5",  "Image4",  "Image3",  "Image6",  "Image2",  "Image1",  "Line1",   "Image24",
    "Label8",  "Label9",  "Image27", "Image36", "Image35", "Label21", "Image14", "Label15",
});

// Enter presses the start picture once it is shown, and the victory view's continue button, the
// only way on from there; among the result buttons nothing is pressed without the focus (one of
// them ends the game). F1 the info button, 1 and 2 the player-count choice; Esc nothing.
constexpr auto kDefaults = std::to_array<const char*>({"Image14", "Command4"});
constexpr KeyRoles kKeyRoles{
    .defaults = kDefaults, .help = "Image25", .onePlayer = "Image31", .twoPlayers = "Image32"};

}  // namespace

const FormDef kSpielForm{
    .name = "Spiel",
    .window = {.caption = "Zelmora", .clientWidth = 7650, .clientHeight = 7470, .left = 2100, .top = 600,
               .background = 0x000000, .icon = PictureId::ProgramIcon, .border = BorderStyle::Sizable,
               .closeBox = true, .minButton = true, .maxButton = false, .inTaskbar = true,
               .keyRepeat = KeyRepeat::Steering, .messageArea = {playfield::kWidth, playfield::kHeight}},
    .controls = kControls,
    .drawingOrder = kDrawingOrder,
    .keyRoles = &kKeyRoles,
};

}  // namespace zelmora
