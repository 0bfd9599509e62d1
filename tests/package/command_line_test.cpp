// zelmora's arguments, run as a process with an empty environment: --help and --version answer
// on a bare terminal with no display at all, anything else is refused on one line with status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string slurp(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program with these arguments and no environment variable at all (no DISPLAY, no
// WAYLAND_DISPLAY, no HOME), its output in files of a fresh folder.
Outcome run(const std::vector<std::string>& arguments, const char* stdoutTo = nullptr) {
  char folder[] = "/tmp/zelmora-args-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return {};
  const std::string out = std::string(folder) + "/out", err = std::string(folder) + "/err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, stdoutTo != nullptr ? stdoutTo : out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words{ZELMORA_PROGRAM};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  char* noEnvironment[] = {nullptr};
  Outcome result;
  pid_t pid = 0;
  if (posix_spawn(&pid, ZELMORA_PROGRAM, &files, nullptr, argv.data(), noEnvironment) == 0) {
    int wstatus = 0;
    if (::waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  }
  posix_spawn_file_actions_destroy(&files);
  result.out = slurp(out);
  result.err = slurp(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  ::rmdir(folder);
  return result;
}

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(CommandLine, WithoutArgumentsTheGameNeedsADisplay) {
  // The control for the cases below: this environment really has no display.
  const Outcome r = run({});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("kein Fenster möglich"), std::string::npos) << r.err;
}

TEST(CommandLine, HelpNamesTheKeysTheScoreSheetAndTheEnvironment) {
  const Outcome r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("Aufruf: zelmora [--help | --version]\n", 0), 0u) << r.out;
  for (const char* needed : {"--help",
                             "--version",
                             "Pfeil links / rechts",
                             "Strg",
                             "A / D",
                             "Q schießt",
                             "Gamepads",
                             "Steuerkreuz",
                             "Alt + der unterstrichene Buchstabe",
                             "Tab / Umschalt+Tab markieren",
                             "Esc zurück, F1 Hilfe, 1 / 2 Spielerzahl",
                             "Start = Eingabe, Back/Select = Esc",
                             "F11 oder Alt + Eingabe",
                             "P oder Pause",
                             "weiter mit P, Pause, Enter",
                             "M schaltet ihn aus",
                             "Zelmora-Ergebnis-DATUM_ZEIT.pdf",
                             "XDG_DOCUMENTS_DIR",
                             "user-dirs.dirs",
                             "~/Documents",
                             "lpoptions",
                             "  DISPLAY ",
                             "  WAYLAND_DISPLAY ",
                             "qt6-wayland",
                             "  QT_QPA_PLATFORM ",
                             "  PRINTER ",
                             "  HOME, XDG_CONFIG_HOME"}) {
    EXPECT_NE(r.out.find(needed), std::string::npos) << "missing: " << needed;
  }
  // Short: one screen of a terminal, lines that fit 80 columns.
  EXPECT_LE(lines(r.out), 40);
  std::istringstream text(r.out);
  for (std::string line; std::getline(text, line);) {
    // Characters, not bytes: the umlauts and ß take two bytes each.
    const auto width = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(width, 80) << line;
  }
}

TEST(CommandLine, VersionIsOneLine) {
  const Outcome r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "zelmora " ZELMORA_VERSION "\n");
  EXPECT_EQ(r.err, "");
}

TEST(CommandLine, UsageThatCannotBeWrittenIsAFailure) {
  for (const char* option : {"--help", "--version"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(run({option}, "/dev/full").status, 1);
  }
}

struct Refused {
  std::vector<std::string> arguments;
  const char* message;  // the whole line on stderr
};

TEST(CommandLine, AnyOtherArgumentIsRefusedOnOneLineWithStatus2) {
  const std::string hint = " (zelmora --help zeigt die Aufrufe)\n";
  const Refused cases[] = {
      {{"--bogus"}, "zelmora: unbekanntes Argument \"--bogus\""},
      {{"-h"}, "zelmora: unbekanntes Argument \"-h\""},
      {{"--HELP"}, "zelmora: unbekanntes Argument \"--HELP\""},
      {{"--help=1"}, "zelmora: unbekanntes Argument \"--help=1\""},
      {{""}, "zelmora: unbekanntes Argument \"\""},
      // Qt's own options are no exception.
      {{"-platform", "xcb"}, "zelmora: unbekanntes Argument \"-platform\""},
      {{"--help", "extra"}, "zelmora: unbekanntes Argument \"extra\""},
      {{"--help", "--version"}, "zelmora: nur ein Argument auf einmal"},
      {{"--version", "--version"}, "zelmora: nur ein Argument auf einmal"},
      // Echoed, but never raw to the terminal: escapes, a line break, bytes that are not ASCII.
      {{"\x1b[2J\nx\xc3\xa4"}, "zelmora: unbekanntes Argument \"\\x1B[2J\\x0Ax\\xC3\\xA4\""},
  };
  for (const Refused& c : cases) {
    const Outcome r = run(c.arguments);
    SCOPED_TRACE(c.message);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message + hint);
  }
}

}  // namespace
