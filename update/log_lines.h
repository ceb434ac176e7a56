// The update program's lines of the league log (data/leaguelog.h): each change
// calls one of these right after its own writes, so a line stands only for a
// change that reached the files.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace league {

struct UpdateProgram;

// A line of program "UPDATE" for the week `week` (a week text, "3 ").
void log_update_change(UpdateProgram& program, std::string_view kind, const std::string& week,
                       std::string_view detail = "");

// A line for a play of the loaded play file (elements 1..9), in its week.
void log_play_change(UpdateProgram& program, std::string_view kind, const std::vector<std::string>& play);

// After the weekly update of week w: one line per franchise with the points its
// starters scored in the week (the sum of STARTPTS w of its records active in w).
void log_franchise_points(UpdateProgram& program, int w);

// Each franchise's starter points of week w as the standings count them: the sum
// of STARTPTS w of its records that are not deleted.
using FranchiseWeekPoints = std::map<std::string, long>;
FranchiseWeekPoints franchise_week_points(UpdateProgram& program, int w);

// After the correction of week w: one line "CORRECTION" per franchise with its
// points of the week after the correction and before it.
void log_correction(UpdateProgram& program, int w, const FranchiseWeekPoints& before);

}  // namespace league
