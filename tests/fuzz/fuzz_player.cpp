// PLAYER.DAT: loaded by roster's draft night (with one pick) and waivers, and checked.
#include "tests/fuzz/fuzz_league.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace league::fuzz;
  const std::map<std::string, std::string> files{{"PLAYER.DAT", std::string(as_text(data, size))}};
  write_league(files);
  check_league_here();
  run_roster_on_league(1, "{ENTER}{ENTER}{F1}{ESC}{ESC}{ESC}");
  write_league(files);
  run_roster_on_league(4, "{ESC}{ESC}{ESC}");
  return 0;
}
