// Keepers: a new season with kept players against a league set up fresh in the
// new draft order and drafted the same way on draft night, file by file; and
// draft night by round after a new season with keepers, which are no picks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/new_season.h"
#include "tests/support/draft_fixture.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

// Three franchises, the seven players of the draft fixture. At week 2 of the
// old season BLUE DEVILS hold ALPHA (30 points in week 1), GRIDIRON GANG BRAVO
// (20) and MUDDY BOOTS CHARLIE (10): the new order is BOOTS, GANG, DEVILS.
void three_franchises(FixtureLeague& lg, const std::vector<std::string>& order) {
  lg.setup.franchises = {};
  for (std::size_t f = 0; f < order.size(); ++f) lg.setup.franchises[f] = order[f];
  lg.write_systemp();
}

void played_season(FixtureLeague& lg) {
  three_franchises(lg, {"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS"});
  lg.set_week(2);
  const std::vector<std::pair<std::string, std::string>> held{
      {"BLUE DEVILS", "30"}, {"GRIDIRON GANG", "20"}, {"MUDDY BOOTS", "10"}};
  for (std::size_t i = 0; i < kPlayers.size(); ++i) {
    PlayerRecord p = kPlayers[i];
    if (i < held.size()) p.STATUS = "N";
    lg.add_player(p);
  }
  for (std::size_t i = 0; i < held.size(); ++i) {
    FranRecord r{.NAME = kPlayers[i].NAME,
                 .POS = kPlayers[i].POS,
                 .TEAM = kPlayers[i].TEAM,
                 .JERSEY = kPlayers[i].JERSEY,
                 .FRANCHISE = held[i].first,
                 .STARTS = "S" + std::string(19, 'N')};
    r.STARTPTS[1] = held[i].second;
    lg.add_fran(r);
  }
}

NewSeasonResult new_season_keeping(const std::vector<KeepLine>& keep) {
  NewSeasonRequest request;
  request.archive_as = 2024;
  request.keep = keep;
  return start_new_season(".", request);
}

TEST(KeepersTest, ANewSeasonWithKeepersIsTheLeagueSetUpFreshAndDraftedTheSameWay) {
  std::map<std::string, std::string> drafted;
  {
    FixtureLeague fresh;
    three_franchises(fresh, {"MUDDY BOOTS", "GRIDIRON GANG", "BLUE DEVILS"});
    for (const PlayerRecord& p : kPlayers) fresh.add_player(p);
    RosterRun run(fresh, "1");
    run.keys("{DOWN}{ENTER}")                     // draft by franchise
        .keys("{ENTER}{DOWN}{DOWN}{ENTER}{ESC}")  // MUDDY BOOTS take CHARLIE
        .keys("{DOWN}{DOWN}{ENTER}{ENTER}{ESC}")  // BLUE DEVILS take ALPHA
        .keys("{ESC}{ESC}");
    run.go();
    for (const std::string& name : {fran::FILENAME, player::FILENAME, systemp::FILENAME})
      drafted[name] = fresh.bytes(name);
  }
  FixtureLeague lg;
  played_season(lg);
  const NewSeasonResult result =
      new_season_keeping({{1, "muddy boots", "CHARLIE, CY"}, {2, "BLUE DEVILS", "alpha,al"}});
  ASSERT_TRUE(result.keep_faults.empty()) << result.keep_faults.front().message;
  ASSERT_EQ(result.draft_order, (std::vector<std::string>{"MUDDY BOOTS", "GRIDIRON GANG", "BLUE DEVILS"}));
  for (const auto& [name, bytes] : drafted) {
    const std::string made = lg.bytes(name);
    ASSERT_EQ(made.size(), bytes.size()) << name;
    const long L = name == fran::FILENAME ? fran::LENGTH : name == player::FILENAME ? player::LENGTH : 1;
    for (std::size_t at = 0; at < made.size(); ++at) {
      ASSERT_EQ(made[at], bytes[at]) << name << " record " << at / static_cast<std::size_t>(L) + 1 << " column "
                                     << at % static_cast<std::size_t>(L) + 1;
    }
  }
  const std::vector<std::string> kinds = [&] {
    std::vector<std::string> k;
    for (const auto& line : lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH)) k.push_back(line[fran::NAME]);
    return k;
  }();
  EXPECT_EQ(kinds, (std::vector<std::string>{"CHARLIE, CY", "ALPHA, AL"}));
}

// Draft night by round after a new season: keepers are no picks, so round 1
// begins with pick 1 and no imbalance box, however many each franchise kept.
TEST(KeepersTest, DraftNightByRoundStartsWithRoundOneWhateverWasKept) {
  struct Case {
    const char* what;
    std::vector<KeepLine> keep;
  };
  const std::vector<Case> cases{
      {"one franchise keeps one", {{1, "BLUE DEVILS", "ALPHA, AL"}}},
      {"every franchise keeps one",
       {{1, "BLUE DEVILS", "ALPHA, AL"}, {2, "GRIDIRON GANG", "BRAVO, BO"}, {3, "MUDDY BOOTS", "CHARLIE, CY"}}},
  };
  for (const Case& c : cases) {
    FixtureLeague lg;
    played_season(lg);
    lg.block.WEEK = "1 ";
    ASSERT_TRUE(new_season_keeping(c.keep).keep_faults.empty()) << c.what;
    RosterRun run(lg, "1");
    run.keys("{ENTER}").keys("{ESC}{ESC}");
    run.go();
    EXPECT_FALSE(run.shown("IMBALANCE")) << c.what << "\n" << run.last_screen();
    EXPECT_TRUE(run.shown("CURRENT ROUND 1  ")) << c.what;
    EXPECT_TRUE(run.shown("CURRENT PICK 1  ")) << c.what;
  }
}

// Refused by line, nothing kept: unknown franchises and players, a player the
// franchise did not hold, a name of two players, a player kept twice.
TEST(KeepersTest, KeepLinesThatDoNotFitAreRefusedByLine) {
  FixtureLeague lg;
  played_season(lg);
  lg.add_player({.NAME = "ALPHA, AL", .POS = "7LB", .TEAM = "Miami", .JERSEY = "70"});  // a second ALPHA, AL
  const std::vector<KeepLine> keep{
      {3, "RED HERRINGS", "BRAVO, BO"},   {4, "GRIDIRON GANG", "NOBODY, NED"}, {5, "GRIDIRON GANG", "DELTA, DI"},
      {6, "BLUE DEVILS", "ALPHA, AL"},    {7, "MUDDY BOOTS", "CHARLIE, CY"},   {8, "MUDDY BOOTS", "charlie, cy"},
      {9, "GRIDIRON GANG", "00-0012345"},
  };
  const NewSeasonResult result = new_season_keeping(keep);
  std::string faults;
  for (const KeepFault& f : result.keep_faults) faults += std::to_string(f.line) + ": " + f.message + "\n";
  EXPECT_EQ(faults,
            "3: no franchise \"RED HERRINGS\" in the league (BLUE DEVILS, GRIDIRON GANG, MUDDY BOOTS)\n"
            "4: no player \"NOBODY, NED\" in PLAYER.DAT\n"
            "5: DELTA, DI was not on GRIDIRON GANG at the end of the season\n"
            "6: \"ALPHA, AL\" names 2 players: give the player's id of PLAYERID.DAT\n"
            "8: CHARLIE, CY is kept already (line 7)\n"
            "9: no player \"00-0012345\" in PLAYERID.DAT\n");
  EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "2 ") << "nothing changed";
  EXPECT_EQ(archived_seasons(lg.dir()), std::vector<int>{});
}

TEST(KeepersTest, TheKeepFileIsReadByLine) {
  struct Case {
    std::string text;
    std::string lines;  // "line franchise|player" or "line !fault"
  };
  const std::vector<Case> cases{
      {"KEEP: BLUE DEVILS = ALPHA, AL\r\n# a comment\n\n  keep :  MUDDY BOOTS=00-0033873  \n",
       "1 BLUE DEVILS|ALPHA, AL\n4 MUDDY BOOTS|00-0033873\n"},
      {"KEEPER: BLUE DEVILS = ALPHA, AL\n",
       "1 !expected \"KEEP: FRANCHISE = LAST, First\" (or the player's id), found "
       "\"KEEPER: BLUE DEVILS = ALPHA, AL\"\n"},
      {"KEEP: BLUE DEVILS\n",
       "1 !expected \"KEEP: FRANCHISE = LAST, First\" (or the player's id), found \"KEEP: BLUE DEVILS\"\n"},
      {"KEEP: = ALPHA, AL\n", "1 !a keep line names a franchise and a player: \"KEEP: = ALPHA, AL\"\n"},
      {"KEEP: A = B\tC\n", "1 !a keep line holds no control character: \"KEEP: A = B\\x09C\"\n"},
      {"KEEP: A = " + std::string(300, 'X') + "\n", "1 !a keep line holds at most 200 characters\n"},
  };
  for (const Case& c : cases) {
    std::vector<KeepFault> faults;
    std::string read;
    for (const KeepLine& line : parse_keep_file(c.text, faults))
      read += std::to_string(line.line) + " " + line.franchise + "|" + line.player + "\n";
    for (const KeepFault& fault : faults) read += std::to_string(fault.line) + " !" + fault.message + "\n";
    EXPECT_EQ(read, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace league
