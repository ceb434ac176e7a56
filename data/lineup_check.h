// The line-up check of a week: per franchise, what its starting team lacks or
// holds against the league's rules, before the weekly update credits the week.
//
// It says what roster's rules say. A player is on his franchise's roster in week
// W when WEEKIN <= W and WEEKOUT and WEEKIDLE are each empty (0) or after W;
// STATUS plays no part. A starter is a player on the roster whose STARTS
// character of week W is "S": only he scores as a starter, so a starting mark
// on a player on injured reserve, on waivers or traded away fills no slot. With
// the league's rule flag on (2), the starters of a position are held to its
// start limit (fewer leave slots empty, more are more than allowed) and the
// players on the roster to its draft limit (trades and claims can go beyond it);
// with the flag off no limit is tested, as in roster.
//
// Nothing is written: the check reads the records it is given.
#pragma once

#include <string>
#include <vector>

#include "data/league.h"
#include "data/recordview.h"

namespace league {

// The fields of a FRAN.DAT record the check reads, trailing blanks removed.
struct LineupRecord {
  std::string NAME;
  std::string POS;
  std::string STATUS;
  std::string FRANCHISE;
  std::string STARTS;
  std::string WEEKIN;
  std::string WEEKOUT;
  std::string WEEKIDLE;
};

enum class LineupProblem {
  empty_slots,         // fewer starters of the position than its start limit
  too_many_starters,   // more starters than its start limit
  starter_off_roster,  // a starting mark on a player not on the roster this week
  over_roster_limit,   // more players of the position on the roster than its draft limit
};

// Why a starter is off the roster: the field that took him off, and his status.
enum class OffRoster { injured_reserve, waived, claimed, traded, not_on_roster };

struct LineupFinding {
  LineupProblem problem = LineupProblem::empty_slots;
  int position = 0;        // code 1..9
  int count = 0;           // starters, or players on the roster, of the position
  int limit = 0;           // the limit's value
  std::string limit_text;  // the limit as stored
  std::string player;      // starter_off_roster: his NAME
  OffRoster why = OffRoster::not_on_roster;
};

struct FranchiseLineup {
  int franchise = 0;  // 1..NFRAN
  std::string name;
  std::vector<LineupFinding> findings;  // by position code; off-roster starters in record order
};

// Whether the record is on its franchise's roster in `week` (roster's rule).
bool on_roster_in_week(const LineupRecord& record, int week);

// The franchises of the league's table (in its order) that have anything to
// say about week `week`, with their findings; empty when every line-up is in
// order. `rules_on`: the rule flag is 2. Deleted records must be left out by
// the caller; records of names outside the table count nowhere.
std::vector<FranchiseLineup> check_lineups(const League& league, bool rules_on,
                                           const std::vector<LineupRecord>& records, int week);

// A finding as one line, upper case: "K: 1 STARTING SLOT EMPTY (STARTS 0 OF 1)".
std::string lineup_finding_text(const League& league, const LineupFinding& finding);

// What the check says of a franchise, as the menu's box and the report show
// it: its empty slots in one line ("EMPTY STARTING SLOTS: RB 1, K 1"), then
// each other finding in a line of its own.
std::vector<std::string> lineup_lines(const League& league, const FranchiseLineup& lineup);

// The live records of FRAN.DAT (deleted ones, marked with `delmark`, left out).
std::vector<LineupRecord> lineup_records(const RecordView& frans, const std::string& delmark);

// The rule flag's value 2 switches the limit tests on.
bool rule_flag_on(std::string_view rule_flag);

}  // namespace league
