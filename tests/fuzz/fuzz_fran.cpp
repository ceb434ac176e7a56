// FRAN.DAT: loaded by roster (the function chosen by the first byte) and by
// update's full weekly update, and checked.
#include "tests/fuzz/fuzz_league.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace league::fuzz;
  const std::map<std::string, std::string> files{{"FRAN.DAT", std::string(as_text(data, size))}};
  write_league(files);
  check_league_here();
  const int option = size == 0 ? 1 : 1 + data[0] % 5;
  run_roster_on_league(option, option == 1 ? "{ENTER}{ENTER}{F1}{ESC}{ESC}{ESC}" : "{ESC}{ESC}{ESC}");
  write_league(files);
  run_update_on_league();
  return 0;
}
