// NEW SEASON in the main menu: the box that says what it does (golden file in
// tests/kickoff/new_season_golden; LEAGUE_UPDATE_GOLDEN=1 rewrites it), NO
// changing nothing, YES starting the season as leaguesetup --new-season does,
// and the refusals in a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/leaguelog.h"
#include "data/schedule.h"
#include "kickoff/kickoff.h"
#include "tests/support/fixture_league.h"
#include "tests/support/golden_file.h"
#include "tests/support/league_files.h"
#include "toolkit/virtual_console.h"

namespace league {
namespace {

class NewSeasonMenuTest : public ::testing::Test {
 protected:
  // Week 2 of the season 2024 (the year of the log's set-up line), whose
  // schedule ends with week 1 (BLUE DEVILS - LATE HITTERS, GRIDIRON GANG -
  // MUDDY BOOTS): the season is over. BLUE DEVILS hold a player who scored 6.
  void SetUp() override {
    lg.set_week(2);
    write_schedule_file(lg.path(kScheduleFile), round_robin(4, 1));
    lg.add_player({.NAME = "ALPHA, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Atlanta", .JERSEY = "1"});
    FranRecord alpha{.NAME = "ALPHA, AL", .POS = "1QB", .TEAM = "Atlanta", .JERSEY = "1", .FRANCHISE = "BLUE DEVILS"};
    alpha.STARTPTS[1] = "6";
    alpha.STARTS = "S" + std::string(19, 'N');
    lg.add_fran(alpha);
    LogEntry setup;
    setup.when = "2024-08-30 19:00:00";
    setup.program = "SETUP";
    setup.kind = logkind::SETUP;
    setup.detail = "league set up: TEST LEAGUE, 4 franchises, 1 players";
    std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << format_log_line(setup) << "\r\n";
    lg.write_kickoff_block();
  }

  std::string run(const std::string& script) {
    console.queue_script(script);
    HandOver block = lg.block;
    return run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; });
  }

  bool screen_shows(const std::string& text) const { return console.screen_text().find(text) != std::string::npos; }

  FixtureLeague lg;
  VirtualConsole console;
};

TEST_F(NewSeasonMenuTest, TheBoxSaysWhatItDoesAndNoChangesNothing) {
  const auto before = snapshot(lg.dir());
  EXPECT_THROW(run("n{ENTER}"), ScriptExhausted);  // waiting for F10 or ESC
  const GoldenResult result = match_golden_file(
      golden_dump(console.screen()), std::filesystem::path(LEAGUE_TEST_DIR) / "new_season_golden" / "confirm.txt");
  EXPECT_TRUE(result.matches) << result.message;
  EXPECT_EQ(run("n{ENTER}{ENTER}xy{F1}{ESC}{ESC}"), "") << "only F10 starts it";
  EXPECT_EQ(differing_files(snapshot(lg.dir()), before), "");
}

// NEW SEASON takes the place of WAIVER CLAIMS once no week is left to play.
TEST_F(NewSeasonMenuTest, TheMenuOffersNewSeasonOnceTheSeasonIsOver) {
  struct Case {
    int week;
    int schedule_weeks;  // 0: none
    bool over;
  };
  const std::vector<Case> cases{{2, 1, true}, {1, 1, false},  {2, 2, false},
                                {3, 2, true}, {20, 0, false}, {21, 0, true}};
  for (const Case& c : cases) {
    lg.set_week(c.week);
    std::filesystem::remove(lg.path(kScheduleFile));
    if (c.schedule_weeks > 0) write_schedule_file(lg.path(kScheduleFile), round_robin(4, c.schedule_weeks));
    const std::string trace = "week " + std::to_string(c.week) + ", schedule of " + std::to_string(c.schedule_weeks);
    EXPECT_EQ(season_is_over(c.week, c.schedule_weeks == 0 ? kWeeks : c.schedule_weeks), c.over) << trace;
    EXPECT_EQ(run("{ESC}"), "");
    EXPECT_EQ(screen_shows("NEW SEASON"), c.over) << trace << "\n" << console.screen_text();
    EXPECT_EQ(screen_shows("WAIVER CLAIMS"), !c.over) << trace;
    EXPECT_TRUE(screen_shows("CURRENT WEEK " + std::to_string(c.week))) << trace;
  }
}

TEST_F(NewSeasonMenuTest, YesStartsTheNextSeason) {
  const auto before = snapshot(lg.dir());
  EXPECT_EQ(run("n{ENTER}{F10}{ESC}{ESC}"), "");
  EXPECT_EQ(lg.systemp_item(lg.block.WEEKPOS, 2), "1 ");
  EXPECT_TRUE(screen_shows("CURRENT WEEK 1")) << console.screen_text();
  for (const auto& [name, bytes] : before) EXPECT_EQ(lg.bytes("SEASONS/2024/" + name), bytes) << name;
  EXPECT_EQ(lg.records(player::FILENAME, player::SPEC, player::LENGTH).at(0)[player::STATUS], "");
  EXPECT_EQ(lg.bytes(fran::FILENAME), "");
  const std::vector<std::string> lines = log_lines(lg.dir());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines.back().find("KICKOFF  NEW-SEASON"), std::string::npos) << lines.back();
  // BLUE DEVILS won, LATE HITTERS lost, GRIDIRON GANG and MUDDY BOOTS tied
  // (equal in every measure: franchise order); turned round.
  EXPECT_NE(lines.back().find("draft order LATE HITTERS, MUDDY BOOTS, GRIDIRON GANG, BLUE DEVILS"), std::string::npos)
      << lines.back();
}

TEST_F(NewSeasonMenuTest, ARefusalIsABoxAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string box;
  };
  const std::vector<Case> cases{
      {"a correction under way",
       [&] { std::ofstream(lg.path("CORRECT.JNL"), std::ios::binary) << "1 6 BLUE DEVILS\r\n"; },
       "A CORRECTION OF A PAST WEEK IS UNDER WAY (CORRECT.JNL)"},
      {"the year archived already", [&] { std::filesystem::create_directories(lg.path("SEASONS/2024")); },
       "SEASONS/2024 ALREADY HOLDS A SEASON"},
      {"no year", [&] { std::filesystem::remove(lg.path(leaguelog::FILENAME)); },
       "THE LEAGUE LOG NAMES NO SEASON YEAR"},
  };
  const auto played = snapshot(lg.dir());
  for (const Case& c : cases) {
    restore_snapshot(lg.dir(), played);
    c.spoil();
    const auto before = snapshot(lg.dir());
    EXPECT_THROW(run("n{ENTER}"), ScriptExhausted) << c.what;  // the box waits for F10
    EXPECT_TRUE(screen_shows(c.box)) << c.what << "\n" << console.screen_text();
    EXPECT_EQ(run("n{ENTER}{F10}{ESC}"), "") << c.what;
    EXPECT_EQ(differing_files(snapshot(lg.dir()), before), "") << c.what;
  }
}

}  // namespace
}  // namespace league
