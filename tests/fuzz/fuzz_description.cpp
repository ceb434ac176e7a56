// The league description of leaguesetup: parsed, every error formatted.
#include <cstdlib>

#include "tests/fuzz/fuzz_league.h"
#include "tools/leaguesetup_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const league::DescriptionResult result = league::parse_description(league::fuzz::as_text(data, size));
  for (const league::DescriptionError& error : result.errors) {
    if (league::format_error("LEAGUE.TXT", error).empty()) std::abort();
  }
  if (result.ok() && result.description.setup.league_name.empty()) std::abort();  // the name is required
  return 0;
}
