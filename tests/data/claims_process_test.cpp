// Waiver claims processed over a small league: each claim set with the results,
// the records and the log lines it must give, under each rule.
#include "data/claims_process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/league.h"
#include "data/league_run.h"
#include "data/leaguelog.h"
#include "data/records.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

// Franchises 1 BLUE DEVILS, 2 GRIDIRON GANG, 3 MUDDY BOOTS, 4 LATE HITTERS.
// Week 1 points: LATE HITTERS 40, BLUE DEVILS 30, GANG 20, MUDDY BOOTS 10, so the
// reverse standings are 3, 2, 1, 4 (the reverse draft order 4, 3, 2, 1).
enum Player : long { kAdams = 1, kBaker, kCruz, kDunn, kEvans, kFox };
// Numbers in FRAN.DAT, counted from 1 in the order of the add_fran calls in add_fixture. They
// differ from the Player numbers: CRUZ is 3 in PLAYER.DAT and 1 here, and a claim takes the first
// to add him and the second to drop him.
enum Record : long { kCruzOnBlue = 1, kDunnWaivedByGang, kEvansOnBoots, kFoxOnHitters };

// The order of the calls fixes the record numbers, so a player or record put in the middle shifts
// both enums and the status strings the cases expect. STATUS "N" in PLAYER.DAT goes with a player
// on an active roster. DUNN is blank there and "W" in FRAN.DAT, which makes him claimable while
// his old record still stands. Before any claim the PLAYER.DAT statuses read "..N.NN".
void add_fixture(FixtureLeague& lg) {
  lg.add_player({.NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago"});
  lg.add_player({.NAME = "BAKER, BO", .POS = "2RB", .TEAM = "Dallas"});
  lg.add_player({.NAME = "CRUZ, CY", .POS = "3WR", .STATUS = "N", .TEAM = "Denver"});
  lg.add_player({.NAME = "DUNN, DE", .POS = "4TE", .TEAM = "Miami"});
  lg.add_player({.NAME = "EVANS, ED", .POS = "5K ", .STATUS = "N", .TEAM = "Boston"});
  lg.add_player({.NAME = "FOX, FI", .POS = "7LB", .STATUS = "N", .TEAM = "Denver"});
  FranRecord cruz{.NAME = "CRUZ, CY", .POS = "3WR", .TEAM = "Denver", .FRANCHISE = "BLUE DEVILS"};
  // The week 1 points alone set the standings: 30 for franchise 1, 20 for 2, 10 for 3 and 40 for
  // 4. Lowest first, that gives 3, 2, 1, 4, which differs from the reverse draft order, so a case
  // can tell which of the two was used.
  cruz.STARTPTS[1] = "30";
  lg.add_fran(cruz);
  FranRecord dunn{.NAME = "DUNN, DE", .POS = "4TE", .STATUS = "W", .TEAM = "Miami", .FRANCHISE = "GRIDIRON GANG"};
  dunn.STARTPTS[1] = "20";
  dunn.WEEKIDLE = "2";
  lg.add_fran(dunn);
  FranRecord evans{.NAME = "EVANS, ED", .POS = "5K ", .TEAM = "Boston", .FRANCHISE = "MUDDY BOOTS"};
  evans.STARTPTS[1] = "10";
  lg.add_fran(evans);
  FranRecord fox{.NAME = "FOX, FI", .POS = "7LB", .TEAM = "Denver", .FRANCHISE = "LATE HITTERS"};
  fox.STARTPTS[1] = "40";
  lg.add_fran(fox);
}

// Reads the record as it stands at the call and does not check that he is free. The entry test
// depends on that when it asks for CRUZ, who is on a franchise, to see the claim refused.
ClaimPlayer available(FixtureLeague& lg, long r) {
  const auto f = lg.record(player::FILENAME, player::SPEC, player::LENGTH, r);
  return {r, f[player::NAME], f[player::POS], f[player::TEAM]};
}
// The same for a player to drop, but r counts FRAN.DAT records. Here too nothing is checked: the
// entry test passes a waived record and one of another franchise.
ClaimPlayer rostered(FixtureLeague& lg, long r) {
  const auto f = lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, r);
  return {r, f[fran::NAME], f[fran::POS], f[fran::TEAM]};
}

// A claim in short form, with record numbers in place of names. Rank 1 is the franchise's claim A,
// rank 2 its claim B. Records count from 1, which leaves drop 0 free to mean that nobody is
// dropped.
struct ClaimSpec {
  int franchise;
  int rank;
  long add;
  long drop = 0;  // FRAN.DAT record
  int bid = 0;
};

// One claim set and everything it must leave behind. The members are filled by position in the
// list of cases, so a new one belongs at the end with a default, or every case has to be changed.
struct ProcessCase {
  const char* what;
  WaiverRule rule;
  std::vector<ClaimSpec> claims;
  std::vector<std::string> results;  // claims_result_lines
  std::vector<std::string> records;  // every FRAN.DAT record: "NAME STATUS FRANCHISE WEEKIN-WEEKOUT"
  std::string player_statuses;       // PLAYER.DAT's STATUS by record, blank as '.'
  std::vector<std::string> log;      // the run's lines: "KIND FRANCHISE / SECOND: DETAIL"
  // The two defaults are expectations as well: a case that leaves them out demands that the run
  // stores no rolling order and no money spent. The standings cases rely on this for both, the
  // rolling cases for spent.
  std::vector<int> rolling = {};
  std::map<int, int> spent = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ProcessCase. With it a failing case is shown by its description instead of a dump of its bytes.
void PrintTo(const ProcessCase& c, std::ostream* os) {
  *os << c.what;
}

// Reads FRAN.DAT again through the fixture, so the comparison is with what was stored and not with
// anything held in memory. A blank STATUS shows as "." and an empty WEEKOUT leaves the dash bare:
// CRUZ before the run is "CRUZ, CY . BLUE DEVILS 1-".
std::vector<std::string> record_lines(FixtureLeague& lg) {
  std::vector<std::string> lines;
  for (const auto& f : lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH))
    lines.push_back(f[fran::NAME] + " " + (f[fran::STATUS].empty() ? "." : f[fran::STATUS]) + " " + f[fran::FRANCHISE] +
                    " " + f[fran::WEEKIN] + "-" + f[fran::WEEKOUT]);
  return lines;
}

// The character at place i belongs to record i + 1. "N.N.NN" after a run means ADAMS has joined
// CRUZ, EVANS and FOX on a roster, while BAKER and DUNN are still free.
std::string statuses(FixtureLeague& lg) {
  std::string s;
  for (const auto& p : lg.records(player::FILENAME, player::SPEC, player::LENGTH))
    s += p[player::STATUS].empty() ? "." : p[player::STATUS];
  return s;
}

// The separators stay even where a part is empty, and the expected lines must match that. The
// closing total has no franchise and reads "CLAIMS : 2 waiver claims ...", and a drop has no
// detail, so "WAIVE BLUE DEVILS: CRUZ, CY " ends in a space.
std::vector<std::string> log_lines(FixtureLeague& lg) {
  std::vector<std::string> lines;
  for (const LogEntry& e : read_league_log(lg.path(leaguelog::FILENAME)).entries) {
    std::string line = e.kind + " " + e.franchise;
    if (!e.franchise2.empty()) line += " / " + e.franchise2;
    lines.push_back(line + ": " + e.player + (e.player.empty() ? "" : " ") + e.detail);
    // Checked here so that each test that reads the log also checks the program name on its lines.
    // It has to be an EXPECT, since GoogleTest's ASSERT macros do not compile in a function that
    // returns a value.
    EXPECT_EQ(e.program, "KICKOFF") << line;
  }
  return lines;
}

// One processing run of the claims over the league as it stands.
ClaimsFile run_claims(FixtureLeague& lg, const WaiverRule& rule, const std::vector<ClaimSpec>& specs,
                      ClaimsFile file = {}) {
  // The file comes in by value and goes out as the result, so a caller who wants the rolling order
  // or the spending to carry over must keep what is returned and pass it to the next run.
  Files files(lg.block);
  open_systemp(files, lg.block);
  League league;
  league.read_franchises(files, lg.block);
  // The claims are built from the records of this moment, after any earlier run has changed them.
  // They are added to what the file already has pending, and the count at the end holds only if
  // that was empty.
  for (const ClaimSpec& s : specs) {
    Claim c{s.franchise, s.rank, available(lg, s.add), s.drop ? rostered(lg, s.drop) : ClaimPlayer{}, s.bid};
    file.pending.push_back(c);
  }
  const ClaimsLeague cl = read_claims_league(files, lg.block, league, rule, Schedule{});
  ClaimsRunPlace place{files, lg.block, cl.franchises};
  // The plan has to be made before process_claims, which empties the pending claims. Planned
  // afterwards there would be no claims left to give results for.
  const ClaimsPlan plan = plan_claims(file, cl);
  process_claims(place, file, cl);
  EXPECT_TRUE(file.run && file.run->finished()) << "the run is finished and kept";
  EXPECT_EQ(read_claims(files, lg.block.DATAPATH).file, file) << "CLAIMS.DAT holds what is left";
  // One result line per claim, won or lost: a claim may not vanish without an answer to the
  // franchise that made it.
  EXPECT_EQ(claims_result_lines(plan.results, cl.franchises).size(), specs.size());
  return file;
}

// The second value is the budget and is 0 for the two rules that do not bid. Under these rules the
// claims here leave the bid at 0.
const WaiverRule kStandings{WaiverOrder::reverse_standings, 0};
const WaiverRule kRolling{WaiverOrder::rolling, 0};
// The budget rule with n to spend per franchise. What is left is n less the franchise's entry in
// spent: 20 with 15 spent leaves 5.
WaiverRule budget(int n) {
  return {WaiverOrder::budget, n};
}

// The four records of add_fixture as record_lines writes them. It suits the cases that only add a
// record. Where a player is dropped, or claimed from waivers, an old record changes too, and those
// cases spell out the whole list.
const std::vector<std::string> kRecordsBefore = {"CRUZ, CY . BLUE DEVILS 1-", "DUNN, DE W GRIDIRON GANG 1-",
                                                 "EVANS, ED . MUDDY BOOTS 1-", "FOX, FI . LATE HITTERS 1-"};
// Takes the records by value, so the shared constant is not changed. The additions go last because
// a claimed player's new record is appended to FRAN.DAT.
std::vector<std::string> plus(std::vector<std::string> records, const std::vector<std::string>& more) {
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

class ProcessTest : public ::testing::TestWithParam<ProcessCase> {};

// Plans the claims first and processes them afterwards from the same file and league, so the
// plan's result lines and those kept from the run can be held against the same expected list.
// After that the records, statuses and log are read back from the data files.
TEST_P(ProcessTest, GivesItsResultsRecordsAndLogLines) {
  const ProcessCase& c = GetParam();
  FixtureLeague lg;
  // Week 2 makes the points of week 1 count in the standings. It is also the week the new records
  // carry, as in "ADAMS, AL . MUDDY BOOTS 2-".
  lg.set_week(2);
  add_fixture(lg);
  Files files(lg.block);
  open_systemp(files, lg.block);
  League league;
  league.read_franchises(files, lg.block);
  ClaimsFile file;
  for (const ClaimSpec& s : c.claims)
    file.pending.push_back(
        {s.franchise, s.rank, available(lg, s.add), s.drop ? rostered(lg, s.drop) : ClaimPlayer{}, s.bid});
  const ClaimsLeague cl = read_claims_league(files, lg.block, league, c.rule, Schedule{});
  // Guards the ground the standings and equal-bid cases stand on. If the fixture's points change,
  // this fails first and points to the cause, rather than a wrong winner further down.
  EXPECT_EQ(cl.reverse_standings, (std::vector<int>{3, 2, 1, 4}));
  EXPECT_EQ(claims_result_lines(plan_claims(file, cl).results, cl.franchises), c.results);
  ClaimsRunPlace place{files, lg.block, cl.franchises};
  process_claims(place, file, cl);
  EXPECT_EQ(record_lines(lg), c.records);
  EXPECT_EQ(statuses(lg), c.player_statuses);
  EXPECT_EQ(log_lines(lg), c.log);
  EXPECT_EQ(file.rolling, c.rolling);
  EXPECT_EQ(file.spent, c.spent);
  // Lost claims leave the pending list along with the won ones, so a claim that failed is not
  // tried again in the next run.
  EXPECT_TRUE(file.pending.empty());
  // An ASSERT because the next lines look inside file.run, which may be empty.
  ASSERT_TRUE(file.run);
  EXPECT_TRUE(file.run->finished());
  EXPECT_EQ(claims_result_lines(file.run->results, cl.franchises), c.results) << "the last run's results are kept";
  // What was written to disk must equal what the run left in memory, otherwise the next session
  // would start from another order or budget.
  EXPECT_EQ(read_claims(files, "").file, file);
}

// Rolling starts from 4, 3, 2, 1 when nothing is stored, and a winner moves to the end. In the
// ranked case LATE HITTERS win first, giving 3, 2, 1, 4; BLUE DEVILS then lose claim A, win claim
// B and move last: 3, 2, 4, 1. In the case where budgets run out, 10 less the winning 8 leaves 2,
// so the bid of 5 fails. A win at 0 is still entered in spent, and a losing bid costs nothing. A
// player claimed from another franchise's waivers gets a new record, and his old one becomes "C".
INSTANTIATE_TEST_SUITE_P(
    ClaimSets, ProcessTest,
    ::testing::Values(
        ProcessCase{"reverse standings: two franchises claim one player, the lower in the standings gets him",
                    kStandings,
                    {{1, 1, kAdams}, {3, 1, kAdams}},
                    {"MUDDY BOOTS GOT ADAMS, AL",
                     "BLUE DEVILS DID NOT GET ADAMS, AL: CLAIMED FIRST BY MUDDY BOOTS (HIGHER WAIVER PRIORITY)"},
                    plus(kRecordsBefore, {"ADAMS, AL . MUDDY BOOTS 2-"}),
                    "N.N.NN",
                    {"PICK MUDDY BOOTS: ADAMS, AL waiver claim A",
                     "CLAIM-LOST BLUE DEVILS: ADAMS, AL waiver claim A: claimed first by MUDDY BOOTS (higher waiver "
                     "priority)",
                     "CLAIMS : 2 waiver claims processed: 1 won, 1 lost"}},
        ProcessCase{"rolling: the first of the reverse draft order gets him and moves to the end",
                    kRolling,
                    {{1, 1, kAdams}, {2, 1, kAdams}},
                    {"GRIDIRON GANG GOT ADAMS, AL",
                     "BLUE DEVILS DID NOT GET ADAMS, AL: CLAIMED FIRST BY GRIDIRON GANG (HIGHER WAIVER PRIORITY)"},
                    plus(kRecordsBefore, {"ADAMS, AL . GRIDIRON GANG 2-"}),
                    "N.N.NN",
                    {"PICK GRIDIRON GANG: ADAMS, AL waiver claim A",
                     "CLAIM-LOST BLUE DEVILS: ADAMS, AL waiver claim A: claimed first by GRIDIRON GANG (higher waiver "
                     "priority)",
                     "CLAIMS : 2 waiver claims processed: 1 won, 1 lost"},
                    {4, 3, 1, 2}},
        ProcessCase{
            "budget: the highest bid wins",
            budget(100),
            {{3, 1, kAdams, 0, 5}, {1, 1, kAdams, 0, 10}},
            {"BLUE DEVILS GOT ADAMS, AL FOR 10", "MUDDY BOOTS DID NOT GET ADAMS, AL: OUTBID BY BLUE DEVILS (10 TO 5)"},
            plus(kRecordsBefore, {"ADAMS, AL . BLUE DEVILS 2-"}),
            "N.N.NN",
            {"PICK BLUE DEVILS: ADAMS, AL waiver claim A for 10",
             "CLAIM-LOST MUDDY BOOTS: ADAMS, AL waiver claim A: outbid by BLUE DEVILS (10 to 5)",
             "CLAIMS : 2 waiver claims processed: 1 won, 1 lost"},
            {},
            {{1, 10}}},
        ProcessCase{"budget: equal bids go by the reverse standings",
                    budget(100),
                    {{1, 1, kAdams, 0, 7}, {2, 1, kAdams, 0, 7}},
                    {"GRIDIRON GANG GOT ADAMS, AL FOR 7",
                     "BLUE DEVILS DID NOT GET ADAMS, AL: OUTBID BY GRIDIRON GANG (7 TO 7)"},
                    plus(kRecordsBefore, {"ADAMS, AL . GRIDIRON GANG 2-"}),
                    "N.N.NN",
                    {"PICK GRIDIRON GANG: ADAMS, AL waiver claim A for 7",
                     "CLAIM-LOST BLUE DEVILS: ADAMS, AL waiver claim A: outbid by GRIDIRON GANG (7 to 7)",
                     "CLAIMS : 2 waiver claims processed: 1 won, 1 lost"},
                    {},
                    {{2, 7}}},
        ProcessCase{"ranked claims: claim A is gone at the franchise's turn, so claim B runs",
                    kRolling,
                    {{1, 1, kAdams}, {1, 2, kBaker}, {4, 1, kAdams}},
                    {"LATE HITTERS GOT ADAMS, AL",
                     "BLUE DEVILS DID NOT GET ADAMS, AL: CLAIMED FIRST BY LATE HITTERS (HIGHER WAIVER PRIORITY)",
                     "BLUE DEVILS GOT BAKER, BO"},
                    plus(kRecordsBefore, {"ADAMS, AL . LATE HITTERS 2-", "BAKER, BO . BLUE DEVILS 2-"}),
                    "NNN.NN",
                    {"PICK LATE HITTERS: ADAMS, AL waiver claim A",
                     "CLAIM-LOST BLUE DEVILS: ADAMS, AL waiver claim A: claimed first by LATE HITTERS (higher waiver "
                     "priority)",
                     "PICK BLUE DEVILS: BAKER, BO waiver claim B", "CLAIMS : 3 waiver claims processed: 2 won, 1 lost"},
                    {3, 2, 4, 1}},
        ProcessCase{"a claim made invalid by an earlier one: both drop the same player",
                    kRolling,
                    {{1, 1, kAdams, kCruzOnBlue}, {1, 2, kBaker, kCruzOnBlue}},
                    {"BLUE DEVILS GOT ADAMS, AL, DROPPED CRUZ, CY",
                     "BLUE DEVILS DID NOT GET BAKER, BO: THE PLAYER TO DROP IS NO LONGER ON THE ROSTER"},
                    {"CRUZ, CY W BLUE DEVILS 1-", "DUNN, DE W GRIDIRON GANG 1-", "EVANS, ED . MUDDY BOOTS 1-",
                     "FOX, FI . LATE HITTERS 1-", "ADAMS, AL . BLUE DEVILS 2-"},
                    "N...NN",
                    {"WAIVE BLUE DEVILS: CRUZ, CY ", "PICK BLUE DEVILS: ADAMS, AL waiver claim A",
                     "CLAIM-LOST BLUE DEVILS: BAKER, BO waiver claim B: the player to drop is no longer on the roster",
                     "CLAIMS : 2 waiver claims processed: 1 won, 1 lost"},
                    {4, 3, 2, 1}},
        ProcessCase{"budgets run out: claim B's bid is over what claim A left; a waived player claimed",
                    budget(10),
                    {{1, 1, kAdams, 0, 8}, {1, 2, kBaker, 0, 5}, {3, 1, kDunn, 0, 0}},
                    {"BLUE DEVILS GOT ADAMS, AL FOR 8",
                     "BLUE DEVILS DID NOT GET BAKER, BO: THE BID IS OVER THE REMAINING BUDGET OF 2",
                     "MUDDY BOOTS GOT DUNN, DE"},
                    {"CRUZ, CY . BLUE DEVILS 1-", "DUNN, DE C GRIDIRON GANG 1-2", "EVANS, ED . MUDDY BOOTS 1-",
                     "FOX, FI . LATE HITTERS 1-", "ADAMS, AL . BLUE DEVILS 2-", "DUNN, DE . MUDDY BOOTS 2-"},
                    "N.NNNN",
                    {"PICK BLUE DEVILS: ADAMS, AL waiver claim A for 8",
                     "CLAIM-LOST BLUE DEVILS: BAKER, BO waiver claim B: the bid is over the remaining budget of 2",
                     "CLAIM MUDDY BOOTS / GRIDIRON GANG: DUNN, DE waiver claim A, claimed from the waivers of "
                     "GRIDIRON GANG",
                     "CLAIMS : 3 waiver claims processed: 2 won, 1 lost"},
                    {},
                    {{1, 8}, {3, 0}}},
        ProcessCase{"the franchise that waived a player claims him back: his old record, no new one",
                    kStandings,
                    {{2, 1, kDunn}},
                    {"GRIDIRON GANG GOT DUNN, DE"},
                    {"CRUZ, CY . BLUE DEVILS 1-", "DUNN, DE . GRIDIRON GANG 2-", "EVANS, ED . MUDDY BOOTS 1-",
                     "FOX, FI . LATE HITTERS 1-"},
                    "..NNNN",
                    {"PICK GRIDIRON GANG: DUNN, DE waiver claim A, back from waivers",
                     "CLAIMS : 1 waiver claims processed: 1 won, 0 lost"}}));

// The traded case's change: CRUZ leaves BLUE DEVILS before the claims run.
TEST(ClaimsProcess, ADropPlayerTradedAwayIsNoLongerThere) {
  FixtureLeague lg;
  lg.set_week(2);
  add_fixture(lg);
  Files files(lg.block);
  open_systemp(files, lg.block);
  League league;
  league.read_franchises(files, lg.block);
  ClaimsFile file;
  // Built while CRUZ is still active on BLUE DEVILS, so the claim is good when made and goes bad
  // through what follows.
  file.pending.push_back({1, 1, available(lg, kAdams), rostered(lg, kCruzOnBlue), 0});
  // The trade: the old record "T", a new one for the receiving franchise.
  auto cruz = lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, kCruzOnBlue);
  std::string offsets;
  // FRAN.DAT has to be open under kFranFile before PUTDATA, which names the file by that number
  // and not by its path.
  files.OPENFILE(fran::FILENAME, kFranFile, offsets, fran::SPEC, kFieldWidthDigits);
  cruz[fran::STATUS] = "T";
  cruz[fran::WEEKOUT] = "2";
  files.PUTDATA(cruz, kFranFile, fran::LENGTH, kCruzOnBlue, kFieldWidthDigits, fran::SPEC);
  // Read after the trade is stored. The planner judges by this picture of the league, and one
  // taken earlier would still show CRUZ on the roster and let the claim win.
  const ClaimsLeague cl = read_claims_league(files, lg.block, league, kStandings, Schedule{});
  const ClaimsPlan plan = plan_claims(file, cl);
  ASSERT_EQ(plan.results.size(), 1U);
  EXPECT_EQ(plan.results[0].outcome, ClaimOutcome::lost);
  // The plan holds the reason in small letters, as the log prints it. The capitals in the other
  // tests come from claims_result_lines.
  EXPECT_EQ(plan.results[0].reason, "the player to drop is no longer on the roster");
}

// Week 2 starts from 4, 3, 2, 1. GANG wins and moves last, giving 4, 3, 1, 2. In week 3 both claim
// BAKER, BLUE DEVILS now come first, win and move last in turn: 4, 3, 2, 1.
TEST(ClaimsProcess, RollingPriorityAcrossTwoWeeks) {
  FixtureLeague lg;
  lg.set_week(2);
  add_fixture(lg);
  ClaimsFile file = run_claims(lg, kRolling, {{2, 1, kAdams}});
  EXPECT_EQ(file.rolling, (std::vector<int>{4, 3, 1, 2})) << "GANG's claim succeeded: it moves to the end";
  lg.set_week(3);
  // Passing the file on is the point of the test. With a fresh one the order would start again at
  // 4, 3, 2, 1 and GANG would get BAKER.
  file = run_claims(lg, kRolling, {{2, 1, kBaker}, {1, 1, kBaker}}, file);
  EXPECT_EQ(file.rolling, (std::vector<int>{4, 3, 2, 1})) << "BLUE DEVILS now claim before GANG";
  const auto records = record_lines(lg);
  EXPECT_EQ(records.back(), "BAKER, BO . BLUE DEVILS 3-");
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// Refused at entry, with the reason the screen shows.
TEST(ClaimsEntry, RefusalsAndTheirReasons) {
  FixtureLeague lg;
  lg.set_week(2);
  add_fixture(lg);
  Files files(lg.block);
  open_systemp(files, lg.block);
  League league;
  league.read_franchises(files, lg.block);
  ClaimsLeague cl = read_claims_league(files, lg.block, league, budget(20), Schedule{});
  ClaimsFile file;
  // Franchise 1 has 5 of its 20 left. The pending bid of 3 does not lower that: a second claim for
  // 5 is accepted below and one for 6 is refused, with 5 named as the remainder.
  file.spent = {{1, 15}};
  file.pending = {{1, 1, available(lg, kAdams), {}, 3}};
  struct Case {
    const char* what;
    Claim claim;
    int week;
    const char* reason;  // "" accepted
  } const cases[] = {
      {"an available player", {2, 1, available(lg, kAdams), {}, 0}, 2, ""},
      {"a waived player, dropping one of the franchise's own",
       {1, 2, available(lg, kDunn), rostered(lg, kCruzOnBlue), 5},
       2,
       ""},
      {"0 is a valid bid", {3, 1, available(lg, kBaker), {}, 0}, 2, ""},
      {"a player on a franchise", {2, 1, available(lg, kCruz), {}, 0}, 2, "THE PLAYER IS ON A FRANCHISE"},
      {"a drop player of another franchise",
       {2, 1, available(lg, kBaker), rostered(lg, kCruzOnBlue), 0},
       2,
       "THE PLAYER TO DROP IS NOT ON THE FRANCHISE'S ACTIVE ROSTER"},
      {"a drop player on waivers",
       {2, 1, available(lg, kBaker), rostered(lg, kDunnWaivedByGang), 0},
       2,
       "THE PLAYER TO DROP IS NOT ON THE FRANCHISE'S ACTIVE ROSTER"},
      {"a negative bid", {2, 1, available(lg, kBaker), {}, -1}, 2, "THE BID MUST BE A WHOLE NUMBER, 0 OR MORE"},
      {"a bid over the remaining budget",
       {1, 2, available(lg, kBaker), {}, 6},
       2,
       "THE BID IS OVER THE REMAINING BUDGET OF 5"},
      {"the same player twice by one franchise",
       {1, 2, available(lg, kAdams), {}, 0},
       2,
       "THE FRANCHISE HAS CLAIMED THIS PLAYER ALREADY"},
      {"any claim at week 21", {2, 1, available(lg, kBaker), {}, 0}, 21, "NO CLAIMS AFTER THE LAST WEEK OF THE SEASON"},
  };
  for (const Case& c : cases) {
    // Only the week changes from case to case. The claims are judged and not added to the file, so
    // the cases do not affect one another and their order is free.
    cl.week = c.week;
    EXPECT_EQ(claim_refusal(c.claim, file, cl), c.reason) << c.what;
  }
  // A claim changed is not refused as a second claim of its own player.
  cl.week = 2;
  const Claim changed{1, 1, available(lg, kAdams), rostered(lg, kCruzOnBlue), 4};
  // The last argument names the pending claim being replaced, which is then left out of the search
  // for duplicates. Without it the same franchise and player would be refused as claimed already.
  EXPECT_EQ(claim_refusal(changed, file, cl, &file.pending[0]), "");
  // Bids as typed: whole numbers only.
  struct BidCase {
    const char* typed;
    std::optional<int> bid;
  } const bids[] = {{"0", 0},
                    {"12", 12},
                    {" 7 ", 7},
                    {"-1", std::nullopt},
                    {"1.5", std::nullopt},
                    {"12.0", std::nullopt},
                    {"", std::nullopt},
                    {"x", std::nullopt},
                    {"123456", std::nullopt}};
  // Spaces around the number are allowed, but a sign, a decimal point (even in "12.0"), an empty
  // entry or six digits give no bid. Empty is therefore not the same as a bid of 0.
  for (const BidCase& b : bids) EXPECT_EQ(typed_bid(b.typed), b.bid) << b.typed;
  // A league without the rule has no claims.
  cl.rule = WaiverRule{};
  // This claim would now also count as a duplicate, since no replaced claim is named. The missing
  // rule has to be the reason given, so it is tested first.
  EXPECT_EQ(claim_refusal(changed, file, cl), "THE LEAGUE HAS NO WAIVER RULE (WAIVERS: ...)");
}

TEST(ClaimsOrder, ReverseStandingsBeforeWeekOneAndAfter) {
  FixtureLeague lg;
  add_fixture(lg);
  Files files(lg.block);
  open_systemp(files, lg.block);
  League league;
  league.read_franchises(files, lg.block);
  EXPECT_EQ(read_claims_league(files, lg.block, league, kStandings, Schedule{}).reverse_standings,
            (std::vector<int>{4, 3, 2, 1}))
      << "before week 1: the reverse of the draft order";
  lg.set_week(2);
  // The copy is taken after set_week and so carries week 2. The league and files were set up
  // before that and are used again, which shows that the order follows the block passed in.
  HandOver block = lg.block;
  EXPECT_EQ(read_claims_league(files, block, league, kStandings, Schedule{}).reverse_standings,
            (std::vector<int>{3, 2, 1, 4}));
  ClaimsFile file;
  EXPECT_EQ(rolling_order(file, 4), (std::vector<int>{4, 3, 2, 1}));
  // A stored order that no longer fits the league of four. 9 is no franchise and drops out, 2 and
  // 4 keep their places, and the missing 3 and 1 follow in reverse draft order.
  file.rolling = {2, 9, 4};
  EXPECT_EQ(rolling_order(file, 4), (std::vector<int>{2, 4, 3, 1})) << "a franchise missing joins at the end";
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// The waived record is found as draft night finds it, by name and position: a
// club changed in PLAYER.DAT since he was waived does not hide it, so the claim
// marks it claimed rather than leave him waived and on a roster at once.
TEST(ClaimsProcess, TheWaivedRecordUnderAnOldClubIsClaimedToo) {
  FixtureLeague lg;
  lg.set_week(2);
  add_fixture(lg);
  {
    // The block ends the life of this Files object before run_claims makes its own over the same
    // FRAN.DAT.
    Files files(lg.block);
    std::string offsets;
    files.OPENFILE(fran::FILENAME, kFranFile, offsets, fran::SPEC, kFieldWidthDigits);
    // Changes the one field TEAM in the waived record. DUNN is now Denver in FRAN.DAT and Miami in
    // PLAYER.DAT, so a search that also compared the club would miss him.
    files.PUTFIELD("Denver", kFranFile, fran::LENGTH, kDunnWaivedByGang, fran::TEAM, offsets, fran::SPEC,
                   kFieldWidthDigits);
  }
  ClaimsFile file = run_claims(lg, kStandings, {{3, 1, kDunn}});
  const auto records = record_lines(lg);
  ASSERT_EQ(records.size(), 5U);
  // Record numbers start at 1 and the vector at 0, hence the minus 1.
  EXPECT_EQ(records[kDunnWaivedByGang - 1], "DUNN, DE C GRIDIRON GANG 1-2");
  EXPECT_EQ(records[4], "DUNN, DE . MUDDY BOOTS 2-");
  EXPECT_EQ(log_lines(lg).front(),
            "CLAIM MUDDY BOOTS / GRIDIRON GANG: DUNN, DE waiver claim A, claimed from the waivers of GRIDIRON GANG");
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// A league's worth of players on no franchise: 40 surnames by 25 first names,
// every BEN drafted, among them a few names the typed search must find.
ClaimsLeague league_of_many_players() {
  const char* const surnames[] = {
      "ADAMS",    "BAKER",  "BROWN",  "CARTER", "CLARK",    "COLLINS", "COOK",    "DAVIS", "EVANS",    "FOSTER",
      "GARCIA",   "GREEN",  "HALL",   "HARRIS", "HILL",     "JACKSON", "JOHNSON", "JONES", "KING",     "LEE",
      "LEWIS",    "MARTIN", "MILLER", "MOORE",  "MORGAN",   "NELSON",  "PARKER",  "PEREZ", "PHILLIPS", "REED",
      "ROBINSON", "SCOTT",  "TAYLOR", "THOMAS", "THOMPSON", "TURNER",  "WALKER",  "WHITE", "WILSON",   "YOUNG"};
  const char* const first_names[] = {"AARON", "BEN",  "CAL", "DAN",  "ED",   "FRANK", "GREG", "HANK",  "IKE",
                                     "JOE",   "KYLE", "LOU", "MATT", "NATE", "OWEN",  "PAUL", "QUINN", "RAY",
                                     "SAM",   "TOM",  "URI", "VIC",  "WADE", "XAVI",  "ZACH"};
  ClaimsLeague league;
  int n = 0;
  for (const char* first : first_names) {  // PLAYER.DAT in no order of names
    for (const char* surname : surnames) {
      // The positions run through 1 to 9 over and over, so every position gets many players. The
      // digit in front is what counts; "XX" is filler.
      const std::string pos = std::to_string(n++ % 9 + 1) + "XX";
      league.players.push_back(
          {"", std::string(surname) + ", " + first, pos, std::string(first) == "BEN" ? "N" : "", "Chicago"});
    }
  }
  league.players.push_back({"", "SMITH-SCHUSTER, JUJU", "3WR", "", "Pittsburgh"});
  league.players.push_back({"", "SMITH, AL", "2RB", "N", "Dallas"});
  // Its name and position are empty. free_players has to leave it out, because code that looks at
  // the first character of POS would have nothing to look at.
  league.players.push_back({});  // a deleted record
  league.players.push_back({"", "Chase, Ja'Marr", "3WR", "", "Cincinnati"});
  league.players.push_back({"", "SMITH, DEVONTA", "3WR", "", "Philadelphia"});
  return league;
}

// The typed start of a name finds the first free player so named among a
// thousand; a name past every other finds the last.
TEST(ClaimsEntry, TheTypedStartOfANameFindsThePlayerAmongMany) {
  const std::vector<ClaimPlayer> players = free_players(league_of_many_players());
  // 40 surnames with the 24 first names other than BEN give 960, and SMITH-SCHUSTER, Chase and
  // SMITH, DEVONTA make 963.
  ASSERT_EQ(players.size(), 40U * 24U + 3U) << "BEN and SMITH, AL drafted, the deleted record left out";
  struct NameCase {
    const char* typed;
    const char* found;
  };
  // Case and the space after the comma do not matter. "adams, b" would start at BEN, who is
  // drafted, so the next free ADAMS is found. "SMITH-" passes over SMITH, DEVONTA, who stands
  // before SMITH-SCHUSTER in the sorted list.
  const NameCase cases[] = {
      {"smi", "SMITH, DEVONTA"},
      {"SMITH-", "SMITH-SCHUSTER, JUJU"},
      {"chase, ja", "Chase, Ja'Marr"},
      {"CHASE,JA", "Chase, Ja'Marr"},
      {"adams, b", "ADAMS, CAL"},
      {"johnson, x", "JOHNSON, XAVI"},
      {"", "ADAMS, AARON"},
      {"zz", "YOUNG, ZACH"},
      {"Thomp", "THOMPSON, AARON"},
      {"whit", "WHITE, AARON"},
  };
  for (const NameCase& c : cases) {
    const std::size_t place = first_player_from(players, name_search_key(c.typed, ","));
    ASSERT_LT(place, players.size()) << c.typed;
    EXPECT_EQ(players[place].NAME, c.found) << c.typed;
  }
  // With no players the answer is 0, which is no valid place, so a caller must check for an empty
  // list before using it as an index.
  EXPECT_EQ(first_player_from({}, "SMI"), 0U);
}

TEST(ClaimsEntry, ThePlayersOfOnePositionKeepTheirOrder) {
  const std::vector<ClaimPlayer> players = free_players(league_of_many_players());
  // Position 0 stands for all players. The expected list is picked out in the order of the full
  // one, so the comparison fails on a changed order as well as on a wrong player.
  for (int position = 0; position <= kPositions; ++position) {
    const std::vector<ClaimPlayer> at = players_at_position(players, position);
    std::vector<ClaimPlayer> expected;
    for (const ClaimPlayer& p : players) {
      if (position == 0 || p.POS.front() - '0' == position) expected.push_back(p);
    }
    EXPECT_EQ(at, expected) << "position " << position;
    EXPECT_FALSE(at.empty()) << "position " << position;
  }
  const std::vector<ClaimPlayer> receivers = players_at_position(players, 3);
  // The name search needs a sorted list, and it works on the filtered one because filtering keeps
  // the order.
  EXPECT_EQ(receivers[first_player_from(receivers, "SMI")].NAME, "SMITH, DEVONTA");
}

}  // namespace
}  // namespace league
