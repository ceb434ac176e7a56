// SELECT STARTING PLAYERS (OPTION 2): for one franchise at a time the starting
// team of the current week, player by player or copied from the previous week.
#pragma once

namespace league {

struct RosterProgram;

// Runs the function from its franchise menu; returns when the menu is left with
// ESC (the end sequence follows).
void select_starting_players(RosterProgram& program);

}  // namespace league
