// The texts of --help and --version, and the refusal of any other argument.
#include "app/desktop/command_line.h"

#include <cstdio>

namespace zelmora {

namespace {

// In German, as the game itself. Keys, the score sheet's place and the environment follow what
// the program really does; the man page says the same at length.
constexpr const char* kUsage =
    "Aufruf: zelmora [--help | --version]\n"
    "\n"
    "Zelmora, ein kleines Arcadespiel: Steuere die Rakete am unteren Rand und\n"
    "schieße die Meteoriden, Aliens und den Satelliten ab, bevor sie dich treffen.\n"
    "Ohne Argument startet das Spiel.\n"
    "\n"
    "Optionen:\n"
    "  --help      zeigt diese Hilfe\n"
    "  --version   zeigt die Version\n"
    "\n"
    "Tasten:\n"
    "  Spieler 1   Pfeil links / rechts steuern, Strg schießt\n"
    "  Spieler 2   A / D steuern, Q schießt\n"
    "  Gamepads    das erste spielt als Spieler 1, das zweite als Spieler 2:\n"
    "              Steuerkreuz oder linker Stick steuern, die untere Taste\n"
    "              (A / Kreuz) oder die rechte Schultertaste schießt\n"
    "  Knöpfe      Alt + der unterstrichene Buchstabe\n"
    "  Bedienen    Tab / Umschalt+Tab markieren, Eingabe oder Leertaste drückt,\n"
    "              Esc zurück, F1 Hilfe, 1 / 2 Spielerzahl\n"
    "  Gamepad     Start = Eingabe, Back/Select = Esc, Steuerkreuz ab/auf = Tab\n"
    "  Vollbild    F11 oder Alt + Eingabe, noch einmal: zurück ins Fenster\n"
    "  Pause       P oder Pause (auch von selbst, wenn das Fenster verlassen\n"
    "              wird); weiter mit P, Pause, Enter oder Start am Gamepad\n"
    "  Ton         M schaltet ihn aus und wieder an (nur für diesen Lauf)\n"
    "\n"
    "Ergebnisblatt: \"Ergebnis Drucken\" druckt auf dem Standarddrucker (lpoptions,\n"
    "$PRINTER, sonst der des CUPS-Servers). Nimmt er es nicht an, wird es als\n"
    "Zelmora-Ergebnis-DATUM_ZEIT.pdf im Dokumente-Ordner gespeichert:\n"
    "XDG_DOCUMENTS_DIR aus user-dirs.dirs, sonst ~/Documents.\n"
    "\n"
    "Umgebung:\n"
    "  DISPLAY          der X-Server (auf einem Wayland-Desktop sein XWayland);\n"
    "                   wird genommen, wann immer er gesetzt ist\n"
    "  WAYLAND_DISPLAY  Wayland, nur ohne DISPLAY; braucht das Paket qt6-wayland\n"
    "  QT_QPA_PLATFORM  eine einzelne hier genannte Qt-Plattform wird so genommen\n"
    "  PRINTER          der Drucker für das Ergebnisblatt\n"
    "  HOME, XDG_CONFIG_HOME  wo user-dirs.dirs und der Dokumente-Ordner liegen\n";

// Every byte a terminal would act on, or that is not plain ASCII text, as \xNN: an argument is
// echoed, and must not reach the terminal raw.
std::string shown(const std::string& argument) {
  std::string out;
  for (const unsigned char c : argument) {
    if (c < 0x20 || c >= 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
  using A = CommandLine::Action;
  if (arguments.empty()) return {};
  if (arguments.size() == 1 && arguments[0] == "--help") return {A::Help, kUsage, 0};
  if (arguments.size() == 1 && arguments[0] == "--version") {
    return {A::Version, "zelmora " ZELMORA_VERSION "\n", 0};
  }
  constexpr const char* kHint = " (zelmora --help zeigt die Aufrufe)\n";
  for (const std::string& a : arguments) {
    if (a != "--help" && a != "--version") {
      return {A::Refuse, "zelmora: unbekanntes Argument \"" + shown(a) + "\"" + kHint, 2};
    }
  }
  return {A::Refuse, "zelmora: nur ein Argument auf einmal" + std::string(kHint), 2};
}

}  // namespace zelmora
