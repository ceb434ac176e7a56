// Schedule lines (a description's, a --schedule file's, SCHEDULE.DAT): parsed for
// a league of 0 to 16 franchises (the first byte); a schedule without faults
// pairs franchises of the league, each at most once a week, and survives its
// file text unchanged.
#include <cstdlib>

#include "data/schedule.h"
#include "tests/fuzz/fuzz_league.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int franchises = data[0] % 17;
  std::vector<league::ScheduleFault> faults;
  const league::Schedule schedule =
      league::parse_schedule(league::fuzz::as_text(data + 1, size - 1), franchises, faults);
  for (const league::ScheduleFault& fault : faults) {
    if (fault.message.empty() || fault.line < 0) std::abort();
  }
  if (!faults.empty()) return 0;
  for (const auto& week : schedule.weeks) {
    std::vector<int> seen;
    for (const league::Pairing& game : week) {
      for (const int f : {game.first, game.second}) {
        if (f < 1 || f > franchises) std::abort();
        for (const int earlier : seen) {
          if (earlier == f) std::abort();
        }
        seen.push_back(f);
      }
    }
  }
  std::vector<league::ScheduleFault> again;
  if (league::parse_schedule(league::format_schedule(schedule), franchises, again) != schedule || !again.empty()) {
    std::abort();
  }
  return 0;
}
