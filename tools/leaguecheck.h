// leaguecheck: reads a league's files and reports every inconsistency in them,
// one line each, without writing a byte.
//
// The league is found as the programs find it: the hand-over file KICKOFF.BLK of
// the directory (the suite's standard block when there is none) gives the
// SYSTEMP.DAT positions, DELMARK and DATAPATH; SYSTEMP.DAT gives the franchise
// table, limits, rule flag, chain heads, current week and scoring table;
// FRAN.DAT, PLAYER.DAT and every play file PLAY.n are checked record by record.
//
// What is reported:
//   - file lengths that are not a whole number of records, records whose line
//     end (CR LF in the last two columns) is missing or that hold a line end
//     inside them;
//   - numeric fields that hold no number, positions outside 1 to 9, unknown
//     status letters, weeks outside 1 to 21, WEEKIN after WEEKOUT, STARTS
//     characters other than "S" and "N", franchises not in the franchise table;
//   - a PLAYER.DAT player with status "N" without exactly one active or injured
//     FRAN.DAT record of the same NAME, POS and TEAM, and such a FRAN.DAT record
//     without exactly one PLAYER.DAT player with status "N";
//   - SCHEDULE.DAT lines that are no schedule items, weeks outside 1 to 20,
//     franchises outside the table or twice in a week;
//   - RULES.DAT lines that are no rule line of a family of the table, and what
//     each family's check finds in its lines ("RULES.DAT line 2: ...");
//   - the identities PLAYERID.DAT: lines that are no identity lines (by line),
//     stale identities (their PLAYER.DAT record no longer holds the NAME, POS
//     and TEAM recorded with them), an id of two records;
//   - import ledgers PLAYIMP.n: malformed lines, a play listed twice, a record
//     beyond the week's play file;
//   - lines of the club table CLUBS.DAT (when the league has one) that are no
//     club: no name, a name of an earlier line, too long, beyond the 99th;
//   - free-record chains (FRAN.DAT, PLAYER.DAT, the current week's play file)
//     that loop, leave the file, hold no number or hold a live record.
//   - lines of the league log LEAGUE.LOG that do not fit its layout, by line
//     number ("LEAGUE.LOG line 7: ...").
//   - temporary files the atomic replacement of a league file left when a run
//     was killed inside it ("UNPLACED.1.Ab12Cd: ...").
// A deleted record that no chain holds is not reported: every load rebuilds the
// chains from the deletion marks.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace league {

struct RuleFamily;

struct Finding {
  std::string file;   // "FRAN.DAT", "PLAY.3", "SYSTEMP.DAT"
  long record = 0;    // record number from 1; 0: the file (or SYSTEMP.DAT item) as a whole
  std::string field;  // field or item name; empty when the finding concerns the record
  std::string message;
};

// "FRAN.DAT record 3 STATUS: unknown status letter "X"", "FRAN.DAT: ...".
std::string format_finding(const Finding& finding);

struct LeagueCheck {
  std::vector<Finding> findings;
  std::string unreadable;  // why the league cannot be read at all (empty: it was read)
  bool readable() const { return unreadable.empty(); }
  bool clean() const { return readable() && findings.empty(); }
};

// Checks the league in `directory`; never writes. RULES.DAT is read with the
// suite's table of rule-line families, or with `families`.
LeagueCheck check_league(const std::filesystem::path& directory);
LeagueCheck check_league(const std::filesystem::path& directory, std::span<const RuleFamily> families);

// The program: leaguecheck [--help] [DIR]. Exit status 0 clean, 1 findings,
// 2 when the league cannot be read (or the arguments are wrong).
int leaguecheck(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace league
