// PLAYIMP.n, the ledger of the imports into week n beside the play file PLAY.n:
// one line per play an import wrote, so a second import of the same games writes
// none of them again. Format: docs/files.md, Import files.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace league {

class Files;

namespace importledger {
inline const std::string PREFIX = "PLAYIMP.";
// The parts a play can have in its event (a yardage play: "total").
inline const std::vector<std::string> SLOTS{"passer", "scorer", "kicker", "receiver", "rusher", "team", "total"};
// The longest game or play id a line holds (the published ones have 15 bytes at
// most); a play of a longer id is not imported.
constexpr std::size_t MOST_ID_BYTES = 64;
}  // namespace importledger

// The file number of the ledger in the importer's open-file table.
constexpr int kLedgerFileNo = 18;

// DATAPATH, "PLAYIMP." and the week number.
std::string ledger_file_name(const std::string& datapath, int week);

struct LedgerLine {
  LedgerLine() = default;
  LedgerLine(std::string game, std::string play, int type, std::string part, long record_number,
             std::string kind_name = {})
      : game_id(std::move(game)),
        play_id(std::move(play)),
        playtype(type),
        slot(std::move(part)),
        record(record_number),
        kind(std::move(kind_name)) {}

  std::string game_id;
  std::string play_id;
  int playtype = 0;
  std::string slot;
  long record = 0;
  std::string kind;  // empty: the play-by-play import
  // A line read: its identity with the ids as they stand in the file.
  std::string written_identity;

  // The line without its record, as written now (the play as messages name it).
  std::string key() const;
  // What identifies the imported play: the kind, the ids as written now and the
  // part, without the type.
  std::string identity() const;
};

// The plays a ledger names, by identity: a play of the same ids and part counts
// as imported whatever its type. A line written before ids were encoded (a '%'
// or a byte above 126 in an id written as it was) names the play of those ids as
// well.
class LedgerIndex {
 public:
  void add(const LedgerLine& line);
  bool has(const LedgerLine& line) const;

 private:
  std::set<std::string> keys_;
};

// An id as a ledger item (see above), and back; nothing when `item` is no
// encoded id.
std::string encode_ledger_id(std::string_view id);
std::optional<std::string> decode_ledger_id(std::string_view item);

// Why the line's ids cannot identify a play (an empty or overlong id); empty
// when they can. An import refuses such a play before writing anything of it.
std::string ledger_id_problem(const LedgerLine& line);
// The same, or why the rest of the line cannot be written so that it reads back
// as it is (an unknown part or kind, a type or record out of range).
std::string ledger_line_problem(const LedgerLine& line);

// The line of an entry, without its LF.
std::string format_ledger_line(const LedgerLine& line);
// An entry from a line (without its line end); nothing, with the reason in `why`,
// when the line is malformed.
std::optional<LedgerLine> parse_ledger_line(std::string_view line, std::string* why = nullptr);

struct LedgerProblem {
  long line = 0;
  std::string reason;
  bool cut_short = false;  // the last line, without its LF: what a crash in its write leaves
};
struct LedgerRead {
  std::vector<LedgerLine> lines;
  std::vector<LedgerProblem> malformed;
};
// The lines of a ledger's bytes; a last line without its LF (cut by a crash) is
// malformed.
LedgerRead parse_ledger(std::string_view bytes);

// The ledger of the file open under kLedgerFileNo (opened, created when absent,
// under `name` on first use).
LedgerRead read_ledger(Files& files, const std::string& name);
// Appends one line in one write; a last line a crash cut short (no LF) is
// overwritten by it. A line that would not read back as it is ends the program.
void append_ledger_line(Files& files, const std::string& name, const LedgerLine& line);

// ---- The league log's lines of imported plays

// The detail of the league log's IMPORT line of a play of the play-by-play
// import: "play type 3, 12 yards: passing touchdown, game 2023_01_DET_KC play 100"
// (the ids as the ledger writes them).
std::string import_log_detail(const LedgerLine& line, int yards, const std::string& event_kind);

// What one run of the play-by-play import did, as its IMPORT-RUN line holds it.
struct PlayImportRun {
  std::string file;  // the play-by-play file's name
  int week = 0;      // the league's week
  int season = 0;    // the file's season taken
  long plays_written = 0;
  long plays_before = 0;  // imported before, left alone
  long not_placed = 0;
  // A league with yardage lines: its yardage plays written, replaced, and left
  // as the commissioner changed them.
  bool yardage = false;
  long yardage_written = 0;
  long yardage_replaced = 0;
  long yardage_kept = 0;
};

// The detail of the run's IMPORT-RUN line, written after the IMPORT lines of
// its plays: "pbp_2023.csv.gz; week 3 of season 2023; 42 plays written, 3
// imported before, 2 not placed", and in a league with yardage lines "; 150
// yardage plays written, 0 replaced, 0 changed by hand" behind.
std::string import_run_detail(const PlayImportRun& run);
// The file an IMPORT-RUN detail names; "" for another detail.
std::string import_run_file(std::string_view detail);

// The play a log detail of import_log_detail names: GAME_ID PLAY_ID TYPE as the
// ledger writes them; nothing for another detail.
std::optional<std::string> logged_play_of(std::string_view detail);
// What logged_play_of gives for the line's play.
std::string logged_play_key(const LedgerLine& line);

// How many IMPORT lines of the play-by-play import LEAGUE.LOG (DATAPATH in
// front, through `files`) holds for each play of `week`, by logged_play_key,
// counting from the league's last set-up line. The log is read in windows, so
// memory does not grow with it.
std::map<std::string, long> logged_imports(Files& files, const std::string& datapath, int week);

// The ledger's lines whose play has no IMPORT line in the log, in ledger order:
// an import writes each play's ledger line, then its log line, so of the lines of
// one play the ones without a log line are the last.
std::vector<LedgerLine> lines_not_logged(const std::vector<LedgerLine>& ledger, std::map<std::string, long> logged);

}  // namespace league
