// The help screen's stored controls: the fixed part and the six pages with their contents.
// Its tables are laid out by hand, a row a line.
// clang-format off
#include <array>

#include "info/erklaerung.h"

namespace zelmora {
namespace {

using K = ControlKind;
using P = PictureId;

// Colours are written 0xRRGGBB: 0x80FF80 is the light green of the topics, 0xFF8080 their light
// red. White is the default of text and the fixed colour of the pointer lines, so both count on a
// dark page behind them.
constexpr Rgb kWhite = 0xFFFFFF;
// Fixed colours in place of the desktop's menu-text and tooltip-background colours.
constexpr Rgb kMenuText = 0x000000;
// Used as a text colour despite its name: Label32 and Label34 on the INFO page are written in it,
// over a kMenuText background.
constexpr Rgb kTooltipBack = 0xFFFFE1;

// The size is a double because quarter points such as 9.75, 11.25 and 14.25 occur in the table.
// This helper and those below are constexpr because kControls, which calls them, is itself a
// constant.
constexpr Font arial(double points, bool bold = false) { return Font{"Arial", points, bold}; }

// A topic in the list: light green (or red for the product info), with the hand pointer.
constexpr ControlDef topic(const char* name, const char* caption, int left, int top, int width, int height,
                           Rgb colour = 0x80FF80) {
  // The name has to match the one the Erklaerung constructor gives a click handler; a new topic
  // without a handler would show the hand pointer and do nothing. No frame is set, so a topic
  // belongs to the window itself and stays in view whichever page is open. The designators must
  // keep the order in which ControlDef declares its fields, or the code does not compile.
  return ControlDef{.kind = K::Label, .name = name, .left = left, .top = top, .width = width, .height = height,
                    .text = caption, .font = arial(12), .fore = colour, .pointer = P::HandPointer};
}

// A page: a bordered panel carrying its caption in the top edge, all six at one place.
constexpr ControlDef page(const char* name, const char* caption, Font font, Rgb colour, Rgb back) {
  // The shared box runs from 240 to 7215 across and from 2400 to 7335 down, so the pages would
  // cover each other if more than one were visible; showPage prevents that. Image11 (1680 to 5055
  // across, 3240 to 5655 down) lies in the same area, which is why showPage hides it too. The cast
  // leaves the colour unchanged, as values up to 0xFFFFFF fit a signed 32-bit integer.
  return ControlDef{.kind = K::Frame, .name = name, .left = 240, .top = 2400, .width = 6975, .height = 4935,
                    .text = caption, .font = font, .fore = colour, .back = static_cast<std::int32_t>(back),
                    .border = true};
}

// left and top count from the page's corner, not the window's: Label6 at 360, 360 belongs inside
// Frame1, which itself starts at 240, 2400. Check a new label against the page size of 6975 x
// 4935. Label25 uses the full width: 1080 + 5895 = 6975.
constexpr ControlDef text(const char* page, const char* name, const char* caption, int left, int top, int width,
                          int height, Font font, Rgb colour = kWhite, Align align = Align::Left) {
  // page is the parameter here, the name of a frame, and hides the function of that name. showPage
  // switches the frames alone, so the contents rely on this link to come and go with their page.
  // The string must equal a page's name exactly; the compiler does not check it.
  return ControlDef{.kind = K::Label, .name = name, .left = left, .top = top, .width = width, .height = height,
                    .text = caption, .font = font, .fore = colour, .align = align, .frame = page};
}

// The default box is that of a 32 x 32 icon: at 96 dpi a pixel is 1440 / 96 = 15 twips, and 32 *
// 15 = 480. The four calls that give a size of their own also pass stretch as true; keep the two
// together.
constexpr ControlDef picture(const char* page, const char* name, PictureId picture, int left, int top,
                             int width = 480, int height = 480, bool stretch = false) {
  return ControlDef{.kind = K::Picture, .name = name, .left = left, .top = top, .width = width, .height = height,
                    .picture = picture, .stretch = stretch, .frame = page};
}

// A white pointer line from a label of the screen page to its part of the picture.
constexpr ControlDef pointerLine(const char* name, int x1, int y1, int x2, int y2) {
  // A line is given by its two end points instead of a box, counted from the corner of Frame3 like
  // the labels there. Line1 starts at 1560, 1080, just inside the right edge of Label10 (480 +
  // 1095 = 1575), and ends at 2880, 1200 within Image2. Either end may come first: Line3 starts in
  // the picture and ends at its label. The frame is fixed, so another page would need it as a
  // parameter.
  return ControlDef{.kind = K::Line, .name = name, .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2, .fore = kWhite,
                    .lineWidth = 1, .frame = "Frame3"};
}

// Form code finds these entries by name, so a name must be unique across the whole table, not just
// within its page, and renaming one means changing erklaerung.cpp or erklaerung.h if it is used
// there. The points on Frame4 are plain text that repeats the game's object table: 50, 75, 90, 90
// and 100. A change of points there has to be made here by hand, and likewise for the five levels.
// to_array works out the length, so entries can be added without a count.
constexpr auto kControls = std::to_array<ControlDef>({
    // The fixed part.
    {.kind = K::Picture, .name = "Image1", .left = 2640, .top = 120, .width = 2655, .height = 1065,
     .picture = P::HeaderPicture},
    {.kind = K::Label, .name = "Label1", .left = 120, .top = 1680, .width = 1215, .height = 375,
     .text = "Themen:", .font = arial(14.25), .fore = 0x00FF00},
    topic("Label2", "Ziel", 1320, 1680, 735, 375),
    topic("Label3", "Steuerung", 1320, 2040, 1095, 375),
    topic("Label31", "Produktinfos", 3000, 1680, 1335, 255, 0xFF8080),
    topic("Label35", "2 Spieler-Modus", 2760, 2040, 1815, 255),
    topic("Label4", "Bildschirm", 4800, 1680, 1215, 375),
    topic("Label5", "andere Infos", 4800, 2040, 1455, 375),
    {.kind = K::Button, .name = "Command1", .left = 6240, .top = 1680, .width = 975, .height = 735,
     .text = "&Zurück", .picture = P::BackButton},
    {.kind = K::Picture, .name = "Image11", .left = 1680, .top = 3240, .width = 3375, .height = 2415,
     .picture = P::IntroPicture},

    // "Ziel": the goal.
    page("Frame1", "Ziel", arial(9.75), kWhite, 0x000000),
    text("Frame1", "Label6",
         "Das Ziel des Spiels ist es, alle 5 Leveln zu überleben und dazu die Anzahl der Objekte zu zerstören. "
         "Hast du dies in allen Leveln geschafft, dann hast du das Ziel erreicht.",
         360, 360, 6135, 1335, arial(14.25)),
    text("Frame1", "Label28",
         "Dafür hast du aber nur 3 Leben, hast du alle verloren dann ist das Spiel vorbei und du kannst sofern du "
         "es möchtest das Spiel wiederholen.     Viel Vergnügen !!!",
         1200, 1920, 4695, 1815, arial(14.25)),
    picture("Frame1", "Image9", P::ProgramIcon, 600, 3960),
    picture("Frame1", "Image10", P::LifeIcon, 5880, 4080),

    // "Steuerung": the keys. The key lists show their three lines with line breaks.
    page("Frame2", "Steuerung", arial(9.75), kWhite, 0x000000),
    text("Frame2", "Label7", "Hier ist die Steuerung aufgelistet:", 120, 360, 4215, 375, arial(14.25), 0xC0FFC0),
    text("Frame2", "Label8", "Links  -  Nach-Links-Taste\nRechts  -  Nach-Rechts-Taste\nSchießen  -  Strg-Taste",
         360, 960, 5175, 1095, arial(14.25)),
    text("Frame2", "Label36", "2-Spieler-Modus", 120, 2520, 2295, 375, arial(14.25), 0x80FF80),
    text("Frame2", "Label37", "Links  -  A\nRechts  -  D\nSchießen  -  Q", 360, 3240, 3375, 975, arial(14.25)),
    picture("Frame2", "Image8", P::KeyPage, 3720, 2040, 2805, 2415, true),

    // "Bildschirm": the game screen explained, each label joined to its part of the picture.
    page("Frame3", "Bildschirm", arial(9.75), kWhite, 0x000000),
    text("Frame3", "Label9", "Hier ist der Bildschirm erklärt:", 240, 360, 3855, 375, arial(14.25)),
    text("Frame3", "Label10", "Meteoriden", 480, 960, 1095, 255, arial(9.75)),
    text("Frame3", "Label11", "Dein Raumschiff", 360, 2400, 975, 495, arial(9.75)),
    text("Frame3", "Label12", "Deine Leben", 6000, 2040, 735, 495, arial(9.75)),
    text("Frame3", "Label13", "Level:", 360, 3120, 495, 255, arial(9.75)),
    text("Frame3", "Label14", "Verbleibene Zeit", 5760, 4080, 1095, 495, arial(9.75), kWhite, Align::Center),
    text("Frame3", "Label15", "Punkte:", 240, 4080, 735, 255, arial(9.75)),
    text("Frame3", "Label30", "Anzahl der noch zu treffenden Objekte", 5880, 360, 975, 975, arial(9.75)),
    pointerLine("Line1", 1560, 1080, 2880, 1200),
    pointerLine("Line2", 1440, 2760, 3840, 3720),
    pointerLine("Line3", 4920, 4320, 6000, 2280),
    pointerLine("Line4", 840, 3240, 2640, 4200),
    pointerLine("Line5", 4200, 4560, 6000, 4440),
    pointerLine("Line6", 2400, 4560, 840, 4320),
    pointerLine("Line7", 3960, 4320, 6000, 1320),
    picture("Frame3", "Image2", P::GameScreenPicture, 2400, 720, 3330, 3960, true),

    // "andere Infos": points, levels, lives and shots.
    page("Frame4", "andere Infos", arial(9.75), kWhite, 0x000000),
    text("Frame4", "Label16", "Punkte:", 120, 360, 975, 375, arial(14.25)),
    picture("Frame4", "Image3", P::FallingObject6, 1200, 360),
    text("Frame4", "Label17", "50 P.", 1800, 480, 615, 255, arial(12)),
    picture("Frame4", "Image4", P::FallingObject4, 1200, 960),
    text("Frame4", "Label18", "75 P.", 1800, 1080, 615, 375, arial(12)),
    picture("Frame4", "Image5", P::FallingObject12, 1200, 1560),
    text("Frame4", "Label19", "90 P.", 1800, 1680, 615, 375, arial(12)),
    picture("Frame4", "Image7", P::FallingObject16, 3360, 360),
    text("Frame4", "Label20", "90 P.", 3960, 360, 615, 375, arial(12)),
    picture("Frame4", "Image6", P::Satellite, 3360, 960),
    text("Frame4", "Label21", "100 P.", 3840, 1080, 735, 375, arial(12)),
    text("Frame4", "Label29",
         "Info zum Satelliten: Dieses Objekt kann während des Flugs verschwinden und woanders wieder aufkommen.",
         4800, 240, 1935, 1575, arial(11.25), 0xC0C0C0),
    text("Frame4", "Label22", "Level:", 120, 2160, 855, 375, arial(14.25)),
    text("Frame4", "Label23", "Es gibt insgesamt 5 Leveln mit Aufgaben.", 1080, 2160, 4695, 375, arial(12)),
    text("Frame4", "Label24", "Leben:", 120, 2640, 855, 375, arial(14.25)),
    text("Frame4", "Label25",
         "Sie haben zu Beginn des Spiels 3 Leben, wenn sie alle Leben verbraucht haben, ist das Spiel vorbei. "
         "Für jedes verlorene Leben werden ihnen 300 P. abgezogen.",
         1080, 2640, 5895, 855, arial(12)),
    text("Frame4", "Label26", "Schuß:", 120, 3600, 975, 375, arial(14.25)),
    text("Frame4", "Label27",
         "Da sie kein besonders gutes Raumschiff haben, können sie immer nur einen Schuß abgeben. Den nächsten "
         "Schuß können sie erst abgeben wenn der Schuß etwas trifft oder den Bildschirm verlässt.",
         1080, 3600, 5775, 1215, arial(12)),

    // "INFO": the product information.
    page("Frame5", "INFO", arial(14.25), 0xFF0000, kMenuText),
    picture("Frame5", "Image14", P::TitlePicture, 720, 240, 5940, 1650, true),
    text("Frame5", "Label33", "Version 1.0", 3120, 1800, 1095, 255, arial(9.75, true), 0x0000FF),
    text("Frame5", "Label32", "Programmiert von Marobel.", 960, 2280, 4815, 375, arial(12), kTooltipBack),
    text("Frame5", "Label34", "Alle Rechte: Marobel, 2026", 1560, 2640, 3615, 375, arial(12), kTooltipBack),
    picture("Frame5", "Image15", P::Rocket1, 360, 2760),
    picture("Frame5", "Image17", P::Rocket2, 6120, 2880),
    text("Frame5", "Label41", "Neue Versionen meiner Spiele: zelmora.example",
         1320, 3120, 4215, 615, arial(12), 0xFFFF00, Align::Center),
    picture("Frame5", "Image16", P::Logo, 2880, 3720, 1200, 1050, true),

    // "2 Spieler-Modus": the two-player mode.
    page("Frame6", "2 Spieler-Modus", arial(9.75), kWhite, kMenuText),
    text("Frame6", "Label38",
         "Im 2-Spieler-Modus können sie mit ihrem Freund zusammen spielen. Jeder hat dabei sein eigenes "
         "Punktekonto, die Leben aber gelten für beide. Verliert also einer ein Leben dann gilt das auch für den "
         "anderen (zusammen hat man 3 Leben). Gewonnen hat derjenige, der mehr Punkte am Ende hat.",
         240, 360, 6495, 2415, arial(14.25)),
    text("Frame6", "Label39", "Spieler 1", 720, 3480, 1335, 375, arial(14.25)),
    picture("Frame6", "Image12", P::Rocket1, 1080, 3960),
    text("Frame6", "Label40", "Spieler 2", 5040, 3480, 1215, 375, arial(14.25)),
    picture("Frame6", "Image13", P::Rocket2, 5400, 3960),
});

// On the screen page the labels and lines lie above the picture; on the INFO page the labels lie
// above the title picture.
constexpr auto kDrawingOrder = std::to_array<const char*>({
    "Label9", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Label30",
    "Line1",  "Line2",   "Line3",   "Line4",   "Line5",   "Line6",   "Line7",   "Image2",
    "Label33", "Label32", "Label34", "Label41", "Image15", "Image17", "Image16", "Image14",
});

// Esc presses the back button.
constexpr KeyRoles kKeyRoles{.back = "Command1"};

}  // namespace

// The extern declaration in erklaerung.h gives this constant external linkage; without it a
// namespace-level const would be private to this file and the constructor in erklaerung.cpp would
// not link. The name is the same string that Spiel::Image25_Click passes to otherScreen, so change
// both together. The client area leaves 7515 - 7215 = 300 to the right of the pages and 7440 -
// 7335 = 105 below them. drawingOrder runs from front to back: a new label over Image2 or Image14
// has to be listed before that picture.
const FormDef kErklaerungForm{
    .name = "Erklärung",
    .window = {.caption = "Zelmora", .clientWidth = 7515, .clientHeight = 7440, .centred = true,
               .background = 0x000000, .icon = PictureId::ProgramIcon, .border = BorderStyle::Sizable,
               .closeBox = true, .minButton = true, .maxButton = false, .inTaskbar = true},
    .controls = kControls,
    .drawingOrder = kDrawingOrder,
    .keyRoles = &kKeyRoles,
};

}  // namespace zelmora
