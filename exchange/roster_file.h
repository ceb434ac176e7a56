// Players from a public roster file (the nflverse roster CSV: one row per player
// and season), for a new league (leaguesetup --players) or an existing one
// (leaguesetup --add-players); and the file's players by gsis_id, for the play
// import (read_roster_file). Rows are streamed: only the players taken are kept.
// Format and rules (columns, statuses, positions, clubs, names, jerseys):
// docs/files.md, Roster file.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/clubs.h"
#include "exchange/csv.h"

namespace league {

// Why a row was not taken.
enum class LeftOut {
  other_season,
  status,               // a status not taken (CUT, RET by default)
  position_not_chosen,  // a league position not in --positions
  defensive_lineman,    // DE DT NT DL without DEFENSIVE LINEMEN: LB
  not_a_position,       // offensive linemen, punters, long snappers, anything unknown
  unknown_club,
  no_name,
  duplicate,     // same name and club as a player taken before
  bad_row,       // wrong field count or an unreadable row
  already_held,  // the league holds him (same name, position and club)
  moved,         // the league holds him at his position on another club
  no_club,       // a row without a club (a free agent)
  bad_name,      // a name the league cannot store: the deleted-record mark in front, a control byte
  in_doubt,      // the league may hold him: more than one record fits, or one that another id names
};
constexpr int kLeftOutReasons = 14;
// "of another season", "not active" ...
std::string_view left_out_text(LeftOut reason);

// A position of the file: the league's code (1..9), or why it is left out.
struct PositionMapping {
  int code = 0;  // 0: left out
  LeftOut reason = LeftOut::not_a_position;
};
PositionMapping map_position(std::string_view file_position, bool defensive_linemen_as_linebackers);

// A roster status in its short form: "Active" is ACT, "Injured Reserve" RES ...;
// a status of no known spelling stays as it is (upper case, trimmed).
std::string status_code(std::string_view status);
// Whether the default selection takes a status: all but CUT and RET.
bool default_status(std::string_view code);
// The short forms of a --statuses list ("ACT,RES,Injured Reserve"); nothing when
// the list is empty or holds an empty item.
std::optional<std::set<std::string>> statuses_of_list(std::string_view list);

struct ImportedPlayer;

// What the league holds of a file's player, as the caller knows it.
struct LeagueMatch {
  enum class Kind {
    none,      // not in the league: taken
    held,      // in the league (by his id, or without doubt by name at the club)
    moved,     // in the league at his position on another club
    in_doubt,  // the league may hold him: not added, listed
  };
  Kind kind = Kind::none;
  std::string note;  // for moved and in doubt
  long record = 0;   // held without an identity: the PLAYER.DAT record to record his id for
};

struct RosterImportOptions {
  std::optional<int> season;
  std::set<int> positions{1, 2, 3, 4, 5};  // league codes taken: QB RB WR TE K by default
  bool all_statuses = false;
  std::optional<std::set<std::string>> statuses;  // exactly these short forms (without: the default)
  std::string delmark = "*";
  bool defensive_linemen_as_linebackers = false;
  std::string namesep = ",";
  // What the league holds already: jerseys, and players by NAME and club
  // (upper-case NAME, "|", club) with where they are ("PLAYER.DAT record 7").
  std::set<std::string> jerseys_taken;
  std::map<std::string, std::string> players_held;
  // An existing league: what it holds of a player of the file (without: nothing).
  std::function<LeagueMatch(const ImportedPlayer&)> league_match;
};

struct ImportedPlayer {
  std::string last_name;    // code page 437, upper case
  std::string first_name;   // code page 437, as published: the football name when the file has one
  std::string legal_first;  // code page 437, as published: first_name of the file
  std::string name;         // NAME as stored
  std::string gsis_id;      // empty: none (or not usable)
  std::string status;       // short form
  int position = 0;         // 1..9
  int club = 0;             // number in the table, 1..
  std::string jersey;       // empty: none
  long line = 0;            // line of the file
};

// A player the league holds without his id: the id to record for its record.
struct RecordedIdentity {
  long record = 0;
  std::string gsis_id;
  std::string name;  // as the file names him, for the summary
};

struct RosterImport {
  std::vector<ImportedPlayer> players;
  std::vector<RecordedIdentity> identified;
  long rows = 0;
  std::array<long, kLeftOutReasons> left_out{};
  std::set<int> seasons;           // every season the file holds
  std::vector<std::string> notes;  // by line: duplicates, lost jerseys, replaced characters, bad rows
  std::string error;               // the file cannot be imported (missing column, several seasons ...)
  bool ok() const { return error.empty(); }
  long left_out_total() const;
};

// Reads the roster file. `file_name` names it in messages ("FILE:LINE: ...").
RosterImport import_roster(CsvSource source, const std::string& file_name, const ClubTable& table,
                           const RosterImportOptions& options);

// The summary for the user: rows read, taken, left out by reason, then the notes.
std::string import_summary(const RosterImport& import, const std::string& file_name);

// A UTF-8 text in code page 437: characters the code page has as themselves,
// other letters transliterated, anything else "?" (each such character is
// appended to `replaced`, as UTF-8).
std::string utf8_to_cp437_transliterated(std::string_view utf8, std::vector<std::string>& replaced);

// The club code of the file for a club of the table: the club's number, 0 when
// the table has no club of that code.
int club_of_code(const ClubTable& table, std::string_view code);

// The league codes of a --positions list ("QB,RB,WR"); nothing when a code is
// not one of QB RB WR TE K LB DB (`bad` then names it).
std::optional<std::set<int>> positions_of_list(std::string_view list, std::string& bad);

// A player of the roster file as the play import looks him up: his name, club
// code and shirt number.
struct RosterPlayer {
  std::string last_name;
  std::string first_name;  // the legal first name
  std::string club;
  std::string shirt;          // empty when the file has none
  std::string football_name;  // the name he plays under (empty: the file has none)
  std::string position;       // the file's position (empty: none)
};

// The roster file's players by gsis_id (rows of `season` when the file has
// them, else every row; a later row of an id replaces an earlier one). Throws
// InputError.
std::map<std::string, RosterPlayer> read_roster_file(const std::string& path, int season);

}  // namespace league
