// WAIVER CLAIMS in the main menu: a claim entered, refused, withdrawn, and the
// claims processed after the confirmation box, by key scripts over a small
// league; its screens by golden files (tests/kickoff/claims_screen_golden;
// LEAGUE_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/claims.h"
#include "data/claims_process.h"
#include "data/fatal.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/records.h"
#include "kickoff/kickoff.h"
#include "tests/support/fixture_league.h"
#include "tests/support/golden_file.h"
#include "toolkit/virtual_console.h"

namespace league {
namespace {

// Week 2, a budget of 100; BLUE DEVILS hold CRUZ; ADAMS and BAKER are free.
class ClaimsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lg.set_week(2);
    lg.add_player({.NAME = "ADAMS, AL", .POS = "1QB", .TEAM = "Chicago"});
    lg.add_player({.NAME = "BAKER, BO", .POS = "2RB", .TEAM = "Dallas"});
    lg.add_player({.NAME = "CRUZ, CY", .POS = "3WR", .STATUS = "N", .TEAM = "Denver"});
    lg.add_fran({.NAME = "CRUZ, CY", .POS = "3WR", .TEAM = "Denver", .FRANCHISE = "BLUE DEVILS"});
    rules("WAIVERS: BUDGET 100\r\n");
  }
  void rules(const std::string& text) { std::ofstream(lg.path("RULES.DAT"), std::ios::binary) << text; }

  // The menu over the script, until the script runs out (the screen then is the
  // one waiting for the next key) or the menu ends.
  void run(const std::string& script) {
    console.queue_script(script);
    HandOver block = lg.block;
    try {
      (void)run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; });
    } catch (const ScriptExhausted&) {
    }
  }
  bool shows(const std::string& text) const { return console.screen_text().find(text) != std::string::npos; }
  void expect_golden(const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(LEAGUE_TEST_DIR) / "claims_screen_golden" / (name + ".txt");
    const GoldenResult result = match_golden_file(golden_dump(console.screen()), file);
    EXPECT_TRUE(result.matches) << result.message;
  }
  ClaimsFile claims() const { return read_claims_file(lg.path(claims::FILENAME)).file; }

  FixtureLeague lg;
  VirtualConsole console;
};

// WAIVER CLAIMS is the menu's twelfth item: "w" goes there.
const std::string kClaims = "w{ENTER}";
// ENTER A CLAIM: BLUE DEVILS, ADAMS, dropping CRUZ, a bid of 10.
const std::string kEnterAdams = "{ENTER}{ENTER}{ENTER}{DOWN}{ENTER}10{ENTER}";

TEST_F(ClaimsScreenTest, AClaimEnteredIsKeptAndLogged) {
  run(kClaims);
  expect_golden("claims_menu");
  run(kClaims + kEnterAdams);
  const ClaimsFile file = claims();
  ASSERT_EQ(file.pending.size(), 1U);
  const Claim& c = file.pending[0];
  EXPECT_EQ(c.franchise, 1);
  EXPECT_EQ(c.rank, 1);
  EXPECT_EQ(c.add.NAME, "ADAMS, AL");
  EXPECT_EQ(c.drop.NAME, "CRUZ, CY");
  EXPECT_EQ(c.bid, 10);
  const auto log = read_league_log(lg.path(leaguelog::FILENAME)).entries;
  ASSERT_EQ(log.size(), 1U);
  EXPECT_EQ(log[0].kind, "CLAIM-IN");
  EXPECT_EQ(log[0].program, "KICKOFF");
  EXPECT_EQ(log[0].detail, "claim A, drop CRUZ, CY, bid 10");
  // LIST CLAIMS shows it.
  run(kClaims + "l{ENTER}");
  EXPECT_TRUE(shows("BLUE DEVILS          A  ADAMS, AL, DROP CRUZ, CY, BID 10")) << console.screen_text();
  expect_golden("claims_list");
}

// A franchise's claims in its order: RANK A CLAIM FIRST makes claim B its claim
// A; CHANGE A CLAIM takes a new bid (and player to drop).
TEST_F(ClaimsScreenTest, ClaimsAreRankedAndChanged) {
  const std::string enter_baker = "{ENTER}{ENTER}{DOWN}{ENTER}{ENTER}5{ENTER}";  // BLUE DEVILS, BAKER, no drop, 5
  run(kClaims + kEnterAdams + enter_baker + "r{ENTER}{DOWN}{ENTER}");
  std::vector<std::string> ranked;
  for (const Claim& c : claims_of(claims(), 1)) ranked.push_back(rank_letter(c.rank) + " " + c.add.NAME);
  EXPECT_EQ(ranked, (std::vector<std::string>{"A BAKER, BO", "B ADAMS, AL"}));
  run(kClaims + "c{ENTER}{ENTER}{DOWN}{ENTER}7{ENTER}");  // BAKER: drop CRUZ, bid 7
  const std::vector<Claim> changed = claims_of(claims(), 1);
  ASSERT_EQ(changed.size(), 2U);
  EXPECT_EQ(changed[0].add.NAME, "BAKER, BO");
  EXPECT_EQ(changed[0].bid, 7);
  EXPECT_EQ(changed[0].drop.NAME, "CRUZ, CY");
  std::vector<std::string> kinds;
  for (const LogEntry& e : read_league_log(lg.path(leaguelog::FILENAME)).entries)
    kinds.push_back(e.kind + " " + e.detail);
  EXPECT_EQ(kinds, (std::vector<std::string>{"CLAIM-IN claim A, drop CRUZ, CY, bid 10", "CLAIM-IN claim B, bid 5",
                                             "CLAIM-CHG ranked A, was B", "CLAIM-CHG claim A, drop CRUZ, CY, bid 7"}));
}

TEST_F(ClaimsScreenTest, AClaimOverTheBudgetIsRefusedWithTheReason) {
  run(kClaims + "{ENTER}{ENTER}{ENTER}{ENTER}101{ENTER}");
  EXPECT_TRUE(shows("THE BID IS OVER THE REMAINING BUDGET OF 100")) << console.screen_text();
  EXPECT_TRUE(claims().pending.empty());
}

TEST_F(ClaimsScreenTest, ALeagueWithoutTheRuleHasNoClaims) {
  std::filesystem::remove(lg.path("RULES.DAT"));
  run(kClaims);
  EXPECT_TRUE(shows("THE LEAGUE HAS NO WAIVER RULE")) << console.screen_text();
  EXPECT_FALSE(std::filesystem::exists(lg.path(claims::FILENAME)));
}

TEST_F(ClaimsScreenTest, AClaimWithdrawnLeavesTheFile) {
  run(kClaims + kEnterAdams + "w{ENTER}{ENTER}{DOWN}{ENTER}");
  EXPECT_TRUE(claims().pending.empty());
  const auto log = read_league_log(lg.path(leaguelog::FILENAME)).entries;
  ASSERT_EQ(log.size(), 2U);
  EXPECT_EQ(log[1].kind, "CLAIM-OUT");
}

TEST_F(ClaimsScreenTest, ProcessClaimsAsksFirstThenShowsTheResult) {
  // GANG bids 12 for ADAMS as well; BLUE DEVILS' 10 is outbid.
  const std::string gang = "{ENTER}{DOWN}{ENTER}{ENTER}{ENTER}12{ENTER}";
  run(kClaims + kEnterAdams + gang + "p{ENTER}");
  expect_golden("process_confirmation");
  run("{ENTER}");  // NO: nothing is processed
  EXPECT_EQ(claims().pending.size(), 2U);
  run(kClaims + "p{ENTER}{DOWN}{ENTER}");
  EXPECT_TRUE(shows("GRIDIRON GANG GOT ADAMS, AL FOR 12")) << console.screen_text();
  EXPECT_TRUE(shows("BLUE DEVILS DID NOT GET ADAMS, AL: OUTBID BY GRIDIRON GANG (12 TO 10)")) << console.screen_text();
  expect_golden("process_result");
  const ClaimsFile file = claims();
  EXPECT_TRUE(file.pending.empty());
  EXPECT_EQ(file.spent, (std::map<int, int>{{2, 12}}));
  const auto records = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0][fran::STATUS], "") << "CRUZ stays: BLUE DEVILS' claim lost";
  EXPECT_EQ(records[1][fran::NAME] + " " + records[1][fran::FRANCHISE], "ADAMS, AL GRIDIRON GANG");
}

// A league of about a thousand free players: F10 takes the typed start of a name
// and shows the list from the first player so named, F9 keeps it to one
// position; ENTER takes the player under the bar.
TEST_F(ClaimsScreenTest, ThePlayerToAddIsFoundByTheStartOfHisName) {
  const char* const surnames[] = {"ALLEN", "BELL",  "BROOKS", "BRYANT", "CASEY", "DIXON", "ELLIS", "FLYNN",
                                  "GRANT", "HAYES", "HUNT",   "JAMES",  "KELLY", "LANE",  "MASON", "NASH",
                                  "OWENS", "PRICE", "QUINN",  "RIVERS", "ROSS",  "SIMMS", "STONE", "TATE",
                                  "VANCE", "WARD",  "WEBB",   "WELLS",  "WOODS", "YATES"};
  const char* const first_names[] = {"ANDY", "BILL", "CARL", "DALE", "ERIC", "FRED", "GARY", "HUGH", "IVAN",
                                     "JACK", "KENT", "LEON", "MARK", "NEIL", "OTIS", "PETE", "RICK", "SETH",
                                     "TODD", "VERN", "WALT", "YURI", "ZANE", "AMOS", "BART", "CODY", "DEAN",
                                     "ELI",  "FORD", "GUS",  "HAL",  "JED",  "KIP"};
  const char* const kPositionFields[] = {"1QB", "2RB", "3WR", "4TE", "5K ", "6ST", "7LB", "8DB", "9DT"};
  const std::string kToPlayers = "{ENTER}{ENTER}";  // ENTER A CLAIM, BLUE DEVILS
  int n = 0;
  for (const char* first : first_names) {
    ++n;  // each first name's surnames start a position on
    for (const char* surname : surnames) {
      lg.add_player({.NAME = std::string(surname) + ", " + first, .POS = kPositionFields[n++ % 9], .TEAM = "Chicago"});
    }
  }
  lg.add_player({.NAME = "SMITH, ROB", .POS = "2RB", .TEAM = "Dallas"});
  lg.add_player({.NAME = "Smith, Devonta", .POS = "3WR", .TEAM = "Philadelphia"});
  lg.add_player({.NAME = "SMITH, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Denver"});
  run(kClaims + kToPlayers + "{F10}smi{ENTER}");
  EXPECT_TRUE(shows("F10=QUICK-GOTO")) << console.screen_text();
  expect_golden("add_player_goto");
  run(kClaims + kToPlayers + "{F9}{DOWN}{DOWN}{ENTER}");
  expect_golden("add_player_position");
  struct Case {
    const char* keys;  // from the list of players to add
    const char* added;
  };
  const Case cases[] = {
      {"{F10}smi{ENTER}{ENTER}", "Smith, Devonta"},
      {"{F10}smith, r{ENTER}{ENTER}", "SMITH, ROB"},
      {"{F10}SMITH,R{ENTER}{ENTER}", "SMITH, ROB"},
      {"{F10}smi{ENTER}{DOWN}{ENTER}", "SMITH, ROB"},
      {"{F10}webb, h{ENTER}{ENTER}", "WEBB, HAL"},
      {"{F9}{DOWN}{DOWN}{ENTER}{F10}smi{ENTER}{ENTER}", "SMITH, ROB"},
      {"{F9}{DOWN}{DOWN}{DOWN}{ENTER}{F10}smi{ENTER}{ENTER}", "Smith, Devonta"},
      {"{F9}{DOWN}{DOWN}{DOWN}{ENTER}{F10}s{ENTER}{ENTER}", "SIMMS, ERIC"},
      {"{F10}smi{ENTER}{F9}{ENTER}{ENTER}", "ADAMS, AL"},  // a position chosen starts the list again
      {"{F10}zzz{ENTER}{ENTER}", "YATES, ZANE"},           // past every name: the last
  };
  for (const Case& c : cases) {
    std::filesystem::remove(lg.path(claims::FILENAME));
    run(kClaims + kToPlayers + c.keys + "{ENTER}{ENTER}");  // no player to drop, a bid of 0
    const ClaimsFile file = claims();
    ASSERT_EQ(file.pending.size(), 1U) << c.keys;
    EXPECT_EQ(file.pending[0].add.NAME, c.added) << c.keys;
    EXPECT_EQ(file.pending[0].bid, 0) << c.keys;
  }
}

// A position without a free player says so, then shows every position again.
TEST_F(ClaimsScreenTest, APositionWithoutAFreePlayerSaysSo) {
  run(kClaims + "{ENTER}{ENTER}{F9}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}");  // TIGHT ENDS
  EXPECT_TRUE(shows("NO PLAYER OF THAT POSITION IS AVAILABLE OR ON WAIVERS")) << console.screen_text();
  run(kClaims + "{ENTER}{ENTER}{F9}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{F10}");
  EXPECT_TRUE(shows("ALL POSITIONS")) << console.screen_text();
  EXPECT_TRUE(shows("BAKER, BO")) << console.screen_text();
}

// A run cut short (here by a refused write in its first step) is finished when
// the menu program starts, before its menu, and its result is shown.
TEST_F(ClaimsScreenTest, ARunCutShortIsFinishedAtTheNextStart) {
  run(kClaims + kEnterAdams);
  ASSERT_EQ(claims().pending.size(), 1U);
  {
    Files files(lg.block);
    files.set_write_fault(WriteFault{3, EIO, 0, 0});
    EXPECT_THROW((void)run_league_claims(files, lg.block, ClaimsAction::process), FatalError);
  }
  ASSERT_TRUE(claims().run);
  EXPECT_FALSE(claims().run->finished());
  run("");
  EXPECT_TRUE(shows("THE RUN THAT DID NOT FINISH IS COMPLETE")) << console.screen_text();
  EXPECT_TRUE(shows("BLUE DEVILS GOT ADAMS, AL FOR 10, DROPPED CRUZ, CY")) << console.screen_text();
  ASSERT_TRUE(claims().run);
  EXPECT_TRUE(claims().run->finished());
  const auto records = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
  ASSERT_EQ(records.size(), 2U);
  EXPECT_EQ(records[0][fran::STATUS], "W");
  EXPECT_EQ(records[1][fran::NAME] + " " + records[1][fran::FRANCHISE], "ADAMS, AL BLUE DEVILS");
}

}  // namespace
}  // namespace league
