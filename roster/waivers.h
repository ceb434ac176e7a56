// PLACE PLAYERS ON WAIVERS (OPTION 4) and PLACE PLAYERS ON INJURED RESERVE
// (OPTION 5): players put on waivers or injured reserve and activated again.
#pragma once

namespace league {

struct RosterProgram;

// Each runs its function from the franchise menu; returns when the menu is left
// with ESC (the end sequence follows).
void place_on_waivers(RosterProgram& program);
void place_on_injured_reserve(RosterProgram& program);

}  // namespace league
