// `leaguesetup --rules FILE [DIR]`: sets rule lines of an existing league from
// FILE's description lines (blank lines and '#' comments ignored).
//
// SCHEDULE and WEEK lines change the head-to-head schedule as --schedule does
// (weeks already played keep their games). The lines of each family of rule
// lines that FILE names replace that family's lines in RULES.DAT (its single
// line NONE removes them); the other families keep theirs. Everything is checked
// first, each family's lines against the league's current week and the schedule
// it will have; any fault refuses the whole FILE, by line, and nothing is
// written. The changes are made under the league's lock, each logged.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "data/league_rules.h"
#include "data/records.h"

namespace league {

// Returns the exit status (0 set or nothing to change, 1 faults, 2 cannot run).
int set_league_rules(const std::string& rules_file, const std::string& directory, std::ostream& out, std::ostream& err);
// The same with a table of families of its own; `fault` and `on_sync` are the
// write-fault seam and the sync observer of the reliability tests.
int set_league_rules(const std::string& rules_file, const std::string& directory, std::span<const RuleFamily> families,
                     std::ostream& out, std::ostream& err, std::optional<WriteFault> fault = std::nullopt,
                     std::function<void()> on_sync = {});

}  // namespace league
