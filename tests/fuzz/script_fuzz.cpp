// libFuzzer target: the scripted driver fed arbitrary scripts. A wrong script must end in a
// ScriptError naming its line, never in a crash, a hang or undefined behaviour.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/app.h"
#include "sim/script.h"
#include "sim/sim_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelmora;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream log;
  SimHost host(log);
  ScriptedRandom random(1);
  App app(host, random);
  host.attach(app.program());
  try {
    const std::vector<Command> commands = parseScript(in, app);
    // Long waits are legal but slow: keep each input to ten minutes of game time.
    std::int64_t gameMs = 0;
    for (const Command& c : commands) {
      if (c.op == Command::Op::Wait) gameMs += c.number;
    }
    if (gameMs > 600'000) return 0;
    runScript(commands, app, host, random, log);
  } catch (const ScriptError& e) {
    // A clear error: it names a line of the script and says something.
    if (e.line < 1 || std::string(e.what()).empty()) std::abort();
  }
  return 0;
}
