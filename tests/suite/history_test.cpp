// LEAGUE HISTORY: the filters over a small log, and the screens by golden files
// (tests/suite/history_golden; LEAGUE_UPDATE_GOLDEN=1 rewrites them).
#include "suite/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/leaguelog.h"
#include "data/records.h"
#include "suite/kickoff.h"
#include "tests/support/fixture_league.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// Builds one log entry from its fields. `line` stays 0 because an entry gets its number from
// parse_league_log: the tests write these entries out as text and read them back, and only then do
// they count from 1 to 5.
LogEntry change(std::string when, int week, std::string program, std::string kind, std::string player,
                std::string position, std::string club, std::string franchise, std::string franchise2 = "",
                std::string detail = "") {
  return {.when = std::move(when),
          .week = week,
          .program = std::move(program),
          .kind = std::move(kind),
          .player = std::move(player),
          .position = std::move(position),
          .club = std::move(club),
          .franchise = std::move(franchise),
          .franchise2 = std::move(franchise2),
          .detail = std::move(detail),
          .line = 0};
}

// Five changes of weeks 1 and 2, oldest first.
std::string small_log() {
  const std::vector<LogEntry> changes = {
      change("2026-09-08 19:00:00", 1, "ROSTER", "PICK", "ADAMS, AL", "QB", "Chicago", "BLUE DEVILS"),
      change("2026-09-08 19:05:00", 1, "ROSTER", "PICK", "BAKER, BO", "RB", "Dallas", "GRIDIRON GANG"),
      change("2026-09-15 10:00:00", 1, "UPDATE", "WEEKLY", "", "", "", "BLUE DEVILS", "", "12 POINTS IN WEEK 1"),
      change("2026-09-20 20:00:00", 2, "ROSTER", "TRADE", "ADAMS, AL", "QB", "Chicago", "BLUE DEVILS", "GRIDIRON GANG",
             "points kept by BLUE DEVILS"),
      change("2026-09-21 09:30:00", 2, "ROSTER", "WAIVE", "BAKER, BO", "RB", "Dallas", "GRIDIRON GANG"),
  };
  std::string bytes;
  // The last entry ends in CR LF too, so the text can be cut after any line feed and still consist
  // of whole lines.
  for (const LogEntry& entry : changes) bytes += format_log_line(entry) + "\r\n";
  return bytes;
}

// The lines (by number) of the changes that pass, in the order shown.
std::vector<long> shown_lines(const HistoryFilter& filter) {
  std::vector<long> lines;
  // The entries go through their text form here, so the numbers returned are positions in the log,
  // not in the filtered result.
  for (const LogEntry& entry : filtered_history(parse_league_log(small_log()).entries, filter)) {
    lines.push_back(entry.line);
  }
  return lines;
}

TEST(HistoryFilterTest, EachFilterKeepsItsChangesNewestFirst) {
  struct Case {
    HistoryFilter filter;
    std::vector<long> lines;
    std::string title;
  };
  using By = HistoryFilter::By;
  const std::vector<Case> cases = {
      {{By::all, 0, ""}, {5, 4, 3, 2, 1}, "LEAGUE HISTORY, NEWEST FIRST"},
      {{By::week, 2, ""}, {5, 4}, "LEAGUE HISTORY, NEWEST FIRST: WEEK 2"},
      {{By::week, 3, ""}, {}, "LEAGUE HISTORY, NEWEST FIRST: WEEK 3"},
      // Either franchise of a trade counts.
      {{By::franchise, 0, "GRIDIRON GANG"}, {5, 4, 2}, "LEAGUE HISTORY, NEWEST FIRST: GRIDIRON GANG"},
      {{By::franchise, 0, "BLUE DEVILS"}, {4, 3, 1}, "LEAGUE HISTORY, NEWEST FIRST: BLUE DEVILS"},
      {{By::player, 0, "adams"}, {4, 1}, "LEAGUE HISTORY, NEWEST FIRST: PLAYER ADAMS"},
      {{By::player, 0, "BAKER, BO"}, {5, 2}, "LEAGUE HISTORY, NEWEST FIRST: PLAYER BAKER, BO"},
      {{By::player, 0, "DAMS"}, {}, "LEAGUE HISTORY, NEWEST FIRST: PLAYER DAMS"},  // the beginning of the name only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(shown_lines(c.filter), c.lines);
    EXPECT_EQ(history_title(c.filter), c.title);
  }
}

class HistoryScreenTest : public ::testing::Test {
 protected:
  HistoryScreenTest() {
    WININIT(screen, {1500, 1500, 1500, 1500});
    // The system file has to be open in `files` before the franchises can be read through it.
    files.open(systemp::FILENAME, lg.block.SYSFILE);
    league.read_franchises(files, lg.block);
  }

  // Shows the history over the log until the script runs out.
  void show_until_the_keys_run_out(const std::string& log, const std::string& script) {
    console.queue_script(script);
    // ScriptExhausted comes when a key is wanted and none is left. It stops the screen in the
    // state the last key brought about, and the console still holds that state for the checks. A
    // show_history that returned by itself would fail here.
    EXPECT_THROW(show_history(screen, league, parse_league_log(log)), ScriptExhausted);
  }

  void expect_golden(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(LEAGUE_TEST_DIR) / "history_golden" / (name + ".txt");
    const GoldenResult result = match_golden_file(golden_dump(console.screen()), file);
    EXPECT_TRUE(result.matches) << result.message;
  }

  // Members are built in the order they are declared: `screen` needs `console` and lg.block, and
  // `files` needs lg.block, so those must stay above them.
  FixtureLeague lg;
  VirtualConsole console;
  Screen screen{console, lg.block};
  Files files{lg.block};
  League league;
};

TEST_F(HistoryScreenTest, TheWholeLogNewestFirst) {
  show_until_the_keys_run_out(small_log(), "");
  expect_golden("all");
}

TEST_F(HistoryScreenTest, FilteredByWeek) {
  // F10 opens the choice of filter, where one DOWN reaches the week, two the franchise and three
  // the player. The 2 is then typed as the week.
  show_until_the_keys_run_out(small_log(), "{F10}{DOWN}{ENTER}2{ENTER}");
  expect_golden("week_2");
}

TEST_F(HistoryScreenTest, FilteredByFranchise) {
  // The last DOWN moves from the first franchise offered to the second, GRIDIRON GANG.
  show_until_the_keys_run_out(small_log(), "{F10}{DOWN}{DOWN}{ENTER}{DOWN}{ENTER}");
  expect_golden("franchise_gridiron_gang");
}

TEST_F(HistoryScreenTest, FilteredByPlayer) {
  show_until_the_keys_run_out(small_log(), "{F10}{DOWN}{DOWN}{DOWN}{ENTER}adams{ENTER}");
  expect_golden("player_adams");
}

TEST_F(HistoryScreenTest, AFilterThatFindsNothingKeepsTheListAsItWas) {
  show_until_the_keys_run_out(small_log(), "{F10}{DOWN}{ENTER}7{ENTER}");
  EXPECT_NE(console.screen_text().find("NO CHANGES FOUND FOR WEEK 7"), std::string::npos) << console.screen_text();
  console.queue_script("{F10}");  // the message goes, the whole list is still there
  EXPECT_THROW(show_history(screen, league, parse_league_log(small_log())), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("LEAGUE HISTORY, NEWEST FIRST"), std::string::npos);
}

TEST_F(HistoryScreenTest, EnterShowsTheWholeLineOfAChange) {
  show_until_the_keys_run_out(small_log(), "{DOWN}{ENTER}");
  expect_golden("trade_line");
}

TEST_F(HistoryScreenTest, MalformedLinesAreNamedThenSkipped) {
  const std::string log = small_log();
  const std::string broken =
      log.substr(0, log.find('\n') + 1) + "a line of no layout\r\n" + log.substr(log.find('\n') + 1);
  show_until_the_keys_run_out(broken, "");
  EXPECT_NE(console.screen_text().find("LEAGUE.LOG LINE 2 IS MALFORMED AND NOT SHOWN"), std::string::npos)
      << console.screen_text();
  // F10 closes the message. The list must then equal that of the log without the bad line,
  // although the entries behind it now have other line numbers.
  show_until_the_keys_run_out(broken, "{F10}");
  expect_golden("all");  // the same five changes
}

TEST_F(HistoryScreenTest, ALeagueWithoutALogHasNoHistoryYet) {
  show_until_the_keys_run_out("", "");
  EXPECT_NE(console.screen_text().find("THE LEAGUE HAS NO HISTORY YET"), std::string::npos) << console.screen_text();
  console.queue_script("{F10}");
  show_history(screen, league, LogRead{});  // F10 closes the message and the screen
  // The call used its one key and returned without asking for a second.
  EXPECT_EQ(console.keys_left(), 0u);
}

TEST_F(HistoryScreenTest, TheMainMenuOpensTheHistoryAndComesBack) {
  // Here the menu reads the log from disk, so it has to be a file. Binary mode keeps the CR LF
  // line ends as they are, and the unnamed stream is closed at the end of the statement, before
  // the menu runs.
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << small_log();
  const std::string to_history = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}";  // item 10
  const auto any_program = [](const std::string&) { return true; };
  // A copy, since run_kickoff changes the block it is given.
  HandOver block = lg.block;
  console.queue_script(to_history);
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), any_program), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("LEAGUE HISTORY, NEWEST FIRST"), std::string::npos) << console.screen_text();
  // The newest change is on top, with its time cut to the minute: 09:30:00 shows as 09:30.
  EXPECT_NE(console.row_text(11).find("2026-09-21 09:30  2 WAIVE      BAKER, BO"), std::string::npos)
      << console.screen_text();

  console.queue_script(to_history + "{ESC}{ESC}");  // ESC leaves the history, ESC the menu
  EXPECT_EQ(run_kickoff(console, block, lg.path("KICKOFF.BLK"), any_program), "");
  EXPECT_EQ(console.keys_left(), 0u);
}

}  // namespace
}  // namespace league
