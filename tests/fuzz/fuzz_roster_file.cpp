// The roster-file import (leaguesetup --players and --add-players): a file is
// imported or refused with a message; every player taken has a position 1 to 9,
// a club of the table, a NAME and a jersey that fit their fields, and every note
// names its line.
#include <cstdlib>

#include "data/clubs.h"
#include "exchange/roster_file.h"
#include "tests/fuzz/fuzz_league.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = league::fuzz::as_text(data, size);
  std::size_t at = 0;
  league::CsvSource source = [&](char* buffer, std::size_t capacity) {
    const std::size_t n = std::min({capacity, std::size_t{4096}, text.size() - at});
    std::copy_n(text.data() + at, n, buffer);
    at += n;
    return n;
  };
  league::RosterImportOptions options;
  options.positions = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  const league::RosterImport import = league::import_roster(source, "ROSTER.CSV", league::clubs::current(), options);
  if (!import.ok()) {
    if (import.error.empty()) std::abort();
    return 0;
  }
  for (const league::ImportedPlayer& player : import.players) {
    if (player.position < 1 || player.position > 9) std::abort();
    if (player.club < 1 || player.club > static_cast<int>(league::clubs::current().size())) std::abort();
    if (player.name.empty() || player.name.size() > 20 || player.jersey.size() > 4) std::abort();
  }
  if (league::import_summary(import, "ROSTER.CSV").empty()) std::abort();
  return 0;
}
