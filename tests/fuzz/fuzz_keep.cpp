// Keep files (leaguesetup --new-season --keep FILE): every line read is a
// fault or a keep line; a fault names its line and says why, a keep line names
// a franchise and a player, no longer than a line may be, without blanks at
// either end or a control byte.
#include <cstdlib>

#include "data/new_season.h"
#include "tests/fuzz/fuzz_league.h"

namespace {

bool fits(const std::string& text) {
  if (text.empty() || text.size() > 200 || text.front() == ' ' || text.back() == ' ') return false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<league::KeepFault> faults;
  const std::vector<league::KeepLine> lines = league::parse_keep_file(league::fuzz::as_text(data, size), faults);
  int last = 0;
  for (const league::KeepLine& line : lines) {
    if (line.line <= last || !fits(line.franchise) || !fits(line.player)) std::abort();
    last = line.line;
  }
  for (const league::KeepFault& fault : faults) {
    if (fault.line < 1 || fault.message.empty()) std::abort();
  }
  return 0;
}
