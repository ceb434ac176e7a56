// The play-by-play import through the programs that run it: the main menu's
// IMPORT SCORING PLAYS, and update's FULL UPDATE crediting what it wrote.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "data/handover.h"
#include "data/leaguelog.h"
#include "data/records.h"
#include "kickoff/kickoff.h"
#include "tests/support/fixture_league.h"
#include "tests/support/import_league.h"
#include "tests/support/log_and_gzip.h"
#include "tests/support/test_files.h"
#include "toolkit/virtual_console.h"
#include "tools/playimport.h"
#include "update/program.h"

namespace league {
namespace {

// ---- From the main menu ------------------------------------------------------------------

TEST_F(PlayImportLeagueTest, TheMainMenuItemOffersTheFilesAsksTheWeekAndShowsTheSummary) {
  // A one-season download and a roster file in the league directory, and a CSV
  // file that is neither.
  std::string season_2023;
  std::istringstream lines(read_test_file(kPbp));
  for (std::string line; std::getline(lines, line);)
    if (line.find("2022_01_KC_ARI") == std::string::npos) season_2023 += line + "\n";
  write_test_file(lg.path("play_by_play_2023.csv.gz"), gzip(season_2023));
  write_test_file(lg.path("roster_2023.csv"), read_test_file(kRoster));
  write_test_file(lg.path("standings.csv"), "franchise,points\nBLUE DEVILS,3\n");

  VirtualConsole console;
  // IMPORT SCORING PLAYS, the one play-by-play file, the roster file, week 1.
  console.queue_script("i{ENTER}{ENTER}{DOWN}{ENTER}{ENTER}");
  HandOver block = lg.block;
  std::string summary_screen;
  try {
    run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; });
  } catch (const ScriptExhausted&) {
    summary_screen = console.screen_text();
  }
  EXPECT_NE(summary_screen.find("PLAYS WRITTEN: 16"), std::string::npos) << summary_screen;
  EXPECT_NE(summary_screen.find("NOT PLACED: 1"), std::string::npos) << summary_screen;
  EXPECT_NE(summary_screen.find("PRESS F10 TO CONTINUE"), std::string::npos) << summary_screen;
  EXPECT_EQ(plays(), kWeekOnePlays);
  // The run's summary line names the file chosen, after the plays' lines.
  const LogRead log = read_league_log(lg.path(leaguelog::FILENAME));
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.back().kind, logkind::IMPORTRUN);
  EXPECT_EQ(log.entries.back().detail,
            "play_by_play_2023.csv.gz; week 1 of season 2023; 16 plays written, 0 imported before, 1 not placed");
}

TEST_F(PlayImportLeagueTest, TheMainMenuItemSaysSoWhenThereIsNoPlayByPlayFile) {
  VirtualConsole console;
  console.queue_script("i{ENTER}");
  HandOver block = lg.block;
  std::string screen;
  try {
    run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; });
  } catch (const ScriptExhausted&) {
    screen = console.screen_text();
  }
  EXPECT_NE(screen.find("NO PLAY-BY-PLAY FILE IN THE LEAGUE DIRECTORY"), std::string::npos) << screen;
}

// ---- Through update ---------------------------------------------------------------------

TEST_F(PlayImportLeagueTest, FullUpdateCreditsTheImportedPlaysToTheFranchises) {
  std::string starts(20, 'N');
  starts[0] = 'S';
  lg.add_fran({.NAME = "MAHOMES, Patrick",
               .POS = "1QB",
               .TEAM = "Kansas Cit",
               .JERSEY = "1215",
               .FRANCHISE = "BLUE DEVILS",
               .STARTS = starts});
  lg.add_fran(
      {.NAME = "KELCE, Travis", .POS = "4TE", .TEAM = "Kansas Cit", .JERSEY = "1287", .FRANCHISE = "BLUE DEVILS"});
  lg.add_fran({.NAME = "LIONS", .POS = "9DT", .TEAM = "Detroit", .FRANCHISE = "GRIDIRON GANG", .STARTS = starts});
  ASSERT_EQ(import().status, 0);

  VirtualConsole console;
  console.queue_script("U{ENTER}{ENTER}");  // UPDATE LEAGUE'S SCORES, FULL UPDATE
  run_update(console, lg.block);

  const auto frans = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
  ASSERT_EQ(frans.size(), 3u);
  EXPECT_EQ(frans[0][fran::STARTPTS(1)], "4");   // his passing touchdown
  EXPECT_EQ(frans[1][fran::BENCHPTS(1)], "7");   // the reception, on the bench
  EXPECT_EQ(frans[2][fran::STARTPTS(1)], "19");  // interception 9 + fumble return 10
  const auto stamped = lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH);
  EXPECT_EQ(stamped[0][5], "BLUE DEVILS");
  EXPECT_EQ(lg.block.CALLER, "UPDATE");
}

// ---- A league with yardage lines ----------------------------------------------------------

// Two players of the real 2019 game on a franchise, starters in week 1, and the
// PPR preset.
void real_game_league(FixtureLeague& lg) {
  std::string starts(20, 'N');
  starts[0] = 'S';
  for (const PlayerRecord& player : {PlayerRecord{"RODGERS, Aaron", "1QB", "N", "Green Bay", ""},
                                     PlayerRecord{"ROBINSON, Allen", "3WR", "N", "Chicago", ""}}) {
    lg.add_player(player);
    lg.add_fran(
        {.NAME = player.NAME, .POS = player.POS, .TEAM = player.TEAM, .FRANCHISE = "BLUE DEVILS", .STARTS = starts});
  }
  write_test_file(lg.path("RULES.DAT"), "YARDAGE PRESET: PPR\r\n");
  write_test_file(lg.path("pbp_games_sample.csv.gz"),
                  read_test_file(std::string(LEAGUE_SOURCE_DIR) + "/tests/tools/playimport/pbp_games_sample.csv.gz"));
  lg.write_kickoff_block();
}

TEST(YardageThroughTheProgramsTest, TheMainMenuImportWritesTheYardagePlays) {
  FixtureLeague lg;
  real_game_league(lg);
  VirtualConsole console;
  // IMPORT SCORING PLAYS, the play-by-play file, no roster file, week 1 (the newest season's).
  console.queue_script("i{ENTER}{ENTER}{ENTER}{ENTER}");
  HandOver block = lg.block;
  std::string summary_screen;
  try {
    run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; });
  } catch (const ScriptExhausted&) {
    summary_screen = console.screen_text();
  }
  EXPECT_NE(summary_screen.find("YARDAGE PLAYS WRITTEN: 2"), std::string::npos) << summary_screen;
  std::vector<std::string> yardage;
  for (const auto& p : lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH))
    if (p[play::SPARE] == "Y") yardage.push_back(p[play::NAME] + " " + p[play::PLAYTYPE] + " " + p[play::POINTS]);
  EXPECT_EQ(yardage, (std::vector<std::string>{"RODGERS, Aaron 14 9", "ROBINSON, Allen 14 17"}));
}

TEST(YardageThroughTheProgramsTest, FullUpdateCreditsTheYardagePlaysAsTheyStand) {
  FixtureLeague lg;
  real_game_league(lg);
  std::ostringstream out, err;
  ASSERT_EQ(playimport({"--season", "2019", "pbp_games_sample.csv.gz", lg.dir()}, out, err, false), 0) << err.str();

  VirtualConsole console;
  console.queue_script("U{ENTER}{ENTER}");  // UPDATE LEAGUE'S SCORES, FULL UPDATE
  run_update(console, lg.block);
  const auto frans = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
  ASSERT_EQ(frans.size(), 2u);
  EXPECT_EQ(frans[0][fran::STARTPTS(1)], "13");  // his 8-yard touchdown pass 4, his yardage 9
  EXPECT_EQ(frans[1][fran::STARTPTS(1)], "17");  // 7 receptions, 102 yards
  for (const auto& p : lg.records(FixtureLeague::play_file(1), play::SPEC, play::LENGTH))
    if (p[play::SPARE] == "Y") {
      EXPECT_EQ(p[play::FRANCHISE], "BLUE DEVILS") << p[play::NAME];
    }
}

}  // namespace
}  // namespace league
