// The week's results on the menu program's screens: the WEEK n RESULTS view of
// the standings and the box after the weekly update, by golden files
// (tests/kickoff/week_results_golden; LEAGUE_UPDATE_GOLDEN=1 rewrites them).
#include "kickoff/week_results.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/records.h"
#include "data/schedule.h"
#include "kickoff/standings.h"
#include "tests/support/fixture_league.h"
#include "tests/support/golden_file.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league {
namespace {

FranRecord starter(const std::string& name, const std::string& pos, const std::string& franchise,
                   const std::vector<std::string>& weeks) {
  FranRecord record;
  record.NAME = name;
  record.POS = pos;
  record.FRANCHISE = franchise;
  for (std::size_t w = 0; w < weeks.size(); ++w) record.STARTPTS[w + 1] = weeks[w];
  return record;
}

// Five franchises, weeks 1 and 2 played (week 3's points do not count yet):
//   week 1: BLUE DEVILS 28 - GRIDIRON GANG 18, MUDDY BOOTS 12 - LATE HITTERS 12,
//           FIFTH DOWN rests
//   week 2: FIFTH DOWN 9 - BLUE DEVILS 14, GRIDIRON GANG 20 - MUDDY BOOTS 3,
//           LATE HITTERS rests
class WeekResultsTest : public ::testing::Test {
 protected:
  WeekResultsTest() {
    lg.setup.franchises[4] = "FIFTH DOWN";
    lg.setup.week = 3;
    lg.write_systemp();
    lg.block.WEEK = "3 ";
    lg.add_fran(starter("ALDER, AMOS", "1QB", "BLUE DEVILS", {"28", "14", "40"}));
    lg.add_fran(starter("BIRCH, BO", "2RB", "GRIDIRON GANG", {"10", "20"}));
    lg.add_fran(starter("BEECH, BEN", "5K ", "GRIDIRON GANG", {"8", ""}));
    lg.add_fran(starter("CEDAR, CY", "3WR", "MUDDY BOOTS", {"12", "3"}));
    lg.add_fran(starter("DOGWOOD, DAN", "1QB", "LATE HITTERS", {"12", "7"}));
    lg.add_fran(starter("ELM, ED", "2RB", "FIFTH DOWN", {"6", "9"}));
    WININIT(screen, {1500, 1500, 1500, 1500});
  }

  Standings standings() {
    Files files(lg.block);
    files.open(systemp::FILENAME, lg.block.SYSFILE);
    League league;
    league.read_franchises(files, lg.block);
    return read_standings(files.drives(), league, lg.block);
  }

  static Schedule schedule() {
    std::vector<ScheduleFault> faults;
    return parse_schedule("WEEK 1: 1-2, 3-4\nWEEK 2: 5-1, 2-3\nWEEK 3: 1-3, 4-5", 5, faults);
  }

  void expect_golden(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(LEAGUE_TEST_DIR) / "week_results_golden" / (name + ".txt");
    const GoldenResult result = match_golden_file(golden_dump(console.screen()), file);
    EXPECT_TRUE(result.matches) << result.message;
  }

  FixtureLeague lg;
  VirtualConsole console;
  Screen screen{console, lg.block};
};

TEST_F(WeekResultsTest, TheResultsViewShowsTheLastWeekPlayedAndLeftRightTheOthers) {
  const Standings season = standings();
  console.queue_script("{F3}");
  EXPECT_THROW(show_standings_screen(screen, season, schedule()), ScriptExhausted);
  expect_golden("head_to_head_week_2");

  // Left to week 1, a Left more stays there; Right twice stops at week 2.
  console.queue_script("{F3}{LEFT}{LEFT}");
  EXPECT_THROW(show_standings_screen(screen, season, schedule()), ScriptExhausted);
  expect_golden("head_to_head_week_1");
  console.queue_script("{F3}{LEFT}{RIGHT}{RIGHT}");
  EXPECT_THROW(show_standings_screen(screen, season, schedule()), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("WEEK 2 RESULTS"), std::string::npos) << console.screen_text();

  // ESC goes back to the won-lost table, ESC again leaves.
  console.queue_script("{F3}{ESC}{ESC}");
  show_standings_screen(screen, season, schedule());
  EXPECT_EQ(console.keys_left(), 0u);
}

TEST_F(WeekResultsTest, APointsLeagueShowsTheWeeksRanking) {
  const Standings season = standings();
  console.queue_script("{F3}");
  EXPECT_THROW(show_standings_screen(screen, season, Schedule{}), ScriptExhausted);
  expect_golden("points_week_2");
  // The won-lost view is not offered without a schedule: F4 changes nothing.
  console.queue_script("{F3}{F4}");
  EXPECT_THROW(show_standings_screen(screen, season, Schedule{}), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("WEEK 2 RESULTS"), std::string::npos) << console.screen_text();
}

TEST_F(WeekResultsTest, BeforeTheFirstUpdateNoWeekIsShown) {
  lg.block.WEEK = "1 ";
  const Standings season = standings();
  console.queue_script("{F3}{LEFT}{RIGHT}");
  EXPECT_THROW(show_standings_screen(screen, season, schedule()), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("NO WEEK HAS BEEN PLAYED YET"), std::string::npos) << console.screen_text();
}

TEST_F(WeekResultsTest, TheBoxAfterTheUpdateShowsTheWeekJustClosed) {
  const Standings season = standings();
  EXPECT_THROW(show_results_box(screen, season, schedule(), std::nullopt, 2, 2), ScriptExhausted);
  expect_golden("box_week_2");
  console.queue_script("{ENTER}");
  show_results_box(screen, season, schedule(), std::nullopt, 2, 2);
  EXPECT_EQ(console.keys_left(), 0u);
  // A week that does not count shows nothing and waits for no key.
  show_results_box(screen, season, schedule(), std::nullopt, 3, 2);
}

// Playoffs of four, weeks 2-3, after week 1 alone of the schedule: seeds BLUE
// DEVILS (1-0), MUDDY BOOTS and LATE HITTERS (tied, in franchise order), GRIDIRON
// GANG (0-1, more points than FIFTH DOWN, who is out). Week 2's semifinals come
// from the bracket: GRIDIRON GANG 20 beats BLUE DEVILS 14, LATE HITTERS 7 MUDDY
// BOOTS 3.
TEST_F(WeekResultsTest, APlayoffWeekShowsItsGamesFromTheBracket) {
  const Standings season = standings();
  std::vector<ScheduleFault> faults;
  const Schedule regular_season = parse_schedule("WEEK 1: 1-2, 3-4", 5, faults);
  ASSERT_TRUE(faults.empty());
  const PlayoffRule rule{4, 2, 3, false};
  const Bracket bracket = playoff_bracket(rule, season, regular_season, 2);
  console.queue_script("{F3}");
  EXPECT_THROW(show_standings_screen(screen, season, regular_season, &bracket), ScriptExhausted);
  expect_golden("playoffs_week_2");
  EXPECT_THROW(show_results_box(screen, season, regular_season, rule, 2, 2), ScriptExhausted);
  expect_golden("box_playoffs_week_2");
}

}  // namespace
}  // namespace league
