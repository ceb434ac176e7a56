// The roster program's run over the fuzz league (a unit of its own: the two
// programs' headers are not meant to meet).
#include "roster/program.h"
#include "tests/fuzz/fuzz_league.h"
#include "toolkit/virtual_console.h"

namespace league::fuzz {

void run_roster_on_league(int option, std::string_view script) {
  VirtualConsole console;
  HandOver block = default_handover();
  block.OPTION = std::to_string(option);
  run_to_its_end(console, script, [&] { run_roster(console, block); });
}

}  // namespace league::fuzz
