// A week's play file: loaded by update and run through the full weekly update
// (point assignment, crediting), and checked.
#include "tests/fuzz/fuzz_league.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace league::fuzz;
  write_league({{"PLAY.1", std::string(as_text(data, size))}});
  check_league_here();
  run_update_on_league();
  return 0;
}
