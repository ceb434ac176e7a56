// CORRECT A PAST WEEK in the main menu: the week asked for goes to update as
// CORRECTWEEK; every other start hands over 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kickoff/kickoff.h"
#include "tests/support/fixture_league.h"
#include "toolkit/virtual_console.h"

namespace league {
namespace {

class CorrectWeekMenuTest : public ::testing::Test {
 protected:
  void set_week(int week) {
    lg.setup.week = week;
    lg.write_systemp();
  }
  std::string run(const std::string& script) {
    console.queue_script(script);
    block = lg.block;
    return run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; });
  }
  FixtureLeague lg;
  VirtualConsole console;
  HandOver block;
};

const std::string kToCorrect = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}";  // the eighth item

TEST_F(CorrectWeekMenuTest, AValidWeekStartsUpdateCorrectingIt) {
  set_week(4);
  struct Case {
    std::string answer;
    int week;
  };
  // Two characters fill the field and end the answer.
  for (const Case& c : std::vector<Case>{{"1{ENTER}", 1}, {"3{ENTER}", 3}, {"03", 3}}) {
    EXPECT_EQ(run(kToCorrect + c.answer), "update") << c.answer;
    EXPECT_EQ(block.CORRECTWEEK, c.week) << c.answer;
    EXPECT_EQ(lg.read_kickoff_block().CORRECTWEEK, c.week) << c.answer;
    EXPECT_EQ(block.WEEK, "4 ") << c.answer;
    EXPECT_EQ(console.keys_left(), 0u) << c.answer;
  }
  // UPDATE LEAGUE SCORING itself corrects nothing, whatever the block held.
  lg.block.CORRECTWEEK = 2;
  EXPECT_EQ(run("u{ENTER}"), "update");
  EXPECT_EQ(lg.read_kickoff_block().CORRECTWEEK, 0);
}

TEST_F(CorrectWeekMenuTest, WeeksNotYetPlayedAreInvalidAndAnEmptyAnswerGoesBack) {
  set_week(4);
  for (const std::string bad : {"4", "0", "9", "X"}) {
    EXPECT_EQ(run(kToCorrect + bad + "{ENTER}{ESC}q{ENTER}"), "") << bad;
    EXPECT_NE(console.screen_text().find("MAIN MENU"), std::string::npos) << bad;
  }
  EXPECT_EQ(run(kToCorrect + "4{ENTER}2{ENTER}"), "update");  // asked again after INVALID WEEK
  EXPECT_EQ(block.CORRECTWEEK, 2);
  EXPECT_EQ(run(kToCorrect + "{ENTER}q{ENTER}"), "");
}

TEST_F(CorrectWeekMenuTest, BeforeTheFirstUpdateThereIsNothingToCorrect) {
  set_week(1);
  console.queue_script(kToCorrect);
  block = lg.block;
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; }),
               ScriptExhausted);
  EXPECT_NE(console.screen_text().find("NO WEEK HAS BEEN PLAYED YET"), std::string::npos) << console.screen_text();
  EXPECT_EQ(run(kToCorrect + "{F10}q{ENTER}"), "");
}

}  // namespace
}  // namespace league
