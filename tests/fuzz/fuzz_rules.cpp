// RULES.DAT's reader: parsed with the suite's table and with the tests' table of
// two families; every fault names a line of the text and says something, every
// line read is canonical and no longer than a rule line holds, and the file text
// of the lines read gives the same lines again without a fault.
#include <algorithm>
#include <cstdlib>

#include "data/league_rules.h"
#include "tests/fuzz/fuzz_league.h"
#include "tests/support/test_rule_families.h"

namespace {

void check(std::string_view text, std::span<const league::RuleFamily> families) {
  const league::RulesRead read = league::parse_rules(text, families);
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (const league::RuleFault& fault : read.faults) {
    if (fault.message.empty() || fault.line < 1 || fault.line > lines) std::abort();
  }
  for (const league::RuleLine& line : read.lines) {
    if (line.keyword != league::canonical_keyword(line.keyword) || line.value != league::canonical_value(line.value))
      std::abort();
    if (line.keyword.size() + line.value.size() > league::kMostRuleLineBytes) std::abort();
    if (league::family_of(line.keyword, families) == nullptr) std::abort();
  }
  const league::RulesRead again = league::parse_rules(league::rules_file_text(read.lines, families), families);
  if (!again.faults.empty() || again.lines.size() != read.lines.size()) std::abort();
  std::vector<league::RuleLine> ordered;
  for (const league::RuleFamily& family : families) {
    for (league::RuleLine& line : league::lines_of_family(read.lines, family.name, families))
      ordered.push_back(std::move(line));
  }
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (again.lines[i].keyword != ordered[i].keyword || again.lines[i].value != ordered[i].value) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = league::fuzz::as_text(data, size);
  check(text, league::rule_families());
  check(text, league::testrules::kFamilies);
  return 0;
}
