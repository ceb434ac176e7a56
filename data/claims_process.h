// Waiver claims: their checks at entry, the waiver order, the plan of a
// processing run (pure), and its execution through the record changes of a pick
// and a waiver (data/transactions.h), step by step, so that a run cut short
// resumes to the same result.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/claims.h"
#include "data/leaguelog.h"
#include "data/schedule.h"
#include "data/season.h"
#include "data/transactions.h"
#include "data/waiver_rules.h"

namespace league {

class Files;

// What the checks and the plan look at: the league's rule, names and records.
struct ClaimsLeague {
  WaiverRule rule;
  std::vector<std::string> franchises;  // franchise f is element f - 1
  // The order of the reverse standings, the first franchise claims first.
  std::vector<int> reverse_standings;
  std::vector<Fields> fran;     // FRAN.DAT record r is element r - 1 (head fields); deleted: empty
  std::vector<Fields> players;  // PLAYER.DAT likewise
  int week = 1;                 // the league's current week
};

// ---- The waiver order ---------------------------------------------------------------

// n, n - 1, ..., 1: the reverse of the draft order.
std::vector<int> reverse_draft_order(int franchises);
// The rolling order of the file, or the reverse draft order before it first moved
// (a franchise missing from a stored order joins at its end).
std::vector<int> rolling_order(const ClaimsFile& file, int franchises);
// The order in which franchises claim: rolling, or the reverse standings.
std::vector<int> waiver_order(const ClaimsFile& file, const ClaimsLeague& league);
// The budget a franchise has left (BUDGET only).
int remaining_budget(const ClaimsFile& file, const WaiverRule& rule, int franchise);

// A franchise's place in the waiver order, with what is left of its budget
// (BUDGET only; the order is then the one equal bids go by).
struct WaiverPlace {
  int place = 0;  // 1: claims first
  int franchise = 0;
  std::optional<int> remaining;
  bool operator==(const WaiverPlace&) const = default;
};
// The order of the standings screen's view and the report: the rolling order of
// the file, or the reverse standings given (their franchises' count), or the
// reverse of the draft order.
std::vector<WaiverPlace> waiver_places(const ClaimsFile& file, const WaiverRule& rule,
                                       const std::vector<int>& reverse_standings, int franchises);

// ---- Entry -------------------------------------------------------------------------------

// Why a claim may not be entered (or changed: `replacing` is the claim it
// replaces, nullptr for a new one); empty when it may. The texts are the screen's.
std::string claim_refusal(const Claim& claim, const ClaimsFile& file, const ClaimsLeague& league,
                          const Claim* replacing = nullptr);
// A bid as typed: a whole number 0 or more (digits only); nothing when it is not.
std::optional<int> typed_bid(std::string_view typed);

// The players a claim may add (PLAYER.DAT's blank status: waived or available),
// in the order of their names folded by name_key, the order the typed search
// of a name runs in.
std::vector<ClaimPlayer> free_players(const ClaimsLeague& league);
// Those of position code `position` (1..9; 0: all), in the same order.
std::vector<ClaimPlayer> players_at_position(const std::vector<ClaimPlayer>& players, int position);
// The place of the first player whose folded name comes at or after `key` (the
// typed start of a name in name_search_key's form): the first whose name starts
// so when there is one; the last player when every name comes before it.
std::size_t first_player_from(const std::vector<ClaimPlayer>& players, std::string_view key);

// ---- The plan ------------------------------------------------------------------------------

struct ClaimsPlan {
  std::vector<ClaimResult> results;  // every pending claim, in the order decided
  std::vector<int> rolling;          // the rolling order after the run (PRIORITY ROLLING only)
  std::map<int, int> spent;          // budgets spent after the run (BUDGET only)
};

// Runs the pending claims in the league's order without writing anything:
// priority leagues give the first franchise of the order with a claim its
// highest-ranked claim still valid, which then moves it to the end of the order;
// budget leagues take, among each franchise's highest-ranked claim still valid,
// the highest bid (equal bids by the reverse standings). A claim no longer valid
// when its turn comes is lost with the reason.
ClaimsPlan plan_claims(const ClaimsFile& file, const ClaimsLeague& league);

// ---- The run ----------------------------------------------------------------------------------

// The program column of the claims' log lines: the menu program's.
inline constexpr std::string_view kClaimsProgram = "KICKOFF";

// Where the run writes: the league's open-file table and the block (DATAPATH,
// WEEK, FRANFREEPOS); the log lines name `program`.
struct ClaimsRunPlace {
  Files& files;
  const HandOver& block;
  std::vector<std::string> franchises;
  std::string program = std::string(kClaimsProgram);
};

// Reads the league for the checks and the plan (FRAN.DAT and PLAYER.DAT under
// DATAPATH, the standings and schedule for the order).
ClaimsLeague read_claims_league(const Files& files, const HandOver& block, const League& league, const WaiverRule& rule,
                                const Schedule& schedule);
// The reverse standings through the last week played (before week 1 the reverse
// of the draft order): the ranking of the standings screen, worst first.
std::vector<int> reverse_standings_order(const Standings& standings, const Schedule& schedule, int week);

// Starts a run: the plan becomes the file's run (the pending claims leave it,
// order and budgets take their new values) and is written first. Then finishes it.
// Returns the results.
std::vector<ClaimResult> process_claims(const ClaimsRunPlace& place, ClaimsFile& file, const ClaimsLeague& league);
// Finishes the file's run from its step under way: each step's record changes are
// made where they are not yet made, its log lines written where LEAGUE.LOG does
// not hold them yet, and the next step marked; the file is left without its run.
void finish_claims_run(const ClaimsRunPlace& place, ClaimsFile& file);

// The whole of it for the league in the working directory, under the caller's
// lock: SYSTEMP.DAT (opened when it is not), the rule of RULES.DAT, the claims of
// CLAIMS.DAT. `process`: the pending claims are processed (a run under way is
// finished first, and then nothing else is done); otherwise only a run under way
// is finished (the start of the menu program). The results of the run finished,
// nothing when there was none.
enum class ClaimsAction { process, finish_only };
std::optional<std::vector<ClaimResult>> run_league_claims(Files& files, const HandOver& block, ClaimsAction action);

// The lines of the result box and the report: "BLUE DEVILS GOT ADAMS, AL (FOR 12),
// DROPPED ..." and "GANG DID NOT GET SMITH, JO: OUTBID BY ...".
std::vector<std::string> claims_result_lines(const std::vector<ClaimResult>& results,
                                             const std::vector<std::string>& franchises);

}  // namespace league
