// The update program's run over the fuzz league.
#include "tests/fuzz/fuzz_league.h"
#include "toolkit/virtual_console.h"
#include "update/program.h"

namespace league::fuzz {

void run_update_on_league(std::string_view script) {
  VirtualConsole console;
  HandOver block = default_handover();
  block.WEEK = week_of_systemp();
  run_to_its_end(console, script, [&] { run_update(console, block); });
}

}  // namespace league::fuzz
