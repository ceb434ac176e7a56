// The import ledger PLAYIMP.n: every line read is written back to the same key,
// and every line is either read or reported by its number.
#include <cstdlib>

#include "data/importledger.h"
#include "tests/fuzz/fuzz_league.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const league::LedgerRead read = league::parse_ledger(league::fuzz::as_text(data, size));
  for (const league::LedgerLine& line : read.lines) {
    const std::optional<league::LedgerLine> back = league::parse_ledger_line(league::format_ledger_line(line));
    if (!back || back->key() != line.key() || back->record != line.record) std::abort();
  }
  long last = 0;
  for (const league::LedgerProblem& problem : read.malformed) {
    if (problem.line <= last || problem.reason.empty()) std::abort();
    last = problem.line;
  }
  return 0;
}
