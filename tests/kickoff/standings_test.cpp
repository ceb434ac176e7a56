/*
 * Checks the points standings from the stored player records up to the screens drawn from them.
 * The fixture writes a small league with awkward records to disk, standings() reads it back into a
 * ranked table, and the tests either compare that table or hand it to show_standings with a script
 * of keys. When a script runs out, the call ends with ScriptExhausted and the last screen stays on
 * the console to be read. The formatting of cells and the paging of weeks are tested apart,
 * without a league.
 */
#include "kickoff/standings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records.h"
#include "tests/support/fixture_league.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// A player of a franchise with starter and bench points by week.
FranRecord scorer(const std::string& name, const std::string& pos, const std::string& franchise,
                  std::vector<std::pair<int, int>> starter, std::vector<std::pair<int, int>> bench = {}) {
  FranRecord record;
  record.NAME = name;
  record.POS = pos;
  record.FRANCHISE = franchise;
  // The week is the index itself, so index 1 is week 1. Weeks not listed stay without an entry,
  // which is not the same as scoring 0: the cells of a player show the first as blank and the
  // second as "0".
  for (auto [week, points] : starter) record.STARTPTS[static_cast<std::size_t>(week)] = std::to_string(points);
  for (auto [week, points] : bench) record.BENCHPTS[static_cast<std::size_t>(week)] = std::to_string(points);
  return record;
}

class StandingsTest : public ::testing::Test {
 protected:
  // Several records are bait with more points than the leader's 25, so that counting them wrongly
  // would change the ranking.
  void SetUp() override {
    // BLUE DEVILS 18, GRIDIRON GANG 25, MUDDY BOOTS 18, LATE HITTERS nothing.
    lg.add_fran(scorer("ALDER, AMOS", "1QB", "BLUE DEVILS", {{1, 6}, {2, 12}}, {{3, 4}}));
    lg.add_fran(scorer("BIRCH, BO", "2RB", "GRIDIRON GANG", {{1, 9}}));
    FranRecord traded = scorer("CEDAR, CY", "3WR", "GRIDIRON GANG", {{2, 16}});
    traded.STATUS = "T";  // traded away after week 2: his points stay with the gang
    lg.add_fran(traded);
    // The 99 bench points would put MUDDY BOOTS first if the bench counted towards the rank.
    lg.add_fran(scorer("DOGWOOD, DAN", "5K ", "MUDDY BOOTS", {{1, 10}, {2, 8}}, {{1, 99}}));
    // Deleted after it is written, so LATE HITTERS end with no points and no players. If the
    // record still counted, its 50 points would lead the table.
    const long gone = lg.add_fran(scorer("ELM, ED", "1QB", "LATE HITTERS", {{1, 50}}));
    lg.delete_record(fran::FILENAME, fran::LENGTH, gone);
    // A franchise the league does not have must add neither a row nor points, so the table stays
    // at four entries.
    lg.add_fran(scorer("FIR, FLO", "1QB", "NOT IN THE LEAGUE", {{1, 70}}));
    lg.add_fran(scorer("ASH, AL", "5K ", "BLUE DEVILS", {}, {{2, 3}}));
  }

  // Reads everything anew from the files on each call, so a test can change the league first and
  // then see the effect. The franchises are read before the points because read_standings takes
  // the league as input.
  Standings standings() {
    Files files(lg.block);
    files.open(systemp::FILENAME, lg.block.SYSFILE);
    League league;
    league.read_franchises(files, lg.block);
    return read_standings(files.drives(), league, lg.block);
  }

  FixtureLeague lg;
};

TEST_F(StandingsTest, FranchisesRankBySeasonStarterPoints) {
  const Standings ranked = standings();
  // An ASSERT and not an EXPECT, since the loop below indexes four entries and must not run on a
  // shorter table.
  ASSERT_EQ(ranked.size(), 4u);
  struct Expected {
    std::string name;
    int rank;
    int season;
    int bench;
    int week1;
    int week2;
  };
  // Two franchises with 18 points share rank 2, and the next rank is 4, not 3. GRIDIRON GANG's 25
  // is 9 + 16, where the 16 comes from the traded player; BLUE DEVILS' bench total is 4 + 3 = 7
  // from two players.
  const std::vector<Expected> expected{
      {"GRIDIRON GANG", 1, 25, 0, 9, 16},
      {"BLUE DEVILS", 2, 18, 7, 6, 12},
      {"MUDDY BOOTS", 2, 18, 99, 10, 8},
      {"LATE HITTERS", 4, 0, 0, 0, 0},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ranked[i].name, expected[i].name) << i;
    EXPECT_EQ(ranked[i].rank, expected[i].rank) << expected[i].name;
    EXPECT_EQ(ranked[i].season_starter, expected[i].season) << expected[i].name;
    EXPECT_EQ(ranked[i].season_bench, expected[i].bench) << expected[i].name;
    EXPECT_EQ(ranked[i].week_starter[1], expected[i].week1) << expected[i].name;
    EXPECT_EQ(ranked[i].week_starter[2], expected[i].week2) << expected[i].name;
  }
  // Players by position, then name; the deleted record counts nowhere.
  ASSERT_EQ(ranked[1].players.size(), 2u);
  EXPECT_EQ(ranked[1].players[0].NAME, "ALDER, AMOS");
  EXPECT_EQ(ranked[1].players[1].NAME, "ASH, AL");
  EXPECT_TRUE(ranked[3].players.empty());
}

TEST_F(StandingsTest, ReadsWithoutWriting) {
  const std::string before = lg.bytes(fran::FILENAME);
  standings();
  EXPECT_EQ(lg.bytes(fran::FILENAME), before);
  // Even with the player file gone, the four franchises are listed, and reading must not create
  // the file again.
  std::filesystem::remove(lg.path(fran::FILENAME));
  const Standings empty = standings();
  EXPECT_EQ(empty.size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(lg.path(fran::FILENAME)));
}

TEST(StandingsCellTest, WeekCellsAndPages) {
  PlayerPoints player;
  player.STARTPTS[1] = "12";
  player.BENCHPTS[2] = "4";
  player.STARTPTS[3] = "0";
  // The season totals are set by hand because no tally is run here; season_cell shows them as they
  // are.
  player.season_starter = 12;
  player.season_bench = 4;
  EXPECT_EQ(week_cell(player, 1), "12");
  EXPECT_EQ(week_cell(player, 2), "(4)");
  EXPECT_EQ(week_cell(player, 3), "0");
  EXPECT_EQ(week_cell(player, 4), "");
  EXPECT_EQ(season_cell(player), "12 (4)");
  // A page holds eight weeks, so pages begin at 1, 9 and 17: week 10 falls in the page that starts
  // at 9. Week 40 would begin a page at 33 by the same count, but the pages stop at 17.
  const std::vector<std::pair<int, int>> pages{{1, 1}, {2, 1}, {9, 1}, {10, 9}, {17, 9}, {18, 17}, {21, 17}, {40, 17}};
  for (auto [week, first] : pages) EXPECT_EQ(first_week_of_page(week), first) << "week " << week;
}

// The window columns are compared with their padding, so a shift of a single column fails. Week 3
// stays blank in the list because it is the current week and not yet played.
TEST_F(StandingsTest, ScreenListsRanksAndAFranchisesPlayers) {
  lg.block.WEEK = "3 ";
  VirtualConsole console;
  Screen screen(console, lg.block);
  WININIT(screen, {1500, 1500, 1500, 1500});
  const Standings ranked = standings();
  EXPECT_THROW(show_standings(screen, ranked), ScriptExhausted);
  const std::string list = console.screen_text();
  // Rank, name, the weeks played so far, season starter and bench points.
  EXPECT_EQ(row_text(console.screen(), 11, 2, 79),
            "  1 GRIDIRON GANG           9   16                                   25     0 ")
      << list;
  EXPECT_EQ(row_text(console.screen(), 13, 2, 79),
            "  2 MUDDY BOOTS            10    8                                   18    99 ")
      << list;
  EXPECT_EQ(row_text(console.screen(), 14, 2, 79),
            "  4 LATE HITTERS            0    0                                    0     0 ")
      << list;

  // BLUE DEVILS' players (second row), the next page of weeks, back.
  console.queue_script("{DOWN}{ENTER}");
  EXPECT_THROW(show_standings(screen, ranked), ScriptExhausted);
  const std::string players = console.screen_text();
  EXPECT_NE(players.find("BLUE DEVILS: STARTER POINTS, (BENCH POINTS), WEEKS 1 TO 8"), std::string::npos) << players;
  // Starter points stand plain and bench points in parentheses. ALDER's 6, 12 and (4) are weeks 1
  // to 3; ASH has nothing in week 1, so his (3) must stand under week 2.
  EXPECT_NE(console.row_text(11).find("ALDER, AMOS          QB      6   12  (4)"), std::string::npos) << players;
  EXPECT_NE(console.row_text(12).find("ASH, AL              K          (3)"), std::string::npos) << players;

  console.queue_script("{DOWN}{ENTER}{RIGHT}");
  EXPECT_THROW(show_standings(screen, ranked), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("WEEKS 9 TO 16"), std::string::npos) << console.screen_text();

  console.queue_script("{ESC}");
  show_standings(screen, ranked);  // ESC leaves the list
  // The first ESC closes the player window and the second leaves the list. No key may be left over
  // after the call returns.
  console.queue_script("{ENTER}{ESC}{ESC}");
  show_standings(screen, ranked);
  EXPECT_EQ(console.keys_left(), 0u);
}

// A franchise with more players than the 13 rows of the player window: the frame
// marks where the list goes on, and the legend names the keys that move it.
TEST_F(StandingsTest, ThePlayerWindowMarksWhereTheListGoesOn) {
  // Fifteen players without points join the two already there, which makes 17 for a window of 13.
  // BLUE DEVILS keep their 18 points and second place, so the same keys still open their window.
  for (int i = 1; i <= 15; ++i) lg.add_fran(scorer("RESERVE, NO " + std::to_string(i), "2RB", "BLUE DEVILS", {}));
  lg.block.WEEK = "3 ";
  const Standings ranked = standings();
  struct Case {
    std::string keys;  // in BLUE DEVILS' 17 players
    bool more_above, more_below;
  };
  std::string thirteen_downs;
  for (int i = 0; i < 13; ++i) thirteen_downs += "{DOWN}";
  // Thirteen steps down select player 14, so the window has moved by one and hides players at both
  // ends. After a page down, one page up still leaves players above; the second reaches the top.
  const Case cases[] = {
      {"", false, true},
      {"{PGDN}", true, false},
      {thirteen_downs, true, true},
      {"{PGDN}{PGUP}", true, true},
      {"{PGDN}{PGUP}{PGUP}", false, true},
  };
  for (const Case& c : cases) {
    VirtualConsole console;
    Screen screen(console, lg.block);
    WININIT(screen, {1500, 1500, 1500, 1500});
    console.queue_script("{DOWN}{ENTER}" + c.keys);
    EXPECT_THROW(show_standings(screen, ranked), ScriptExhausted);
    const std::string top = console.row_text(7);
    const std::string bottom = console.row_text(24);
    EXPECT_EQ(top.find("MORE \u2191") != std::string::npos, c.more_above) << c.keys << "\n" << console.screen_text();
    EXPECT_EQ(bottom.find("MORE \u2193") != std::string::npos, c.more_below) << c.keys << "\n" << console.screen_text();
    EXPECT_NE(console.row_text(25).find("UP/DN/PGUP/PGDN=SCROLL"), std::string::npos) << c.keys;
  }
}

}  // namespace
}  // namespace league
