// Option 1 of the option menu, "ENTER / EDIT PLAYS": the week's play list and the
// play form in which plays are added, changed and deleted.
//
// What the frame provides (update/program.h, update/playfile.h, update/points.h):
// - the play file (file 1, PLAYSPEC, PLAYKEY, read_play/write_play) and index 1
//   with its four orders, kept loaded by the frame;
// - new_play_record() for a new play's record number (it keeps the "[END]" mark
//   behind every play); FREEREC of a deleted play uses PLAYFREEPOS;
// - POINTRULE(program.SCORETABLE, POS, PLAYTYPE, YARDS) for the proposed points;
// - same_jersey()/JERSEYKEY() for the exact jersey check of field 1;
// - PLAYTYPENAME, PLAYTYPEMENU, POSMENU, NFLTEAM, PLAYERSLOADED;
// - open_systemp_for_option()/close_systemp_after_option() for the floppy steps.
// Loading PLAYER.DAT (file 3, kPlayerRecordLength) into index 4
// (kAvailableIndex, kAvailableEntryLength, kAvailableIndexSize) belongs here.
#pragma once

namespace league {

struct UpdateProgram;

// The play entry's own state and tables, kept for the whole run (the choice ALL
// PLAYERS / DRAFTED PLAYERS ONLY, the form tables, the picked player ...).
struct PlayEntryState {};

// Option 1: runs the play list until ESC, then returns to the option menu.
void ENTERPLAYS(UpdateProgram& program);

}  // namespace league
