// The files update works on and the key indexes through which it reaches their
// records: file numbers and record layouts, the week's play file with its play
// index (index 1), the two indexes of the drafted players active in the current
// week (indexes 2 and 3), and the two loading procedures that fill them.
//
// Index 4 (PLAYER.DAT records offered for play entry) is created and loaded by the
// play entry when it is first used; only its number and layout are given here.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/league.h"

namespace league {

struct UpdateProgram;

// ---- Record layouts (the file numbers are the suite's: kPlayFile, kFranFile and
// kPlayerFile of data/league.h) ------------------------------------------

constexpr long kPlayRecordLength = play::LENGTH;  // 96
inline const std::string& PLAYSPEC = play::SPEC;  // "042003102002030104"
constexpr long kFranRecordLength = fran::LENGTH;  // 256
// FRAN.DAT's fields 1 to 10 only (the player part), for header reads; field
// numbers are those of namespace fran (data/league.h).
inline const std::string& FRANHEADSPEC = fran::HEADSPEC;
constexpr long kPlayerRecordLength = player::LENGTH;  // 40
inline const std::string& PLAYERSPEC = player::SPEC;

// Fields of a play record (field array elements 1..9; element 0 is the raw record).
namespace playfield {
constexpr int JERSEY = 1;     // width 4
constexpr int NAME = 2;       // width 20
constexpr int POS = 3;        // width 3: position code digit and abbreviation
constexpr int TEAM = 4;       // width 10
constexpr int FRANCHISE = 5;  // width 20: filled by the play pass, empty when on no franchise
constexpr int PLAYTYPE = 6;   // width 2: 1..14
constexpr int YARDS = 7;      // width 3
constexpr int SPARE = 8;      // width 1: written blank in new plays, kept in changed ones
constexpr int POINTS = 9;     // width 4
constexpr int COUNT = play::FIELDS;
}  // namespace playfield

constexpr int kLastWeek = kWeeks;  // the last week with a STARTS character and point fields

// The play file's name and end mark are data/playfile.h's (play_file_name, ENDMARK).

// ---- Key indexes ---------------------------------------------------------------

constexpr int kPlayIndex = 1;  // plays of the loaded play file
constexpr int kPlayIndexSize = kMostPlaysAWeek;
constexpr int kPlayEntryLength = 92;
// Orders of the play index: 1 player, 2 NFL club, 3 position, 4 play type.
constexpr std::array<int, 5> kPlayOrderStart{0, 1, 26, 46, 73};
constexpr std::array<int, 5> kPlayOrderLength{0, 25, 20, 27, 16};
// Plays of one player name and position code agree in their first 21 characters.
constexpr int kPlayGroupLength = 21;

constexpr int kDraftedIndex = 2;  // FRAN.DAT records active in the week, by player
constexpr int kDraftedEntryLength = 45;
constexpr int kDraftedSortLength = 41;
constexpr int kJerseyIndex = 3;  // the same records, by jersey number
constexpr int kJerseyEntryLength = 12;
constexpr int kJerseySortLength = 8;
constexpr int kDraftedIndexSize = kMostDraftedRecords;

constexpr int kAvailableIndex = 4;  // PLAYER.DAT records offered for play entry
constexpr int kAvailableIndexSize = kMostAvailablePlayers;
constexpr int kAvailableEntryLength = 52;

// r as text by FSTR, left-justified in 4 characters.
std::string R4(long r);

// The play index entry of play record r from its field array (elements 1..9):
//   order 1: NAME (20), first character of POS, r4            (25)
//   order 2: TEAM (6), NAME (10), r4                          (20)
//   order 3: POS (3), NAME (20), r4                           (27)
//   order 4: PLAYTYPE right-justified in 2, NAME (10), r4     (16)
//   trailer: r4                                               (4)
// Room in the week's play index for one more play; when there is none a message box
// names the limit and the caller writes nothing.
bool room_for_play(UpdateProgram& program);
// The one message of a load that stopped at an index's limit: how many live records
// of the file stay out of the lists (they are left as they are).
void show_records_left_out(UpdateProgram& program, const std::string& file, int capacity, const std::string& what,
                           long left_out);

std::string play_key(const std::vector<std::string>& play, long r);

// The 21 characters a player is looked up by in index 2, and that open a play
// index entry in order 1: NAME left-justified in 20 and the position code.
std::string play_player_key(const std::string& name, const std::string& pos);

// The jersey as the 4-character field it is looked up by (LJUST(JERSEY, 4)), or the
// empty text for a blank jersey: an empty jersey finds nobody. Two jerseys match
// only when both are non-blank and their 4-character fields are equal: jersey "3"
// never matches "32". The play form's jersey check uses same_jersey as well.
std::string jersey_key(const std::string& jersey);
bool same_jersey(const std::string& typed, const std::string& recorded);

// A drafted record (its head fields read with FRANHEADSPEC) counts in week w when
// it was on its franchise in w: it is active in it, or its franchise took its own
// waived player back after week w and the record still holds a value in a point
// field of week w, scored in his first stay. A take-back moves WEEKIN past w and
// clears WEEKOUT and WEEKIDLE; a trade, waiver or injured reserve since then sets
// them again, later than w, and the record still counts in w. Such a record is
// re-credited with week w's plays like an active one.
bool counts_in_week(UpdateProgram& program, long r, const std::vector<std::string>& head, int w);

// ---- Loading -------------------------------------------------------------------

// Loads the play file of the current week WEEK into index 1 (at start-up, after a
// week change and after a play file has been copied in): PLAYWEEK := WEEK, open as
// file 1, create index 1, reset the chain head at PLAYFREEPOS (on every load, an
// empty file too, so no head of another week's file survives), read every record
// in front of the end mark under the progress box "READING SCORING PLAYS":
// deleted ones go on the free chain, the others into the index; sort index 1 in its
// current order; PLAYSLOADED := true. After the season (week 21) no file is opened
// or created: index 1 is created empty and PLAYSLOADED stays false.
void load_play_file(UpdateProgram& program);

// Closes the play file (when one is loaded) and clears PLAYSLOADED.
void close_play_file(UpdateProgram& program);

// Loads FRAN.DAT as file 2 into indexes 2 and 3 (only the records active in the
// current week), rebuilding its free chain at FRANFREEPOS, under the progress box
// "READING DRAFTED PLAYERS".
void load_drafted_players(UpdateProgram& program);

// Closes FRAN.DAT.
void close_drafted_players(UpdateProgram& program);

// ---- Records of the play file --------------------------------------------------

// The record number under which a new play is to be written (new_play_record of
// data/playfile.h on file 1): behind the last record in front of the end mark
// rather than behind IDXCOUNT, which falls short of the file when a full index
// refused plays at loading (the new play would overwrite one of them). The caller
// then PUTDATAs the play there and IDXADDs its key.
long new_play_record(UpdateProgram& program);

// Reads play record r into a field array of playfield::COUNT + 1 elements.
std::vector<std::string> read_play(UpdateProgram& program, long r);
// Writes the play (elements 1..9) at record r.
void write_play(UpdateProgram& program, std::vector<std::string>& play, long r);

// ---- Drafted-player lookups ----------------------------------------------------

// FRAN.DAT record of the player active this week with this name and position
// code (index 2, first entry in order), or 0.
long find_drafted_player(UpdateProgram& program, const std::string& name, const std::string& pos);
// FRAN.DAT record of the player active this week who wears exactly this jersey
// (index 3), or 0; a blank jersey gives 0.
long find_drafted_jersey(UpdateProgram& program, const std::string& jersey);

}  // namespace league
