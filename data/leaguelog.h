// LEAGUE.LOG, the league's history: one line per change any program of the suite
// made to the league files, appended right after the change's own writes and
// never rewritten. Format: docs/files.md, League log (its columns and kinds).
//
// append_log writes through the record layer (Files::write_at), so a refused
// write ends the program through the fatal path and the write-fault seam reaches
// it; the file is opened under kLogFileNo on the first append and created when
// absent (a league set up before the log starts its history with the first
// change). A line cut short by a crash is closed with CR LF before the next line,
// so the reader reports it alone.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace league {

class Files;

namespace leaguelog {
inline const std::string FILENAME = "LEAGUE.LOG";
// Column widths; the detail has no width of its own.
constexpr int WHEN_WIDTH = 19;
constexpr int WEEK_WIDTH = 2;
constexpr int PROGRAM_WIDTH = 8;
constexpr int KIND_WIDTH = 10;
constexpr int NAME_WIDTH = 20;
constexpr int POSITION_WIDTH = 2;
constexpr int CLUB_WIDTH = 10;
constexpr int FRANCHISE_WIDTH = 20;
constexpr int DETAIL_COLUMN = 121;
}  // namespace leaguelog

// The file number of LEAGUE.LOG in every program's open-file table.
constexpr int kLogFileNo = 19;

// The kinds of change. Programs that add kinds of their own keep to 10 characters.
namespace logkind {
inline constexpr std::string_view PICK = "PICK";             // draft pick
inline constexpr std::string_view UNDO = "UNDO";             // a pick undone
inline constexpr std::string_view CLAIM = "CLAIM";           // a waived player claimed
inline constexpr std::string_view UNCLAIM = "UNCLAIM";       // a claim undone
inline constexpr std::string_view DESELECT = "DESELECT";     // a drafted player given up
inline constexpr std::string_view PLAYERADD = "PLAYER-ADD";  // PLAYER.DAT player added
inline constexpr std::string_view PLAYERCHG = "PLAYER-CHG";  // player changed
inline constexpr std::string_view PLAYERDEL = "PLAYER-DEL";  // player deleted
inline constexpr std::string_view START = "START";           // put in the starting team
inline constexpr std::string_view BENCH = "BENCH";           // taken out of it
inline constexpr std::string_view TRADE = "TRADE";           // franchise -> second franchise
inline constexpr std::string_view WAIVE = "WAIVE";           // put on waivers
inline constexpr std::string_view INJURED = "INJURED";       // put on injured reserve
inline constexpr std::string_view ACTIVATE = "ACTIVATE";     // back from injured reserve
inline constexpr std::string_view PLAYADD = "PLAY-ADD";      // scoring play added
inline constexpr std::string_view PLAYCHG = "PLAY-CHG";      // play changed
inline constexpr std::string_view PLAYDEL = "PLAY-DEL";      // play deleted
inline constexpr std::string_view POINTS = "POINTS";         // points of the week assigned
inline constexpr std::string_view WEEKLY = "WEEKLY";         // weekly update: a franchise's points
inline constexpr std::string_view WEEK = "WEEK";             // current week changed
inline constexpr std::string_view PLAYCOPY = "PLAY-COPY";    // play file copied
inline constexpr std::string_view ARCHIVE = "ARCHIVE";       // play file archived
inline constexpr std::string_view SETUP = "SETUP";           // league set up
inline constexpr std::string_view IMPORT = "IMPORT";         // imported from outside
inline constexpr std::string_view IMPORTRUN = "IMPORT-RUN";  // a run of the play import: file, week, plays
inline constexpr std::string_view PLAYNAME = "PLAY-NAME";    // play file named without a leading zero
inline constexpr std::string_view SCHEDULE = "SCHEDULE";     // head-to-head schedule set or removed
inline constexpr std::string_view RULES = "RULES";           // a family of RULES.DAT's rule lines set or removed
inline constexpr std::string_view NEWSEASON = "NEW-SEASON";  // the next season started from this one
inline constexpr std::string_view KEEPER = "KEEPER";         // a player kept into the new season
// A past week credited again.
inline constexpr std::string_view CORRECTION = "CORRECTION";
inline constexpr std::string_view CLAIMIN = "CLAIM-IN";      // a waiver claim entered
inline constexpr std::string_view CLAIMCHG = "CLAIM-CHG";    // a waiver claim changed or ranked anew
inline constexpr std::string_view CLAIMOUT = "CLAIM-OUT";    // a waiver claim withdrawn
inline constexpr std::string_view CLAIMLOST = "CLAIM-LOST";  // a processed claim that did not succeed
inline constexpr std::string_view CLAIMS = "CLAIMS";         // waiver claims processed

// Every kind above: the kinds the programs write. docs/files.md lists the same
// (a test holds the two together), so a new kind joins both.
inline constexpr std::array ALL = {
    PICK,       UNDO,  CLAIM,    UNCLAIM,  DESELECT, PLAYERADD, PLAYERCHG, PLAYERDEL, START,
    BENCH,      TRADE, WAIVE,    INJURED,  ACTIVATE, PLAYADD,   PLAYCHG,   PLAYDEL,   POINTS,
    WEEKLY,     WEEK,  PLAYCOPY, ARCHIVE,  SETUP,    IMPORT,    IMPORTRUN, PLAYNAME,  SCHEDULE,
    CORRECTION, RULES, CLAIMIN,  CLAIMCHG, CLAIMOUT, CLAIMLOST, CLAIMS,    NEWSEASON, KEEPER};
}  // namespace logkind

struct LogEntry {
  std::string when;        // "YYYY-MM-DD HH:MM:SS"; append_log fills an empty one with the time now
  int week = 0;            // 0: none
  std::string program;     // "ROSTER"
  std::string kind;        // logkind
  std::string player;      // NAME
  std::string position;    // "QB"
  std::string club;        // TEAM
  std::string franchise;   // the franchise concerned
  std::string franchise2;  // a second franchise (trades)
  std::string detail;
  long line = 0;  // line number in the file (set by the reader)

  bool operator==(const LogEntry&) const = default;
};

// The position abbreviation of a stored POS field ("1QB" -> "QB", "5K " -> "K").
std::string log_position(std::string_view pos_field);

// The local time now as "YYYY-MM-DD HH:MM:SS".
std::string log_time_now();

// The line of an entry, without its CR LF. Control characters become blanks.
std::string format_log_line(const LogEntry& entry);

// An entry from a line (without its line end); nothing, with the reason in
// `why`, when the line is malformed.
std::optional<LogEntry> parse_log_line(std::string_view line, std::string* why = nullptr);

struct LogProblem {
  long line = 0;
  std::string reason;
};

struct LogRead {
  std::vector<LogEntry> entries;      // in file order (oldest first)
  std::vector<LogProblem> malformed;  // lines skipped
  std::string unreadable;             // why the file could not be read (empty: read or absent)
};

// The lines of the log's bytes: well-formed lines become entries, malformed ones
// (and a last line without its line end) are reported by number and skipped.
LogRead parse_league_log(std::string_view bytes);

// Which entries a reader wants, by week and kind.
using LogFilter = std::function<bool(int week, std::string_view kind)>;

// The same line by line, for readers that keep only some entries: each
// well-formed line's entry goes to take_entry (valid during the call only), each
// malformed line to skip (when given). With `wanted`, a line whose week and kind
// columns it refuses is read no further (nor checked) and goes to neither.
// Lines are numbered from `first_line` (a part of the log that does not begin at its first line).
void scan_league_log(std::string_view bytes, const std::function<void(const LogEntry&)>& take_entry,
                     const std::function<void(const LogProblem&)>& skip = {}, const LogFilter& wanted = {},
                     long first_line = 1);

// LEAGUE.LOG at a host path; an absent file is an empty log.
LogRead read_league_log(const std::string& host_path);

// The longest line a reader of the file takes: a longer one is malformed and is
// passed over without being held.
constexpr std::size_t kLongestLogLine = 64 * 1024;

// LEAGUE.LOG at a host path, read in blocks and scanned as scan_league_log scans
// bytes (`wanted` as there): memory does not grow with the file. An absent file
// is an empty log. False, with the reason naming the file in `unreadable`, for
// anything that is not a regular file (a directory, a FIFO, a link to a device)
// and for a file that cannot be read.
bool scan_league_log_file(const std::string& host_path, const std::function<void(const LogEntry&)>& take_entry,
                          const std::function<void(const LogProblem&)>& skip, std::string& unreadable,
                          const LogFilter& wanted = {});

// ---- The history of the league the files hold
//
// A set-up line (SETUP) or a new season's line (NEW-SEASON) begins the history
// of the league the files hold now: a league replaced with `leaguesetup
// --force` or started again for its next season keeps its log, so the earlier
// changes lie before that line. Readers of the league's own changes (the
// report, the history screen) start at its last such line; the lines before it
// are earlier seasons.
bool begins_history(std::string_view kind);

// The part of the log's bytes from its last well-formed line that begins a
// history (all of them without one), and that line's number in the whole log.
struct LogPart {
  std::string_view bytes;
  long first_line = 1;
};
LogPart current_history(std::string_view bytes);

// Appends the entry's line to DATAPATH + LEAGUE.LOG of the open-file table.
void append_log(Files& files, const std::string& datapath, LogEntry entry);

}  // namespace league
