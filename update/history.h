// The update program's lines of the league log (data/leaguelog.h): each change
// calls one of these right after its own writes, so a line stands only for a
// change that reached the files.
#pragma once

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

}  // namespace league
