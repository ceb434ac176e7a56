// The league's data files and the league tables both programs keep in memory.
//
// SYSTEMP.DAT, the league's system file, is read and written item by item at the
// byte positions the hand-over block names. The league set-up program writes it in
// the standard layout below: a readable text file, one item per CR LF line.
//
// FRAN.DAT (drafted players, one record per time a player joined a franchise) and
// PLAYER.DAT (every real player the league knows) are record files (records.h);
// their layouts are the constants of namespaces `fran` and `player`, the weekly
// play file's those of namespace `play`.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/clubs.h"
#include "data/scoring.h"

namespace league {

class Files;
struct HandOver;

constexpr int kPositions = 9;       // position codes 1..9
constexpr int kMaxFranchises = 16;  // slots of the franchise-name table
// What the programs' indexes hold: every live FRAN.DAT record (roster; update holds
// the ones active in the week), every live PLAYER.DAT player, the plays of a week.
constexpr int kMostDraftedRecords = 800;
constexpr int kMostAvailablePlayers = 1100;
constexpr int kMostPlaysAWeek = 600;
constexpr int kWeeks = 20;            // weeks 1..20
constexpr int kFieldWidthDigits = 2;  // width digits of every field spec of the suite

// The file numbers of the league files, the same in every program of the suite
// (SYSTEMP.DAT is open under the block's SYSFILE, clear of these).
constexpr int kFranFile = 1;    // FRAN.DAT
constexpr int kPlayerFile = 2;  // PLAYER.DAT
constexpr int kPlayFile = 3;    // a week's play file

// ---- SYSTEMP.DAT -----------------------------------------------------------------

namespace systemp {

inline const std::string FILENAME = "SYSTEMP.DAT";

// Item lengths.
constexpr long LEAGUENAME_BYTES = 30;                                   // league name (first line)
constexpr long FRANNAME_ENTRY_BYTES = 22;                               // 20 characters + line end
constexpr long FRANNAME_BYTES = kMaxFranchises * FRANNAME_ENTRY_BYTES;  // 352
constexpr long FRANNAME_CHARS = 20;
constexpr long LIMIT_BYTES = 36;  // 18 numbers of 2 characters
constexpr long LIMITFLAG_BYTES = 1;
constexpr long HEAD_BYTES = 4;  // a free-record chain head
constexpr long WEEK_BYTES = 2;
constexpr long SCORE_BYTES = kScoringTableBytes;  // the scoring table (data/scoring.h)

// The standard layout: each item on its own line, each line followed by CR LF.
//   line 1       league name (30)                      at LEAGUENAMEPOS
//   lines 2-17   franchise names (16 x 20)              at FRANNAMEPOS
//   line 18      limits: 9 draft, 9 start limits (36)   at LIMITPOS
//   line 19      rule flag (1)                          at LIMITFLAGPOS
//   line 20      FRAN.DAT chain head (4)                at FRANFREEPOS
//   line 21      PLAYER.DAT chain head (4)              at PLAYERFREEPOS
//   line 22      play-file chain head (4)               at PLAYFREEPOS
//   line 23      current week (2)                       at WEEKPOS
//   lines 24-     scoring table (1018 bytes of lines)   at SCOREPOS
constexpr long LEAGUENAMEPOS = 0;
constexpr long FRANNAMEPOS = LEAGUENAMEPOS + LEAGUENAME_BYTES + 2;  // 32
constexpr long LIMITPOS = FRANNAMEPOS + FRANNAME_BYTES;             // 384
constexpr long LIMITFLAGPOS = LIMITPOS + LIMIT_BYTES + 2;           // 422
constexpr long FRANFREEPOS = LIMITFLAGPOS + LIMITFLAG_BYTES + 2;    // 425
constexpr long PLAYERFREEPOS = FRANFREEPOS + HEAD_BYTES + 2;        // 431
constexpr long PLAYFREEPOS = PLAYERFREEPOS + HEAD_BYTES + 2;        // 437
constexpr long WEEKPOS = PLAYFREEPOS + HEAD_BYTES + 2;              // 443
constexpr long SCOREPOS = WEEKPOS + WEEK_BYTES + 2;                 // 447
constexpr long FILE_BYTES = SCOREPOS + SCORE_BYTES;                 // 1465

}  // namespace systemp

// Reads `length` bytes of SYSTEMP.DAT (open under SYSFILE) at pos. A file too short
// for the item ends the program with a message naming the file and `item`
// ("SYSTEMP.DAT is too short for the scoring table ...").
std::string read_systemp_item(Files& files, long pos, long length, std::string_view item);
// Writes an item's text at pos of SYSTEMP.DAT.
void write_systemp_item(Files& files, long pos, std::string_view text);

// The current week of SYSTEMP.DAT (2 characters at WEEKPOS, as stored) and its
// writing (left-justified in 2).
std::string read_week(Files& files, const HandOver& block);

// Ends the program (naming the place) unless a run of roster or update can write
// everything it writes: the league's files that exist (SYSTEMP.DAT, FRAN.DAT,
// PLAYER.DAT and the current week's play file, under DATAPATH), the directories that
// hold them and the hand-over file (temporary file and rename). Checked at start,
// before the first change, so a league it cannot write is never half changed.
void check_league_writable(const HandOver& block, const std::string& handover_file);
void write_week(Files& files, const HandOver& block, std::string_view week);
// The limits text (36 characters at LIMITPOS), the rule flag (1 at LIMITFLAGPOS)
// and the scoring table (1018 bytes at SCOREPOS).
std::string read_limits(Files& files, const HandOver& block);
std::string read_rule_flag(Files& files, const HandOver& block);
std::string read_scoring_table(Files& files, const HandOver& block);

struct LeagueSetupValues {
  std::string league_name;
  std::array<std::string, kMaxFranchises> franchises{};  // slot names; empty = unused slot
  std::array<int, kPositions + 1> draft_limit{};         // by position code 1..9
  std::array<int, kPositions + 1> start_limit{};         // by position code 1..9
  int rule_flag = 1;                                     // 2 switches the limit checks on
  int week = 1;
  ScoringTableValues scoring = default_scoring_values();
};

// Writes a complete new SYSTEMP.DAT in the standard layout at `path` (a host
// path): names, limits, rule flag, empty chain heads, week, scoring table.
// A refused write ends the program.
void write_new_systemp(const std::string& path, const LeagueSetupValues& values);

// ---- FRAN.DAT, PLAYER.DAT, play files -------------------------------------------

namespace fran {
inline const std::string FILENAME = "FRAN.DAT";
constexpr long LENGTH = 256;
// Fields 1..10, then STARTPTS 1..20 and BENCHPTS 1..20 of 4 characters each.
inline const std::string SPEC =
    "20030110042020020202"
    "0404040404040404040404040404040404040404"   // STARTPTS 1..20
    "0404040404040404040404040404040404040404";  // BENCHPTS 1..20
// Fields 1..10 only (the player part), for reading a record's head.
inline const std::string HEADSPEC = "20030110042020020202";
constexpr int NAME = 1;
constexpr int POS = 2;
constexpr int STATUS = 3;
constexpr int TEAM = 4;
constexpr int JERSEY = 5;
constexpr int FRANCHISE = 6;
constexpr int STARTS = 7;
constexpr int WEEKIN = 8;
constexpr int WEEKOUT = 9;
constexpr int WEEKIDLE = 10;
constexpr int HEADFIELDS = 10;
constexpr int FIELDS = 50;
constexpr int STARTPTS(int week) {
  return 10 + week;
}  // week 1..20
constexpr int BENCHPTS(int week) {
  return 30 + week;
}
}  // namespace fran

// A FRAN.DAT record is active in week w when WEEKIN <= w, WEEKOUT is 0 (empty) or
// above w, and WEEKIDLE is 0 (empty) or above w (values by their numeric value;
// garbage counts 0). The weekly pass finds a play's franchise among these.
bool active_in_week(const std::string& weekin, const std::string& weekout, const std::string& weekidle, int w);

namespace player {
inline const std::string FILENAME = "PLAYER.DAT";
constexpr long LENGTH = 40;
inline const std::string SPEC = "2003011004";
constexpr int NAME = 1;
constexpr int POS = 2;
constexpr int STATUS = 3;
constexpr int TEAM = 4;
constexpr int JERSEY = 5;
constexpr int FIELDS = 5;
}  // namespace player

namespace play {
constexpr long LENGTH = 96;
inline const std::string SPEC = "042003102002030104";
constexpr int JERSEY = 1;
constexpr int NAME = 2;
constexpr int POS = 3;
constexpr int TEAM = 4;
constexpr int FRANCHISE = 5;
constexpr int PLAYTYPE = 6;
constexpr int YARDS = 7;
constexpr int SPARE = 8;
constexpr int POINTS = 9;
constexpr int FIELDS = 9;
// A record whose first characters are END_MARK ends the file: nothing from it on is read.
inline const std::string END_MARK = "[END]";
// The scoring play types 1..TYPES by PLAYTYPE (element 0 empty), as the programs show them.
constexpr int TYPES = 14;
inline const std::array<const char*, TYPES + 1> TYPENAMES{"",
                                                          "RUN",
                                                          "PASS",
                                                          "RECPTION",
                                                          "POINT AFTER TD",
                                                          "FIELD GOAL",
                                                          "KICK RETURN",
                                                          "INTERCEPTION",
                                                          "FUMBLE RETURN",
                                                          "BLOCKED PUNT",
                                                          "SAFETY",
                                                          "DEFENSIVE TEAM",
                                                          "YARDAGE POINTS",
                                                          "SACKS",
                                                          "OTHER"};
}  // namespace play

// A player's NAME: the last name, NAMESEP, a blank and the first name; the last
// name alone when the first name is empty; cut to 20 characters.
std::string compose_player_name(std::string_view last, std::string_view first, std::string_view namesep);

// A stored NAME split for editing: the last name is the text before NAMESEP, the
// first name the text after the separator and the blank that follows it; without
// a separator the whole name is the last name.
struct SplitName {
  std::string last;
  std::string first;
};
SplitName split_player_name(std::string_view name, std::string_view namesep);

// Code page 437 case rules for names: ASCII letters and the accented letters that
// have a case partner in the code page.
std::string upper_name(std::string_view text);
// The first character upper case, the rest lower case.
std::string capitalised_name(std::string_view text);

// A NAME as the index keys and name searches hold it: case folded to upper case.
// Last names are stored upper case, first names keep their published case
// ("CHASE, Ja'Marr"), so only the key is folded, never the stored NAME: a list in
// name order and a search by typed name then ignore the case of the first name,
// and a name stored all upper case keeps its key and its place.
std::string name_key(std::string_view name);

// A typed search text in the key form of names: the last name, NAMESEP, one blank
// and the first name, folded by name_key, so "chase,ja'marr" and "CHASE, JA" find
// "CHASE, Ja'Marr". Without NAMESEP the whole text is the beginning of a last name.
std::string name_search_key(std::string_view typed, std::string_view namesep);

// ---- League tables ----------------------------------------------------------------

// Which copy of the NFL club table: roster's (written into TEAM fields) or update's
// shorter screen names (entries 12, 17 and 25 differ).
enum class ClubNames { roster, update };

class League {
 public:
  explicit League(ClubNames clubs = ClubNames::roster);

  // Position table, codes 1..9 (element 0 empty).
  std::array<std::string, kPositions + 1> POSABBR{};      // "QB", "K " ...
  std::array<std::string, kPositions + 1> POSNAME{};      // "QUARTERBACK" ...
  std::array<std::string, kPositions + 1> POSMENUITEM{};  // "QB  QUARTERBACKS" ...
  std::string POSMENU;                                    // the nine items joined by "!"

  // The league's club table, entries 1..NCLUBS in this program's form (the TEAM
  // form, or update's shorter one): the CLASSIC table until set_clubs.
  std::array<std::string, kMaxClubs + 1> NFLTEAM{};
  int NCLUBS = 0;
  // Replaces the club table (clubs::read_table gives the league's).
  void set_clubs(const ClubTable& table);
  // The club number (1..NCLUBS) of a TEAM field or a full name whose first ten
  // characters are a club; 0 when the table has none.
  int club_number(std::string_view name) const { return clubs::number_of(clubs_, name); }
  const ClubTable& clubs() const { return clubs_; }

  // Franchises 1..NFRAN in file order (element 0 empty) and their menu text.
  std::array<std::string, kMaxFranchises + 1> FRANNAME{};
  int NFRAN = 0;
  std::string FRANMENU;

  // Limits by position code 1..9, kept as texts (compared by numeric value).
  std::array<std::string, kPositions + 1> DRAFTLIMIT{};
  std::array<std::string, kPositions + 1> STARTLIMIT{};

  // POSCOUNT[position][franchise] and DRAFTCOUNT[franchise] (roster only).
  std::array<std::array<int, kMaxFranchises + 1>, kPositions + 1> POSCOUNT{};
  std::array<int, kMaxFranchises + 1> DRAFTCOUNT{};

  // The POS field of a position code: the digit and POSABBR ("5K ").
  std::string pos_field(int code) const;

  // Fills FRANNAME, NFRAN and FRANMENU from the franchise-name table at
  // FRANNAMEPOS of SYSTEMP.DAT: non-empty names in slot order.
  void read_franchises(Files& files, const HandOver& block);
  // The same from the 352 bytes of the item.
  void set_franchises(std::string_view table);

  // Fills DRAFTLIMIT and STARTLIMIT from the 36-character limits text.
  void set_limits(std::string_view limit_text);

  // Zeroes POSCOUNT and DRAFTCOUNT.
  void clear_counts();

 private:
  ClubNames club_names_;
  ClubTable clubs_;
};

}  // namespace league
