// The league rules of the roster program and the operations its screens share:
// the per-position draft and start limits with their warnings, the starter count,
// the points test, the record operations on the shared field lists, the index
// entries of drafted and available players, and the lookup windows' callbacks
// (LINEFILL and QUICKGOTO, members of RosterProgram).
//
// A drafted-player record read with GETFRANHEAD is written back only field by
// field (PUTFIELD), never with PUTFRAN, since its point fields were not read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "roster/program.h"

namespace league {

// ---- Limits ------------------------------------------------------------------------

// Reads the 36-character limits item at LIMITPOS into LIMITTEXT and sets
// DRAFTLIMIT(p) to characters 2p-1..2p, STARTLIMIT(p) to characters 2p+17..2p+18,
// trailing blanks removed. A SYSTEMP.DAT too short for the item ends the program
// with a message naming the file and the item.
void READLIMITS(RosterProgram& program);

// Reads the one-character rule flag at LIMITFLAGPOS into RULEFLAG.
void load_rule_flag(RosterProgram& program);

// Whether the limit tests are on (RULEFLAG has the value 2).
bool rules_on(const RosterProgram& program);

// The warning texts for position p (1..9) and franchise f: the two box lines
// joined by "!". The limit is shown as its stored text; the excess n =
// POSCOUNT(p, f) + 1 - limit is computed.
std::string DRAFTWARN(const RosterProgram& program, int p, int f);
std::string STARTWARN(const RosterProgram& program, int p, int f);
// The same for the current franchise CURFRAN.
std::string DRAFTWARN(const RosterProgram& program, int p);
std::string STARTWARN(const RosterProgram& program, int p);

// Whether franchise f taking (starting) one more player of position p goes over
// the draft (start) limit: the rule flag is on and POSCOUNT(p, f) + 1 exceeds the
// limit's value. False for a position outside 1..9.
bool over_draft_limit(const RosterProgram& program, int p, int f);
bool over_start_limit(const RosterProgram& program, int p, int f);

// The limit test of a pick (a start): when over the limit, the warning box (window
// 2, kind 3, waits for F10) and EDITNEXT cleared. The move itself always goes on;
// the caller raises the count.
void check_draft_limit(RosterProgram& program, int p, int f);
void check_start_limit(RosterProgram& program, int p, int f);

// ---- Counts and tests ----------------------------------------------------------------

// True when any of fields 11..50 of a drafted-player list has a numeric value other
// than 0 (empty fields count 0; negative points count).
bool HASPOINTS(const std::vector<std::string>& franlist);

// SELECT STARTING PLAYERS: POSCOUNT(1..9, f) := the players of f on the active
// roster and marked "S" for the current week (index 1 of OPTION 2). The index is
// sorted on key column 1 for the count and sorted back on the column of
// program.franorder afterwards. A position digit outside 1..9 is not counted.
void STARTCOUNT(RosterProgram& program, int f);

// The position code of a POS text (its first character as a digit, 0 when it is
// no digit 1..9).
int position_code(std::string_view pos);

// ---- Record operations on the shared field lists ----------------------------------------

// FRAN.DAT record r into FRANLIST (all 50 fields), only its fields 1..10
// (elements 11..50 keep what they held), and FRANLIST written as record r.
void GETFRAN(RosterProgram& program, std::int32_t r);
void GETFRANHEAD(RosterProgram& program, std::int32_t r);
void PUTFRAN(RosterProgram& program, std::int32_t r);
// PLAYER.DAT record r into PLAYERLIST, and PLAYERLIST written as record r.
void GETPLAYER(RosterProgram& program, std::int32_t r);
void PUTPLAYER(RosterProgram& program, std::int32_t r);

// Sets elements 1..n of the list to the empty text (the list grows when shorter).
void CLEARTEXTS(std::vector<std::string>& list, int n);

// ---- Index entries ---------------------------------------------------------------------

// The key of a drafted-player record for the running OPTION and week W (all key
// columns side by side, entry length - 4 characters), from the fields of a
// FRAN.DAT list (NAME, POS, STATUS, FRANCHISE, STARTS, WEEKIN, WEEKOUT, WEEKIDLE
// are used). OPTION 1: three columns, 3 to 5: two columns of 42 characters; 2: two
// columns of 43 with the roster flag and the week's start mark.
std::string fran_key(const RosterProgram& program, const std::vector<std::string>& franlist);
// The whole entry: the key followed by the record number in 4 characters.
std::string fran_entry(const RosterProgram& program, const std::vector<std::string>& franlist, std::int32_t r);

// OPTION 2: whether the record belongs to its franchise's active roster in week W
// (WEEKIN <= W, and WEEKOUT and WEEKIDLE each 0 or greater than W).
bool on_roster_in_week(const std::vector<std::string>& franlist, int week);

// What LINEFILL needs to fill a list row from a FRAN.DAT or a PLAYER.DAT record
// in one of the row layouts of the roster screens.
LineFillArgs fran_line_fill(const RosterProgram& program, int layout, std::string column_fields = "");
LineFillArgs player_line_fill(const RosterProgram& program, int layout);

// The key of an available player for the running OPTION (entry length - 4
// characters): OPTION 1 the columns by name, position, club and the jersey column
// (jersey and record number); OPTION 4 name and position. From separate values.
std::string player_key(const RosterProgram& program, std::string_view name, std::string_view pos,
                       std::string_view status, std::string_view team, std::string_view jersey, std::int32_t r);
// The key and the whole entry of a PLAYER.DAT list.
std::string player_key(const RosterProgram& program, const std::vector<std::string>& playerlist, std::int32_t r);
std::string player_entry(const RosterProgram& program, const std::vector<std::string>& playerlist, std::int32_t r);

// The search text of a player in index 2 on key column `column`: the key built
// from name, position text, status and club, cut to that column and stripped of
// trailing blanks. Used to find the PLAYER.DAT record of a FRAN.DAT record.
std::string player_search_key(const RosterProgram& program, int column, std::string_view name, std::string_view pos,
                              std::string_view status, std::string_view team);

// The PLAYER.DAT record of a drafted player (status "N") found by his values on
// the key column of the available-player window's order; 0 when none.
std::int32_t find_drafted_player(RosterProgram& program, std::string_view name, std::string_view pos,
                                 std::string_view team);

// The franchise prefix of franchise f: the status character (a blank) followed by
// FRANNAME(f), left-justified in the prefix width of index 1.
std::string franchise_prefix(const RosterProgram& program, int f);

// ---- Row texts of the lookup windows ------------------------------------------------------

// The last 2 of the 3 characters of POS left-justified in 3 ("QB", "K ").
std::string position_abbreviation(std::string_view pos);
// NAME, one blank, NAMESEP and TEAM.
std::string name_and_club(const RosterProgram& program, std::string_view name, std::string_view team);

// LINEFILL layouts (the last LINEFILL argument): 1 PLAYER.DAT rows (position,
// name and club), 2 FRAN.DAT rows of one franchise (position, name and club), 3
// FRAN.DAT rows of several franchises (franchise, position, name and club).
enum LineLayout : int { kLayoutPlayers = 1, kLayoutFranchise = 2, kLayoutDrafted = 3 };

// QUICKGOTO kinds (the lookup's quick-search argument): 1 available players (name,
// position, club), 2 one franchise's players (name, position), 3 all drafted
// players (franchise, franchise, name), 4 no quick search.
enum QuickGotoKind : int { kGotoPlayers = 1, kGotoFranchise = 2, kGotoDrafted = 3, kGotoNone = 4 };

}  // namespace league
