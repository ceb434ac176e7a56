// The standings screens of a league with a head-to-head schedule.
#include "kickoff/matchups.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/text.h"
#include "kickoff/kickoff.h"
#include "tests/support/fixture_league.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// Element 0 of weeks is week 1, and STARTPTS is indexed by the week number itself, so weeks {20,
// 12, 50} fill STARTPTS[1], [2] and [3]. Weeks past the end of the list are left as they were in a
// new record.
FranRecord starter(const std::string& name, const std::string& franchise, const std::vector<int>& weeks) {
  FranRecord record;
  record.NAME = name;
  record.POS = "1QB";
  record.FRANCHISE = franchise;
  for (std::size_t w = 0; w < weeks.size(); ++w) record.STARTPTS[w + 1] = std::to_string(weeks[w]);
  return record;
}

// The fixture's four franchises, a round robin, weeks 1 and 2 played (week 3's
// points are there but do not count yet):
//   week 1: BLUE DEVILS 20 - LATE HITTERS 10, GRIDIRON GANG 15 - MUDDY BOOTS 15
//   week 2: BLUE DEVILS 12 - MUDDY BOOTS 14, LATE HITTERS 30 - GRIDIRON GANG 9
class HeadToHeadScreenTest : public ::testing::Test {
 protected:
  // Just BLUE DEVILS get points for week 3. Their 50 is a marker: if an unplayed week leaked into
  // a record or a matchup, this number would show it.
  void SetUp() override {
    lg.add_fran(starter("ALDER, AMOS", "BLUE DEVILS", {20, 12, 50}));
    lg.add_fran(starter("BIRCH, BO", "GRIDIRON GANG", {15, 9}));
    lg.add_fran(starter("CEDAR, CY", "MUDDY BOOTS", {15, 14}));
    lg.add_fran(starter("DOGWOOD, DAN", "LATE HITTERS", {10, 30}));
    // The week is set both in the block, which the screens are built with, and in the setup, and
    // both come before write_systemp. With week 3 current, weeks 1 and 2 are the ones that count.
    lg.block.WEEK = "3 ";
    lg.setup.week = 3;
    lg.write_systemp();
  }
  // Goes the way of files instead of building the table by hand: the franchises are read from the
  // opened SYSFILE first, because read_standings needs the league to sort the players' points
  // under.
  Standings standings() {
    Files files(lg.block);
    files.open(systemp::FILENAME, lg.block.SYSFILE);
    League league;
    league.read_franchises(files, lg.block);
    return read_standings(files.drives(), league, lg.block);
  }
  FixtureLeague lg;
  VirtualConsole console;
};

// Each show_head_to_head call starts anew on the first row of the list. A script that runs out
// ends the call with ScriptExhausted and leaves the last screen standing, which is what the checks
// then read; a script that leaves the screen properly lets the call return.
TEST_F(HeadToHeadScreenTest, RecordsRankAndAFranchiseShowsItsMatchups) {
  Screen screen(console, lg.block);
  WININIT(screen, {1500, 1500, 1500, 1500});
  const Standings season = standings();
  const Schedule schedule = round_robin(4);
  EXPECT_THROW(show_head_to_head(screen, season, schedule), ScriptExhausted);
  const std::string list = console.screen_text();
  EXPECT_NE(list.find("HEAD TO HEAD, THROUGH WEEK 2"), std::string::npos) << list;
  // 1-1 teams: LATE HITTERS 40 points for, BLUE DEVILS 32; MUDDY BOOTS 1-0-1.
  const std::vector<std::string> rows{
      "  1 MUDDY BOOTS            1   0   1  .750     29     27   W1",
      "  2 LATE HITTERS           1   1   0  .500     40     29   W1",
      "  3 BLUE DEVILS            1   1   0  .500     32     24   L1",
      "  4 GRIDIRON GANG          0   1   1  .250     24     45   L1",
  };
  // The list begins at screen row 11. A tie counts as half a win: MUDDY BOOTS tied 15-15 and won
  // 14-12, so (1 + 0.5) / 2 gives .750, with 15 + 14 = 29 points for and 15 + 12 = 27 against.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NE(console.row_text(static_cast<int>(11 + i)).find(rows[i]), std::string::npos) << rows[i] << "\n" << list;
  }

  console.queue_script("{DOWN}{DOWN}{ENTER}");  // BLUE DEVILS
  EXPECT_THROW(show_head_to_head(screen, season, schedule), ScriptExhausted);
  const std::string weeks = console.screen_text();
  EXPECT_NE(weeks.find("BLUE DEVILS: MATCHUPS, THROUGH WEEK 2"), std::string::npos) << weeks;
  EXPECT_NE(weeks.find("  1 LATE HITTERS           20 - 10 W"), std::string::npos) << weeks;
  EXPECT_NE(weeks.find("  2 MUDDY BOOTS            12 - 14 L"), std::string::npos) << weeks;
  // Week 3 is listed with its opponent although it has no result yet. The next check looks for the
  // 50 points BLUE DEVILS already have in that week.
  EXPECT_NE(weeks.find(" 3 GRIDIRON GANG"), std::string::npos) << weeks;
  EXPECT_EQ(weeks.find("50 - "), std::string::npos) << "week 3 does not count yet\n" << weeks;

  // ENTER opens the matchups of the first row, the first ESC closes them and the second leaves the
  // list, so this call returns without throwing.
  console.queue_script("{ENTER}{ESC}{ESC}");
  show_head_to_head(screen, season, schedule);
  console.queue_script("{F2}");  // the points by week
  EXPECT_THROW(show_head_to_head(screen, season, schedule), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("FRANCHISES BY STARTER POINTS"), std::string::npos) << console.screen_text();
  console.queue_script("{F2}{ESC}{ESC}");
  show_head_to_head(screen, season, schedule);
  // Zero keys left shows that the calls above took exactly the keys queued: one too few would have
  // thrown, one too many would remain here.
  EXPECT_EQ(console.keys_left(), 0u);
}

// The schedule is made by hand with franchise numbers counted from 1: 1 is BLUE DEVILS, 2 GRIDIRON
// GANG. Week 2 has a game, but not for franchise 1, so the cell says REST; week 3 has no games at
// all, so its cells stay blank.
TEST_F(HeadToHeadScreenTest, MatchupCellsShowRestsAndWeeksWithoutGames) {
  const Standings season = standings();
  Schedule schedule;
  schedule.weeks[1] = {{1, 2}};
  schedule.weeks[2] = {{3, 4}};
  const std::vector<Matchup> weeks = matchups_of(season, schedule, 1, 2);
  struct Expected {
    int week;
    std::string opponent, score, result;
  };
  const std::vector<Expected> expected{{1, "GRIDIRON GANG", "20 - 15", "W"}, {2, "REST", "", ""}, {3, "", "", ""}};
  for (const Expected& e : expected) {
    // The list of matchups starts with week 1 at index 0, hence the minus one. The last argument
    // is the last week that counts.
    const MatchupCells cells = matchup_cells(season, schedule, weeks[static_cast<std::size_t>(e.week - 1)], 2);
    EXPECT_EQ(cells.opponent, e.opponent) << "week " << e.week;
    EXPECT_EQ(cells.score, e.score) << "week " << e.week;
    EXPECT_EQ(cells.result, e.result) << "week " << e.week;
  }
}

// BLUE DEVILS' matchups in the 13 rows of the window: the frame marks where the
// weeks go on, and the list ends at the schedule's last week.
TEST_F(HeadToHeadScreenTest, TheMatchupWindowMarksWhereTheWeeksGoOnAndEndsAtTheLastWeek) {
  const Standings season = standings();
  // Thirteen steps down from week 1 reach week 14, one more than the window holds, so the list
  // scrolls by one row and shows weeks 2 to 14.
  std::string thirteen_downs;
  for (int i = 0; i < 13; ++i) thirteen_downs += "{DOWN}";
  struct Case {
    int weeks;         // of the round robin
    std::string keys;  // in the matchups
    bool more_above, more_below;
    int last_row_week;  // the week the window's last filled row shows
  };
  // With 20 weeks, a last row of 20 means the 13 rows hold weeks 8 to 20, so nothing follows
  // below. Schedules of 13 and 14 weeks are the two sides of the limit: 13 just fit and need no
  // mark, 14 do not.
  const Case cases[] = {
      {20, "", false, true, 13},       {20, thirteen_downs, true, true, 14},
      {20, "{PGDN}", true, false, 20}, {20, "{PGDN}{PGUP}{PGUP}", false, true, 13},
      {14, "{PGDN}", true, false, 14}, {5, "{PGDN}", false, false, 5},
      {13, "", false, false, 13},
  };
  for (const Case& c : cases) {
    // A new console for each case, so that text drawn by the case before cannot satisfy a check.
    // The screen is built on it afterwards.
    console = VirtualConsole();
    Screen screen(console, lg.block);
    WININIT(screen, {1500, 1500, 1500, 1500});
    console.queue_script("{DOWN}{DOWN}{ENTER}" + c.keys);  // BLUE DEVILS
    EXPECT_THROW(show_head_to_head(screen, season, round_robin(4, c.weeks)), ScriptExhausted);
    const std::string label = std::to_string(c.weeks) + " weeks, keys " + c.keys + "\n" + console.screen_text();
    EXPECT_EQ(console.row_text(7).find("MORE \u2191") != std::string::npos, c.more_above) << label;
    EXPECT_EQ(console.row_text(24).find("MORE \u2193") != std::string::npos, c.more_below) << label;
    int last_week_shown = 0;
    for (int row = 11; row <= 23; ++row) {
      // The matchup window lies over the records: its cells are the columns
      // inside its frame (17 to 64).
      const std::string cells = row_text(console.screen(), row, 18, 63);
      const std::string week = TRIM(cells.substr(0, 3));
      // A schedule shorter than the window leaves rows blank, such as eight of them with 5 weeks.
      // Skipping these keeps last_week_shown at the last filled row; text that is no number
      // becomes -1, which matches no case.
      if (week.empty()) continue;
      EXPECT_NE(cells.substr(4, 20).find_first_not_of(' '), std::string::npos)
          << "week " << week << " without an opponent, " << label;
      last_week_shown = checked_whole_number(week).value_or(-1);
    }
    EXPECT_EQ(last_week_shown, c.last_row_week) << label;
  }
}

// One league is run three times, with its schedule file absent, valid and then wrong. The same
// menu entry must lead to the points, to the head-to-head records and to a message naming the bad
// line.
TEST_F(HeadToHeadScreenTest, TheMainMenuShowsWonLostWhenTheLeagueHasASchedule) {
  const std::string to_standings = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}";
  const auto any_program = [](const std::string&) { return true; };
  HandOver block = lg.block;
  console.queue_script(to_standings);
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), any_program), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("FRANCHISES BY STARTER POINTS"), std::string::npos) << console.screen_text();

  // The numbers are franchise numbers, and the games are those of weeks 1 and 2 in the fixture's
  // round robin. The stream is a temporary, so the file is closed before run_kickoff reads it.
  std::ofstream(lg.path(kScheduleFile), std::ios::binary) << "WEEK 1: 1-4, 2-3\r\nWEEK 2: 1-3, 4-2\r\n";
  console.queue_script(to_standings);
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), any_program), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("HEAD TO HEAD, THROUGH WEEK 2"), std::string::npos) << console.screen_text();

  // Opening the stream again empties the file, so this is its single line. Franchise 9 does not
  // exist in a league of four.
  std::ofstream(lg.path(kScheduleFile), std::ios::binary) << "WEEK 1: 1-9\r\n";
  console.queue_script(to_standings);
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), any_program), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("SCHEDULE.DAT LINE 1 IS WRONG"), std::string::npos) << console.screen_text();
}

}  // namespace
}  // namespace league
