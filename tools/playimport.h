// playimport: a week's scoring plays from the public play-by-play file.
//
// The import runs in two steps, so that bad input never leaves half a week:
//   1. read_week_events streams the whole file (plain or gzip) and keeps the
//      scoring events of the chosen week; a file that is not a play-by-play file,
//      a row with the wrong number of fields, a damaged or truncated stream or a
//      week without rows is an InputError naming the file (and line), and nothing
//      has been written;
//   2. import_week_events, with the league locked and the league directory as the
//      working directory, finds each event's players in PLAYER.DAT and appends the
//      plays not imported before to the week's play file PLAY.n, with the points
//      of the league's scoring table. What identifies each imported play goes to
//      the ledger PLAYIMP.n; the events it could not place go to UNPLACED.n.
//
// PLAYIMP.n, the ledger (data/importledger.h): one line per play written. A play
// whose game, play, type and part stand in the ledger is never written again,
// so a second import of the same file, or of a later download with more games,
// adds only the new plays; plays typed or corrected on the update screens are
// never touched.
//
// UNPLACED.n (plain text): one line per play of an event that could not be
// placed: game, quarter and clock, what was looked for and why it failed, and the
// play's description. Written afresh by every import; absent when all was placed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/play_by_play.h"

namespace league {

class Files;
struct HandOver;

// Which rows of the file make the week.
struct WeekSelection {
  int nfl_week = 0;                 // the file's `week`
  std::string season_type = "REG";  // REG, or POST with --post
  std::optional<int> season;        // the only season of the file when absent
  bool newest_season = false;       // without `season`, a file of several seasons gives its newest
};

// Progress of the reading: bytes of the file read, and its size.
using ReadProgress = std::function<void(std::int64_t done, std::int64_t total)>;

struct WeekEvents {
  int season = 0;
  long rows_read = 0;  // rows of the whole file
  long week_rows = 0;  // rows of the chosen season and week
  std::vector<ScoringEvent> events;
};

// Step 1. Throws InputError.
WeekEvents read_week_events(const std::string& pbp_file, const WeekSelection& selection,
                            const ReadProgress& progress = {});

// A play of the roster file: the player's name, club code and shirt number.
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

// Why a play was not placed, by what it asks of the commissioner.
enum class UnplacedKind {
  not_found,  // a player the league should hold is not in PLAYER.DAT: add him
  refused,    // the rules would not place it (a jersey of another player, two players fit ...)
  outside,    // a player of a position the league has not: nothing to do
};

// A play of an event that could not be placed.
struct UnplacedPlay {
  std::string game_id;
  std::string qtr;
  std::string time;
  std::string desc;
  std::string looked_for;  // "P.Mahomes (KC)", "the special team of KC"
  std::string reason;      // "no such player in PLAYER.DAT", "jersey 919 is DRUMMOND, Dontario, not ..."
  UnplacedKind kind = UnplacedKind::not_found;
  std::string cause;  // the reason without names, for the counts ("the jersey is another player's")
};

struct ImportSummary {
  int week = 0;
  int season = 0;
  long rows_read = 0;
  long week_rows = 0;
  long events = 0;
  long plays_written = 0;
  long plays_before = 0;  // plays already imported earlier, left alone
  std::vector<UnplacedPlay> unplaced;
  std::vector<UnplacedPlay> yards_not_found;  // plays written with 0 yards: no column, no description held them
};

// The league's clubs as the import needs them: the TEAM text of a club code, and
// the club's number (the first digits of the league's jerseys); nothing for a
// code the league's club table does not hold.
struct ClubCodes {
  std::function<std::optional<std::string>(const std::string& code)> team;
  std::function<std::optional<int>(const std::string& code)> number;
};

// The club codes of the league's club table.
ClubCodes league_club_codes(const HandOver& block);

// Step 2: imports into week `week` (1..20) of the league whose hand-over block
// is given; the working directory is the league directory, which is locked.
ImportSummary import_week_events(const HandOver& block, int week, const WeekEvents& events, const ClubCodes& clubs,
                                 const std::map<std::string, RosterPlayer>& roster);
// The same through the open-file table `files` (of the block, nothing open yet).
ImportSummary import_week_events(Files& files, const HandOver& block, int week, const WeekEvents& events,
                                 const ClubCodes& clubs, const std::map<std::string, RosterPlayer>& roster);

// The summary as text lines (for the terminal and the menu's box): the counts
// apart (written, imported before, players not found, refused by reason, outside
// the league's positions), then at most `most_plays` plays, those whose players
// were not found first; UNPLACED.n holds them all.
std::vector<std::string> summary_lines(const ImportSummary& summary, std::size_t most_plays = 15);
// One UNPLACED.n line.
std::string unplaced_line(const UnplacedPlay& play);

// The program: playimport [--week N] [--nfl-week M] [--post] [--season YEAR]
// [--roster FILE.csv] PBP_FILE [DIR]. Exit status 0 the file was read and the
// league is as the import leaves it (plays not placed included), 1 the input is
// bad and nothing was written, 2 it cannot run.
int playimport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace league
