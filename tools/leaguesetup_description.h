// The league description: the text file from which leaguesetup creates a league.
//
// One item per line, written "KEYWORD: value". Blank lines and lines whose first
// non-blank character is '#' are ignored; keywords may be written in any letter
// case, values keep their case. Items:
//
//   LEAGUE: SUNDAY SCRIBBLERS          the league's name, 1 to 30 characters (required)
//   DRAFT ORDER: SERPENTINE            SERPENTINE (the direction turns every round)
//                                      or STRAIGHT; SERPENTINE when absent
//   LIMIT CHECKS: ON                   ON: the roster program warns when a franchise
//                                      goes over a limit; OFF: no warnings; ON when absent
//   FRANCHISE: BLUE DEVILS             one line per franchise, 1 to 16 of them, in
//                                      draft order; names 1 to 20 characters, unique,
//                                      without "!"
//   LIMIT: QB 3 1                      position, draft limit, start limit (0 to 99);
//                                      one line for each of the nine positions
//                                      QB RB WR TE K ST LB DB DT (required)
//   SCORE QB: RUN 0-9 6                a scoring line: group, play, yardage range and
//   SCORE QB: OTHER PLAYS 6            points, or group, play and points (see below)
//   PLAYER: SMITH, JOHN, QB, Chicago, 12
//                                      last name (not beginning with "*", the
//                                      mark of a deleted record), first name
//                                      (may be empty), position, NFL club,
//                                      jersey (optional, up to 4 digits; a
//                                      jersey names one player in the whole
//                                      league, as the programs find plays and
//                                      check new players by it)
//   SCHEDULE: ROUND ROBIN [WEEKS n]    a head-to-head schedule by the circle method
//   WEEK 1: 1-2, 3-4                   or week by week (data/schedule.h); without
//                                      either the league ranks by points alone
//
// Scoring. Points are given by position group, play and yardage. The groups and
// their plays are:
//
//   group          plays with a yardage range            plays with points only
//   QB, RB, WR/TE  RUN, PASS, RECEPTION                  OTHER PLAYS (every other play)
//   K              FIELD GOAL, OTHER PLAYS               POINT AFTER TD
//   ST/LB/DB/DT    KICK RETURN, INTERCEPTION,            SAFETY, OTHER PLAYS (runs,
//                  FUMBLE RETURN, BLOCKED PUNT           passes, receptions, kicks)
//
// A play with a range may have up to six lines; a play of y yards gets the points
// of the first of its lines with low <= y <= high, none when no line covers y.
// Yardages and points are -99 to 999 ("-9-0" is a range of losses). When the
// description has no SCORE line at all, the league gets the standard scoring
// table; otherwise the table is exactly the lines given, and plays without lines
// score nothing.
//
//   CLUBS: CURRENT                     the club table: CURRENT (the 32 clubs of today)
//                                      or CLASSIC (the 28 of old); CLASSIC when absent
//   CLUB: Kansas Cit, Kansas C.        a club of a table of the description's own,
//                                      in order: the name written into TEAM (up to
//                                      10 characters), then the shorter form update
//                                      shows (optional); at most 99 clubs
//   DEFENSIVE LINEMEN: LB              a roster file's DE, DT, NT and DL are imported
//                                      as linebackers (NONE: left out, the default)
//
// Clubs are written as in the club table ("Green Bay", "Kansas Cit"); a full name
// whose first ten characters are a club of the table ("Kansas City") is taken as
// that club. The text may be UTF-8 or code page 437: a line "ENCODING: UTF-8"
// or "ENCODING: CP437" decides; otherwise a file that is valid UTF-8 is read as
// UTF-8 (its characters must exist in code page 437), a file whose bytes above
// 127 form no UTF-8 character as code page 437, and a file with both is refused
// at the line of its first byte that is not UTF-8. No text may hold a control
// character (a tab counts as a blank).
//
// Every error names its line; the description is checked whole, so all errors
// are reported at once, and a description with an error yields no league.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/league.h"
#include "data/schedule.h"

namespace league {

// A player of the description's list, values as they go into PLAYER.DAT.
struct DescribedPlayer {
  std::string last_name;
  std::string first_name;
  int position = 0;     // code 1..9
  std::string club;     // an entry of the club table
  std::string jersey;   // digits, possibly empty
  int line = 0;         // where it was described
  std::string gsis_id;  // the id of the play-by-play files (players of a roster file); empty: none
};

struct LeagueDescription {
  LeagueSetupValues setup;        // names, limits, rule flag, week 1, scoring
  std::string draft_order = "2";  // the block's DRAFTORDER: "1" straight, "2" serpentine
  std::vector<DescribedPlayer> players;
  Schedule schedule;                              // empty: no head-to-head games
  ClubTable clubs = clubs::classic();             // the league's club table
  bool own_club_table = false;                    // not the classic table: written as CLUBS.DAT
  bool defensive_linemen_as_linebackers = false;  // imported DE, DT, NT, DL become LB
};

struct DescriptionError {
  int line = 0;  // 0: the description as a whole (an item that is missing)
  std::string message;
};

// The character set a description was read in.
enum class DescriptionEncoding { utf8, cp437 };

struct DescriptionResult {
  LeagueDescription description;
  DescriptionEncoding encoding = DescriptionEncoding::utf8;
  std::vector<DescriptionError> errors;  // empty when the description is good
  bool ok() const { return errors.empty(); }
};

// The most players a league can hold: the roster program's available-player
// list has room for 1100.
constexpr int kMaxDescribedPlayers = 1100;

// Reads a description text.
DescriptionResult parse_description(std::string_view text);

// "FILE:LINE: message" (or "FILE: message" for line 0), bytes below 32 and 127
// written as \xHH.
std::string format_error(const std::string& file_name, const DescriptionError& error);

// "UTF-8" or "code page 437", for the summary.
const char* encoding_name(DescriptionEncoding encoding);

}  // namespace league
