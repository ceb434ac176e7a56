// The league's choice for a roster file's defensive linemen: one rule line of
// the DEFENSIVE LINEMEN family (RULES.DAT, or the league description):
//
//   DEFENSIVE LINEMEN: LB     DE, DT, NT and DL are imported as linebackers
//   DEFENSIVE LINEMEN: NONE   left out, as without the line (the line is not kept)
//
// Set-up reads it from the description; --add-players and --new-season --players
// read it from RULES.DAT, so later imports keep the league's choice.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "data/league_rules.h"

namespace league {

namespace linemen {
inline constexpr std::string_view FAMILY = "DEFENSIVE LINEMEN";
}  // namespace linemen

// Whether a rule-line keyword is the family's.
bool owns_linemen_keyword(std::string_view keyword);

// The family's check: at most one line, its value LB or NONE (any letters).
void check_linemen_lines(std::span<const RuleLine> lines, const RuleContext& league, std::vector<RuleFault>& faults);

// Whether the family's lines make defensive linemen linebackers; a faulty line
// (leaguecheck reports it) counts as none.
bool linemen_as_linebackers(std::span<const RuleLine> lines);

// The choice stored in the league directory's RULES.DAT.
bool read_linemen_as_linebackers(const std::filesystem::path& league_directory);

}  // namespace league
