// The roster program's lines of the league log (data/leaguelog.h): each move
// calls one of these right after its own writes, so a line stands only for a
// change that reached the files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace league {

struct RosterProgram;

// The program column of roster's lines.
inline constexpr std::string_view kRosterProgram = "ROSTER";

// A line of program "ROSTER" in week W for the player of NAME, POS field ("1QB")
// and club.
void log_roster_change(RosterProgram& program, std::string_view kind, std::string_view name, std::string_view pos,
                       std::string_view club, std::string_view franchise, std::string_view franchise2 = "",
                       std::string_view detail = "");

// The same for the player of a field list: FRANLIST or PLAYERLIST, whose NAME,
// POS and TEAM have the same field numbers.
void log_roster_change(RosterProgram& program, std::string_view kind, const std::vector<std::string>& fields,
                       std::string_view franchise, std::string_view franchise2 = "", std::string_view detail = "");

// "was NAME POS TEAM #JERSEY": a player's stored values before a change.
std::string player_was(const std::vector<std::string>& fields);

}  // namespace league
