// Messages on the terminal: one whole line on standard error, the program's name in front.
#include "front/desktop/platform/terminal_message.h"

#include <gtest/gtest.h>

namespace zelmora {
namespace {

TEST(TerminalMessage, OneLineOnStandardErrorAfterTheProgramsName) {
  testing::internal::CaptureStderr();
  tellTerminal("kein Ton: Verbindung abgelehnt");
  tellTerminal("Gamepads: kein Gerät");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "zelmora: kein Ton: Verbindung abgelehnt\nzelmora: Gamepads: kein Gerät\n");
}

}  // namespace
}  // namespace zelmora
