// SYSTEMP.DAT: its items read by both programs (franchise names, limits, rule
// flag, chain heads, week, scoring table) and by the checker.
#include "tests/fuzz/fuzz_league.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace league::fuzz;
  const std::map<std::string, std::string> files{{"SYSTEMP.DAT", std::string(as_text(data, size))}};
  write_league(files);
  check_league_here();
  run_roster_on_league(2, "{ESC}{ESC}{ESC}");
  write_league(files);
  run_update_on_league();
  return 0;
}
