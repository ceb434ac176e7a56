// CLAIMS.DAT: the league's waiver claims until they are processed, the waiver
// order and budgets of the season, and the processing run under way.
// Format: docs/files.md, CLAIMS.DAT. Written whole (Files::replace_file) under the
// league lock; absent in a league without claims.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace league {

class Files;

namespace claims {
inline const std::string FILENAME = "CLAIMS.DAT";
constexpr std::size_t kMostBytes = 64 * 1024;
constexpr int kMostClaims = 200;  // pending claims of the whole league
constexpr int kMostRank = 99;
constexpr long kMostRecord = 9999;
constexpr std::size_t kReasonWidth = 60;
}  // namespace claims

// A player as a claim names him: his record (PLAYER.DAT for the player to add,
// FRAN.DAT for the player to drop) and the NAME, POS and TEAM it held when the
// claim was made, so that a record since given to another player is not taken
// for him.
struct ClaimPlayer {
  long record = 0;  // 0: none (no player to drop)
  std::string NAME;
  std::string POS;
  std::string TEAM;
  bool operator==(const ClaimPlayer&) const = default;
};

struct Claim {
  int franchise = 0;  // 1..NFRAN
  int rank = 1;       // the franchise's order of its claims: 1 is its claim A
  ClaimPlayer add;
  ClaimPlayer drop;  // record 0: none
  int bid = 0;       // a league with a budget; 0 otherwise
  bool operator==(const Claim&) const = default;
};

// What became of a claim in a processing run.
enum class ClaimOutcome { won, lost };

struct ClaimResult {
  Claim claim;
  ClaimOutcome outcome = ClaimOutcome::won;
  std::string reason;  // lost: why ("outbid by ...", "the player to drop is no longer on the roster")
  bool operator==(const ClaimResult&) const = default;
};

// A processing run, from its plan to its last log line. Each result is a step:
// its record changes (a won claim), then its log lines; `next` is the step under
// way; a resumed step writes only the lines the log does not hold yet behind the
// log's length when the step began. After the last step the run's closing line.
//
// The file keeps a finished run (next == results.size()) until the next one: its
// results are the last processing's; its closing line is owed while the log holds
// no more than the steps' lines behind log_size.
struct ClaimsRun {
  std::vector<ClaimResult> results;  // in the order they were decided
  std::size_t next = 0;
  long log_size = 0;    // LEAGUE.LOG's length when the run began
  long step_start = 0;  // ... when step `next` began (log_size once the run is finished)
  // The FRAN.DAT record a new record of step `next` takes and the chain head
  // after it (0: empty), as NEWREC takes them, found when the step was marked.
  long slot = 0;
  long after = 0;
  bool finished() const { return next >= results.size(); }
  bool operator==(const ClaimsRun&) const = default;
};

struct ClaimsFile {
  std::vector<int> rolling;    // the rolling waiver order, first the first to claim; empty: not yet moved
  std::map<int, int> spent;    // franchise -> budget spent this season
  std::vector<Claim> pending;  // claims entered, not yet processed
  std::optional<ClaimsRun> run;
  bool operator==(const ClaimsFile&) const = default;
};

struct ClaimsFault {
  long line = 0;
  std::string message;
};

struct ClaimsRead {
  ClaimsFile file;
  std::vector<ClaimsFault> faults;  // lines that do not fit, by line (they are left out)
  std::string unreadable;           // not a regular file, too large, cannot be read
};

std::string claims_file_text(const ClaimsFile& file);
ClaimsRead parse_claims(std::string_view text);
// The file at a host path; absent: an empty ClaimsFile.
ClaimsRead read_claims_file(const std::string& host_path);
// DATAPATH + CLAIMS.DAT through the open-file table's drive map.
ClaimsRead read_claims(const Files& files, const std::string& datapath);
// Replaces the file whole under the lock; a file that holds nothing is removed.
void write_claims(Files& files, const std::string& datapath, const ClaimsFile& file);

// The claims of one franchise in its order (rank), and the letter of a rank ("A").
std::vector<Claim> claims_of(const ClaimsFile& file, int franchise);
std::string rank_letter(int rank);

// The PLAYER.DAT records a processing run under way is still adding (its won
// claims from step `next` on): their picks finish when the run does, so until
// then such a player is "N" in PLAYER.DAT and may be on no roster yet.
std::set<long> players_run_is_adding(const ClaimsFile& file);

}  // namespace league
