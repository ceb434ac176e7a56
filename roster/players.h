// The upkeep of the available players on the draft-night screen: one entry form of
// five fields (last name, first name, position, NFL club, jersey number), driven by
// a table-driven form engine over the two form definitions of the program
// (roster/program.h: form 1 available players, form 2 drafted players), with the
// checks made on saving; and the deletion of an available player.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace league {

struct RosterProgram;

// Ins in the available-player window: an empty form; End saves a new PLAYER.DAT
// record.
void add_player(RosterProgram& program);
// F5 in the available-player window: the form filled from PLAYER.DAT record r (0:
// nothing happens); End rewrites it.
void edit_player(RosterProgram& program, std::int32_t r);
// F5 in the franchise window: form 2 filled from FRAN.DAT record r (0: nothing
// happens); End rewrites it and the player's PLAYER.DAT record.
void edit_drafted_player(RosterProgram& program, std::int32_t r);
// Del in the available-player window: after the confirmation, PLAYER.DAT record r
// is deleted (put on the free-record chain). r 0: nothing happens.
void delete_player(RosterProgram& program, std::int32_t r);

// ---- Pieces of the form, exposed for their tests

// The position name of a position code text for the form, left-justified in 14; a
// code outside 1..9 shows blanks.
std::string form_position_name(const RosterProgram& program, std::string_view code);

}  // namespace league
