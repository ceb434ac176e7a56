// playimport: a week's scoring plays from the public play-by-play file.
//
// The import runs in two steps, so that bad input never leaves half a week:
//   1. read_week_events (exchange/play_by_play.h) streams the whole file (plain
//      or gzip) and keeps the scoring events of the chosen week; a file that is
//      not a play-by-play file, a row with the wrong number of fields, a damaged
//      or truncated stream or a week without rows is an InputError naming the
//      file (and line), and nothing has been written;
//   2. import_week_events, with the league locked and the league directory as the
//      working directory, finds each event's players in PLAYER.DAT (the rules of
//      exchange/player_matching.h) and appends the plays not imported before to
//      the week's play file PLAY.n, with the points of the league's scoring
//      table. What identifies each imported play goes to the ledger PLAYIMP.n;
//      the events it could not place go to UNPLACED.n. A league with yardage
//      lines (data/yardage.h) gets one OTHER play per player on a franchise
//      with his week's yardage points, its ledger line of kind "yardage"
//      holding the totals; a later import replaces the import's own yardage
//      plays, never one the commissioner changed.
// Formats of PLAYIMP.n and UNPLACED.n: docs/files.md, Import files.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "exchange/play_by_play.h"
#include "exchange/player_matching.h"
#include "exchange/roster_file.h"

namespace league {

class Files;
struct HandOver;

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

// A yardage play the commissioner changed: left as it is.
struct YardageKept {
  std::string player;
  long record = 0;
  std::string play_points;  // what the play holds
  int import_points = 0;    // what the import's totals give now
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
  // Yardage plays (a league with yardage lines only).
  bool yardage = false;
  long yardage_written = 0;
  long yardage_replaced = 0;    // the import's own play, with new totals
  long yardage_unchanged = 0;   // the import's own play, totals as before
  long yardage_off_roster = 0;  // players on no franchise in the week
  std::vector<YardageKept> yardage_kept;
};

// Whether the league in `directory` scores yardage (has YARDAGE lines in
// RULES.DAT); a fault in its lines is an InputError naming RULES.DAT and the line.
bool league_scores_yardage(const std::string& directory);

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
