// The PLAYOFFS view of LEAGUE STANDINGS by golden files
// (tests/kickoff/playoff_view_golden; LEAGUE_UPDATE_GOLDEN=1 rewrites them).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kickoff/standings.h"
#include "tests/support/fixture_league.h"
#include "tests/support/golden_file.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league {
namespace {

const std::vector<std::string> kNames{"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS", "LATE HITTERS",
                                      "IRON HOGS",   "SUNDAY BEST",   "FOURTH DOWN", "RED ZONE RAIDERS"};

// One starter a franchise of kNames, scoring points[f][w - 1] in week w.
Standings season_of(const std::vector<std::vector<int>>& points) {
  std::vector<std::string> names(kNames.begin(), kNames.begin() + static_cast<long>(points.size()));
  std::vector<PlayerPoints> players;
  for (std::size_t f = 0; f < points.size(); ++f) {
    PlayerPoints player;
    player.FRANCHISE = names[f];
    for (std::size_t w = 0; w < points[f].size(); ++w) player.STARTPTS[w + 1] = std::to_string(points[f][w]);
    players.push_back(player);
  }
  return tally_franchises(names, players);
}

class PlayoffViewTest : public ::testing::Test {
 protected:
  void SetUp() override { WININIT(screen, {1500, 1500, 1500, 1500}); }
  void expect_golden(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(LEAGUE_TEST_DIR) / "playoff_view_golden" / (name + ".txt");
    const GoldenResult result = match_golden_file(golden_dump(console.screen()), file);
    EXPECT_TRUE(result.matches) << result.message;
  }
  FixtureLeague lg;
  VirtualConsole console;
  Screen screen{console, lg.block};
};

// Eight teams with consolation after the final: every place played for, the
// champion named. Week 14 ends the regular season.
TEST_F(PlayoffViewTest, EightTeamsWithConsolationAfterTheFinal) {
  std::vector<std::vector<int>> points;
  const std::vector<std::vector<int>> playoffs{{31, 22, 40}, {25, 30, 12}, {18, 27, 33}, {29, 14, 20},
                                               {30, 26, 19}, {20, 21, 21}, {24, 35, 28}, {26, 16, 9}};
  for (std::size_t f = 0; f < playoffs.size(); ++f) {
    std::vector<int> weeks(14, static_cast<int>(80 - 10 * f));
    weeks.insert(weeks.end(), playoffs[f].begin(), playoffs[f].end());
    points.push_back(weeks);
  }
  lg.block.WEEK = "18";
  const Standings standings = season_of(points);
  const Bracket bracket = playoff_bracket({8, 15, 17, true}, standings, Schedule{}, 17);
  // The regular season is over: the screen opens on the playoffs.
  EXPECT_THROW(show_standings_screen(screen, standings, Schedule{}, &bracket), ScriptExhausted);
  expect_golden("eight_with_consolation");
  // Keys other than ESC and another view's stay in the view; F2 shows the
  // points, ESC there comes back, and ESC here goes to the main menu.
  console.queue_script("{ENTER}{LEFT}{F2}{ESC}{ESC}");
  show_standings_screen(screen, standings, Schedule{}, &bracket);
  EXPECT_EQ(console.keys_left(), 0u);
}

// Six teams in the week of the semifinals: the byes and the first round played,
// the final still to pair.
TEST_F(PlayoffViewTest, SixTeamsBeforeTheSemifinals) {
  const Standings standings = season_of({{60, 60, 60, 0},
                                         {50, 50, 50, 0},
                                         {40, 40, 40, 19},
                                         {30, 30, 30, 23},
                                         {20, 20, 20, 23},
                                         {10, 10, 10, 20},
                                         {1, 1, 1, 1}});
  lg.block.WEEK = "5 ";
  const Bracket bracket = playoff_bracket({6, 4, 6, false}, standings, Schedule{}, 4);
  EXPECT_THROW(show_standings_screen(screen, standings, Schedule{}, &bracket), ScriptExhausted);
  expect_golden("six_before_the_semifinals");
}

// During the regular season the screen opens on the points, and F5 shows the
// seeds as they stand.
TEST_F(PlayoffViewTest, DuringTheRegularSeasonThePlayoffsAreOneKeyAway) {
  const Standings standings = season_of({{10, 30}, {20, 5}, {0, 0}, {1, 1}});
  const Bracket bracket = playoff_bracket({2, 4, 4, false}, standings, Schedule{}, 1);
  EXPECT_THROW(show_standings_screen(screen, standings, Schedule{}, &bracket), ScriptExhausted);
  EXPECT_NE(console.row_text(4).find("POINTS BY WEEK"), std::string::npos) << console.screen_text();
  EXPECT_NE(console.row_text(24).find("F5=PLAYOFFS"), std::string::npos) << console.screen_text();
  console.queue_script("{F5}");
  EXPECT_THROW(show_standings_screen(screen, standings, Schedule{}, &bracket), ScriptExhausted);
  const std::string shown = console.screen_text();
  EXPECT_NE(shown.find(" 4 FINAL         PAIRED ONCE WEEK 3 IS PLAYED"), std::string::npos) << shown;
  EXPECT_NE(shown.find("SEEDS AS THE STANDINGS STAND NOW; THE REGULAR SEASON ENDS WITH WEEK 3"), std::string::npos)
      << shown;
}

// Without playoffs the screen has no PLAYOFFS view: F5 is no key of it.
TEST_F(PlayoffViewTest, ALeagueWithoutPlayoffsHasNoPlayoffsView) {
  const Standings standings = season_of({{10}, {20}});
  console.queue_script("{F5}");
  EXPECT_THROW(show_standings_screen(screen, standings, Schedule{}), ScriptExhausted);
  const std::string shown = console.screen_text();
  EXPECT_EQ(shown.find("PLAYOFFS"), std::string::npos) << shown;
  EXPECT_NE(shown.find("POINTS BY WEEK"), std::string::npos) << shown;
}

}  // namespace
}  // namespace league
