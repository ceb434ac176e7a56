// TRADE PLAYERS (OPTION 3): players traded between two franchises.
#pragma once

namespace league {

struct RosterProgram;

// Runs the function from its first franchise menu; returns when that menu is left
// with ESC (the end sequence follows).
void trade_players(RosterProgram& program);

}  // namespace league
