// PLAYIMP.n, the ledger of the play-by-play import beside the play file PLAY.n:
// one line per play the import wrote, so a second import of the same games
// writes none of them again. Plain text, LF line ends, items separated by one
// blank:
//   GAME_ID PLAY_ID TYPE SLOT RECORD
// GAME_ID and PLAY_ID name the play-by-play row ("2023_01_DET_KC 100"), TYPE is
// the play type 1..14, SLOT the play's part in its scoring event (passer,
// scorer, kicker, receiver, rusher or team) and RECORD the play record written.
// The first four items identify an imported play; lines are only appended.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace league {

class Files;

namespace importledger {
inline const std::string PREFIX = "PLAYIMP.";
// The parts a play can have in its event.
inline const std::vector<std::string> SLOTS{"passer", "scorer", "kicker", "receiver", "rusher", "team"};
}  // namespace importledger

// The file number of the ledger in the importer's open-file table.
constexpr int kLedgerFileNo = 18;

// DATAPATH, "PLAYIMP." and the week number.
std::string ledger_file_name(const std::string& datapath, int week);

struct LedgerLine {
  std::string game_id;
  std::string play_id;
  int playtype = 0;
  std::string slot;
  long record = 0;

  // What identifies the imported play: the line without its record.
  std::string key() const;
};

// The line of an entry, without its LF.
std::string format_ledger_line(const LedgerLine& line);
// An entry from a line (without its line end); nothing, with the reason in `why`,
// when the line is malformed.
std::optional<LedgerLine> parse_ledger_line(std::string_view line, std::string* why = nullptr);

struct LedgerProblem {
  long line = 0;
  std::string reason;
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
// overwritten by it.
void append_ledger_line(Files& files, const std::string& name, const LedgerLine& line);

}  // namespace league
