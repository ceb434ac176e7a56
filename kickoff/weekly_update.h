// What the menu program shows around the weekly update: the line-up check
// before UPDATE LEAGUE SCORING starts update, and the results of the week that
// update closed (its weekly update, or the correction of a past week) when it
// hands back. update itself knows nothing of either.
//
// Which week update closed is read from what it appended to LEAGUE.LOG while it
// ran: the weekly update writes one WEEKLY line per franchise for the week it
// credits, a correction one CORRECTION line per franchise for the week it
// corrects; a run that only changed the current week, assigned points or was
// left with ESC writes neither. The log's size when update was started travels
// in the hand-over file as the menu program's own value UPDATELOGSTART, kept by
// update like every line it does not know, and is cleared once read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/lineup_check.h"
#include "toolkit/screen.h"

namespace league {

inline const std::string kUpdateLogStart = "UPDATELOGSTART";

// Before update starts: the size of the log at `log_path` (0 when there is none)
// into the block's UPDATELOGSTART.
void mark_update_start(HandOver& block, const std::string& log_path);
// Before roster starts: no update run to look back on.
void clear_update_start(HandOver& block);

// The week of the last WEEKLY or CORRECTION line of log lines (0 when none).
int week_closed_in(std::string_view appended_lines);

// The most a run's lines are looked through: the lines that name the week are
// its last.
constexpr std::uintmax_t kMostRunLogBytes = std::uintmax_t{1} << 20;

// The week that the update run which has just handed back closed, 0 when none:
// CALLER is "UPDATE" and the log holds, behind UPDATELOGSTART, the lines above.
// UPDATELOGSTART is cleared; `cleared` tells whether the block changed (to be
// written back). A log that became shorter (replaced) closed nothing.
int week_closed_by_update(HandOver& block, const std::string& log_path, bool& cleared);

// The line-up check's box for week `week`: per franchise its name and its
// findings; ENTER (true) goes on, ESC (false) goes back. Nothing is shown and
// true returned when there is nothing to say. Window 2.
bool lineups_accepted(Screen& screen, const League& league, const std::vector<FranchiseLineup>& lineups, int week);

// The box's lines: each franchise's name, then its findings indented.
std::vector<std::string> lineup_box_lines(const League& league, const std::vector<FranchiseLineup>& lineups);

}  // namespace league
