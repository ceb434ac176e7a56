// The YARDAGE lines as RULES.DAT holds them (one `KEYWORD: VALUE` a line) and
// the yardage ledger item: every fault names a line of the input, every rule
// read stays within what a line may set, the points of any week stay within
// what a play record holds, and an item read back writes the same item.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/yardage.h"

namespace {

std::vector<league::RuleLine> rule_lines(std::string_view text) {
  std::vector<league::RuleLine> lines;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    ++number;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    lines.push_back({number, std::string(line.substr(0, colon)), std::string(line.substr(colon + 1))});
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<league::RuleLine> lines = rule_lines(text);
  const league::YardageRead read = league::read_yardage_rules(lines);
  for (const league::RuleFault& fault : read.faults) {
    if (fault.message.empty()) std::abort();
    bool named = false;
    for (const league::RuleLine& line : lines) named = named || line.line == fault.line;
    if (!named) std::abort();
  }
  league::YardageTotals most;
  league::YardageTotals least;
  for (std::size_t f = 0; f < league::kYardageFigures; ++f) {
    most.figure[f] = league::yardage::MOST_FIGURE;
    least.figure[f] = -league::yardage::MOST_FIGURE;
  }
  for (int code = 1; code <= 9; ++code) {
    for (std::size_t f = 0; f < league::kYardageFigures; ++f) {
      const auto& rule = read.rules.rule(code, static_cast<league::YardageFigure>(f));
      if (rule && (rule->per < 1 || rule->per > 100 || rule->points < -9999 || rule->points > 9999)) std::abort();
    }
    for (const league::YardageTotals& totals : {most, least}) {
      const int points = league::yardage_points(read.rules, code, totals);
      if (points < league::yardage::LEAST_POINTS || points > league::yardage::MOST_POINTS) std::abort();
    }
  }
  // Each line as a ledger item.
  for (const league::RuleLine& line : lines) {
    const std::optional<league::YardageLedgerItem> item = league::parse_yardage_ledger_item(line.value);
    if (!item) continue;
    const std::string again = league::yardage_ledger_item(item->points, item->totals);
    const std::optional<league::YardageLedgerItem> back = league::parse_yardage_ledger_item(again);
    if (!back || back->points != item->points || back->totals != item->totals) std::abort();
  }
  return 0;
}
