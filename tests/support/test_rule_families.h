// Two families of rule lines that only the tests know, so the shared handling of
// rule lines (RULES.DAT, the description, leaguesetup --rules) is tested on a
// table of its own while the suite's one table holds the real features:
//   PACE: n          a week 1 to 20 not yet played; at most one PACE line
//   PACE NOTE: text  any text, with a PACE line only
//   EXTRA: ON|OFF    ON needs a head-to-head schedule
#pragma once

#include <array>
#include <string_view>

#include "data/league_rules.h"
#include "data/text.h"

namespace league::testrules {

inline bool owns_pace(std::string_view keyword) {
  return keyword == "PACE" || keyword == "PACE NOTE";
}

inline void check_pace(std::span<const RuleLine> lines, const RuleContext& league, std::vector<RuleFault>& faults) {
  int pace_lines = 0;
  for (const RuleLine& line : lines) {
    if (line.keyword != "PACE") continue;
    if (++pace_lines > 1) faults.push_back({line.line, "a second PACE line"});
    const std::optional<int> week = checked_whole_number(line.value, 1, 20, NumberText::only);
    if (!week) {
      faults.push_back({line.line, "PACE takes a week 1 to 20, not \"" + line.value + "\""});
    } else if (*week < league.current_week) {
      faults.push_back({line.line, "week " + line.value + " has been played"});
    }
  }
  if (pace_lines == 0) faults.push_back({lines.front().line, "PACE NOTE goes with a PACE line"});
}

inline bool owns_extra(std::string_view keyword) {
  return keyword == "EXTRA";
}

inline void check_extra(std::span<const RuleLine> lines, const RuleContext& league, std::vector<RuleFault>& faults) {
  for (const RuleLine& line : lines) {
    if (line.value != "ON" && line.value != "OFF") {
      faults.push_back({line.line, "EXTRA is ON or OFF, not \"" + line.value + "\""});
    } else if (line.value == "ON" && (league.schedule == nullptr || league.schedule->empty())) {
      faults.push_back({line.line, "EXTRA: ON needs a head-to-head schedule"});
    }
  }
}

inline const std::array<RuleFamily, 2> kFamilies{
    RuleFamily{"PACE", &owns_pace, &check_pace},
    RuleFamily{"EXTRA", &owns_extra, &check_extra},
};

}  // namespace league::testrules
