// The league's waiver rule: how PROCESS CLAIMS orders the claims of the week.
// One rule line of the WAIVERS family (RULES.DAT, or the league description):
//
//   WAIVERS: PRIORITY REVERSE STANDINGS   the reverse of the standings through the
//                                         last week played (before week 1: the
//                                         reverse of the draft order)
//   WAIVERS: PRIORITY ROLLING             starts as the reverse of the draft order;
//                                         a franchise whose claim succeeds moves
//                                         to the end
//   WAIVERS: BUDGET n                     n (0..99999) to bid per franchise and
//                                         season; the highest bid wins, equal bids
//                                         go by the reverse-standings order
//
// Without the line the league has no claims: a waived player is simply available
// again and the first franchise to pick him on draft night gets him.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_rules.h"

namespace league {

namespace waivers {
inline constexpr std::string_view FAMILY = "WAIVERS";
// The largest budget and so the largest bid.
constexpr int kMostBudget = 99999;
}  // namespace waivers

enum class WaiverOrder {
  none,               // no rule: draft night alone, first come
  reverse_standings,  // PRIORITY REVERSE STANDINGS
  rolling,            // PRIORITY ROLLING
  budget,             // BUDGET n
};

struct WaiverRule {
  WaiverOrder order = WaiverOrder::none;
  int budget = 0;  // BUDGET only
  bool operator==(const WaiverRule&) const = default;
};

// Whether a rule-line keyword is the family's.
bool owns_waiver_keyword(std::string_view keyword);

// The rule of one value ("PRIORITY ROLLING", "BUDGET 100"), or the fault's
// message ("WAIVERS: ..."): nothing in `why` when the value is sound.
std::optional<WaiverRule> parse_waiver_value(std::string_view value, std::string* why = nullptr);

// The family's check: at most one WAIVERS line, its value one of the three forms.
void check_waiver_rules(std::span<const RuleLine> lines, const RuleContext& league, std::vector<RuleFault>& faults);

// The league's rule from the family's lines (lines_of_family(..., "WAIVERS")):
// none without a line; a faulty line (leaguecheck reports it) counts as none.
WaiverRule waiver_rule_of(std::span<const RuleLine> lines);

// The rule of the league in `league_directory`: RULES.DAT's WAIVERS line (none
// without one).
WaiverRule read_waiver_rule(const std::filesystem::path& league_directory);

// "PRIORITY ROLLING", "BUDGET 100": the rule as its line's value ("" for none).
std::string waiver_value(const WaiverRule& rule);

}  // namespace league
