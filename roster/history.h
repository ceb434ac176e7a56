// The roster program's lines of the league log (data/leaguelog.h): each move
// calls one of these right after its own writes, so a line stands only for a
// change that reached the files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace league {

struct RosterProgram;

// A line for the player of a record's fields (NAME, POS, TEAM as the first three
// fields: FRANLIST and PLAYERLIST both qualify), week W, program "ROSTER".
void log_roster_change(RosterProgram& program, std::string_view kind, std::string_view name, std::string_view pos,
                       std::string_view club, std::string_view franchise, std::string_view franchise2 = "",
                       std::string_view detail = "");

// The same for the player of a field list (FRANLIST or PLAYERLIST).
void log_roster_change(RosterProgram& program, std::string_view kind, const std::vector<std::string>& fields,
                       std::string_view franchise, std::string_view franchise2 = "", std::string_view detail = "");

// "was NAME POS TEAM #JERSEY": a player's stored values before a change.
std::string player_was(const std::vector<std::string>& fields);

}  // namespace league
