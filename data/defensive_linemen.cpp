/*
 * Validates and looks up the one rule line that settles how defensive linemen are imported. The
 * check appends faults to the caller's list, while the lookup reports nothing and takes the first
 * line of the family, which is also the line the check measures a second one against.
 */
#include "data/defensive_linemen.h"

#include <string>

#include "data/text.h"

namespace league {

bool owns_linemen_keyword(std::string_view keyword) {
  return keyword == linemen::FAMILY;
}

void check_linemen_lines(std::span<const RuleLine> lines, const RuleContext& /*league*/,
                         std::vector<RuleFault>& faults) {
  const RuleLine* first = nullptr;
  for (const RuleLine& line : lines) {
    if (!owns_linemen_keyword(line.keyword)) continue;
    if (first != nullptr) {
      faults.push_back(
          {line.line, "a second DEFENSIVE LINEMEN line (the first is line " + std::to_string(first->line) + ")"});
      // A repeated line gets this one fault and its value is not examined; first stays put, so a
      // third line also names the first.
      continue;
    }
    first = &line;
    const std::string choice = upper(line.value);
    if (choice != "LB" && choice != "NONE") {
      faults.push_back({line.line, "DEFENSIVE LINEMEN is LB (imported as linebackers) or NONE (left out), not \"" +
                                       line.value + "\""});
    }
  }
}

bool linemen_as_linebackers(std::span<const RuleLine> lines) {
  for (const RuleLine& line : lines) {
    if (owns_linemen_keyword(line.keyword)) return upper(line.value) == "LB";
  }
  return false;
}

bool read_linemen_as_linebackers(const std::filesystem::path& league_directory) {
  return linemen_as_linebackers(lines_of_family(read_rules(league_directory).lines, linemen::FAMILY));
}

}  // namespace league
