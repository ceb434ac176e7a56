// The menu program around the weekly update: the line-up check before
// UPDATE LEAGUE SCORING and the results of the week update closed when it
// hands back; golden screens in tests/kickoff/week_results_golden
// (LEAGUE_UPDATE_GOLDEN=1 rewrites them).
#include "kickoff/weekly_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/leaguelog.h"
#include "data/lineup_check.h"
#include "kickoff/kickoff.h"
#include "tests/support/fixture_league.h"
#include "tests/support/golden_file.h"
#include "toolkit/virtual_console.h"

namespace league {
namespace {

// The starts letters run from week 1 on, and so do week_points: starts "SS" with points {"20"} is
// a player started in weeks 1 and 2 who has 20 points for week 1.
FranRecord player(const std::string& name, const std::string& pos, const std::string& franchise,
                  const std::string& starts, std::vector<std::string> week_points = {}) {
  FranRecord record;
  record.NAME = name;
  record.POS = pos;
  record.FRANCHISE = franchise;
  // Fills the string up to 20 letters, so "SS" is followed by 18 N. A starts longer than 20 must
  // not be passed: the unsigned subtraction would wrap to a huge length.
  record.STARTS = starts + std::string(20 - starts.size(), 'N');
  // STARTPTS is indexed by week number, the vector from 0, hence the shift by one.
  for (std::size_t w = 0; w < week_points.size(); ++w) record.STARTPTS[w + 1] = week_points[w];
  return record;
}

// The time and the program are fixed, so a test's log lines differ only by what it passes in. The
// program stays UPDATE even in the case where the roster program hands back; there the block's
// CALLER tells the two apart.
LogEntry log_entry(std::string_view kind, int week, const std::string& franchise, const std::string& detail) {
  LogEntry entry;
  entry.when = "2026-09-10 21:00:00";
  entry.week = week;
  entry.program = "UPDATE";
  entry.kind = std::string(kind);
  entry.franchise = franchise;
  entry.detail = detail;
  return entry;
}

// An empty list gives an empty string, which stands for a run that logged nothing.
std::string log_lines(const std::vector<LogEntry>& entries) {
  std::string lines;
  for (const LogEntry& e : entries) lines += format_log_line(e) + "\r\n";
  return lines;
}

// Week 0 in the table means that no week was closed. In the first case the last line is a WEEK
// line carrying 4, yet 3 is expected: the answer must come from the WEEKLY lines before it, not
// simply from the last line.
TEST(WeekClosedTest, TheLastWeeklyOrCorrectionLineNamesTheWeek) {
  struct Case {
    std::string run;
    std::vector<LogEntry> lines;
    int week;
  };
  const std::vector<Case> cases{
      {"a weekly update of week 3",
       {log_entry(logkind::POINTS, 3, "", "points assigned to the plays of PLAY.3"),
        log_entry(logkind::WEEKLY, 3, "BLUE DEVILS", "12 POINTS IN WEEK 3"),
        log_entry(logkind::WEEKLY, 3, "MUDDY BOOTS", "9 POINTS IN WEEK 3"),
        log_entry(logkind::WEEK, 4, "", "CURRENT WEEK 4, WAS 3")},
       3},
      {"a correction of week 1",
       {log_entry(logkind::CORRECTION, 1, "BLUE DEVILS", "WEEK 1 CORRECTED: 8 POINTS, WAS 6")},
       1},
      {"the current week changed, points assigned only, plays entered: no week closed",
       {log_entry(logkind::WEEK, 5, "", "CURRENT WEEK 5, WAS 3"), log_entry(logkind::PLAYADD, 5, "", "PLAY.5: RUN"),
        log_entry(logkind::POINTS, 5, "", "points assigned to the plays of PLAY.5")},
       0},
      {"nothing appended", {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(week_closed_in(log_lines(c.lines)), c.week) << c.run;
  // A line cut short before the run's lines does not hide them.
  EXPECT_EQ(week_closed_in("2026-09-10 2\r\n" + log_lines(cases[0].lines)), 3);
}

class WeeklyUpdateMenuTest : public ::testing::Test {
 protected:
  // The fixture league comes with a KICKOFF.BLK. With it gone, finding the file after a run proves
  // that the run wrote it.
  void SetUp() override { std::filesystem::remove(lg.path("KICKOFF.BLK")); }

  // Plays the script into the menu program and returns the name of the program it hands over to,
  // or "" when the user leaves the menu. A script that ends while a key is still awaited throws
  // ScriptExhausted, which leaves the awaited screen on the console for a golden comparison. The
  // block is passed by reference and may be changed, so tests that run twice give each run its own
  // copy.
  std::string run(HandOver& block, const std::string& script) {
    console.queue_script(script);
    return run_kickoff(console, block, lg.path("KICKOFF.BLK"), [](const std::string&) { return true; });
  }

  void append_log(const std::string& lines) {
    // Binary mode keeps the CR LF ends as they are. The stream is a temporary, closed at the end
    // of the statement, so the lines are on disk before the menu program reads the log.
    std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary | std::ios::app) << lines;
  }

  void expect_golden(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(LEAGUE_TEST_DIR) / "week_results_golden" / (name + ".txt");
    const GoldenResult result = match_golden_file(golden_dump(console.screen()), file);
    EXPECT_TRUE(result.matches) << result.message;
  }

  FixtureLeague lg;
  VirtualConsole console;
};

// Week 2: BLUE DEVILS start no kicker, GRIDIRON GANG's quarterback went on
// injured reserve after he was started, MUDDY BOOTS hold three kickers after a
// trade; LATE HITTERS are in order.
void build_lineups(FixtureLeague& lg) {
  lg.set_week(2);
  for (const std::string franchise : {"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS", "LATE HITTERS"}) {
    // The four initials B, G, M and L differ, so names such as BQB and GRB1 stay unique across the
    // league.
    const std::string initial = franchise.substr(0, 1);
    // The Gang's only quarterback is the injured one added after the loop; a healthy one here
    // would give them two starters at the position.
    if (franchise != "GRIDIRON GANG") lg.add_fran(player(initial + "QB", "1QB", franchise, "SS"));
    lg.add_fran(player(initial + "RB1", "2RB", franchise, "SS"));
    lg.add_fran(player(initial + "RB2", "2RB", franchise, "SS"));
    lg.add_fran(player(initial + "WR1", "3WR", franchise, "SS"));
    lg.add_fran(player(initial + "WR2", "3WR", franchise, "SS"));
    for (const char* pos : {"4TE", "6ST", "7LB", "8DB", "9DT"}) {
      lg.add_fran(player(initial + std::string(pos).substr(1), pos, franchise, "SS"));
    }
    if (franchise != "BLUE DEVILS") lg.add_fran(player(initial + "K", "5K ", franchise, "SS"));
  }
  FranRecord injured = player("GAMBLE, GUS", "1QB", "GRIDIRON GANG", "SS");
  injured.STATUS = "I";
  injured.WEEKIDLE = "2";
  lg.add_fran(injured);
  // These two are not started. With MK from the loop the Boots start one kicker but hold three, so
  // the finding concerns the roster and not the starting slots.
  lg.add_fran(player("MK2", "5K ", "MUDDY BOOTS", "NN"));
  lg.add_fran(player("MK3", "5K ", "MUDDY BOOTS", "NN"));
}

TEST_F(WeeklyUpdateMenuTest, TheLineUpCheckComesBeforeTheUpdate) {
  build_lineups(lg);
  // Kept to show at the end that neither going back nor going on from the check writes to the
  // franchise file.
  const std::string fran_before = lg.bytes(fran::FILENAME);
  HandOver block = lg.block;
  EXPECT_THROW(run(block, "u{ENTER}"), ScriptExhausted);
  expect_golden("lineup_check");

  // ESC goes back to the menu, nothing handed over or changed; ENTER goes on.
  HandOver back = lg.block;
  // The first ESC closes the check, the second leaves the menu, hence the empty program name.
  EXPECT_EQ(run(back, "u{ENTER}{ESC}{ESC}"), "");
  EXPECT_FALSE(std::filesystem::exists(lg.path("KICKOFF.BLK")));
  HandOver on = lg.block;
  // F10 does not start the update: the ENTER after it is used up as well, as the count of keys
  // left shows at the end.
  EXPECT_EQ(run(on, "u{ENTER}{F10}{ENTER}"), "update");
  EXPECT_TRUE(std::filesystem::exists(lg.path("KICKOFF.BLK")));
  EXPECT_EQ(lg.bytes(fran::FILENAME), fran_before);
  EXPECT_EQ(console.keys_left(), 0u);
}

// A franchise with no starters at all: its list of empty slots is longer than
// the box is wide and goes on in a second line, broken between two slots.
TEST(LineupBoxTest, ALongListGoesOnBetweenItsItems) {
  League league;
  // Positions count from 1, so entry 0 is a blank filler. "K " has a trailing blank that must not
  // show up in the box: the expected text is "K 2" with a single space.
  league.POSABBR = {"", "QB", "RB", "WR", "TE", "K ", "ST", "LB", "DB", "DT"};
  FranchiseLineup empty{1, "EMPTY HANDS", {}};
  const auto empty_slot = [](int position, int limit) {
    LineupFinding finding;
    finding.position = position;
    finding.limit = limit;
    finding.limit_text = std::to_string(limit);
    return finding;
  };
  for (int position = 1; position <= kPositions; ++position) empty.findings.push_back(empty_slot(position, 2));
  FranchiseLineup short_one{2, "SHORT", {empty_slot(5, 1)}};
  // The first line is 70 characters long up to the comma after DB 2; " DT 2" would make it 75, so
  // it moves to a line indented by four. The blank line stands between franchises only, not after
  // the last.
  const std::vector<std::string> expected = {
      "EMPTY HANDS", "  EMPTY STARTING SLOTS: QB 2, RB 2, WR 2, TE 2, K 2, ST 2, LB 2, DB 2,",
      "    DT 2",    "",
      "SHORT",       "  EMPTY STARTING SLOTS: K 1",
  };
  EXPECT_EQ(lineup_box_lines(league, {empty, short_one}), expected);
}

TEST_F(WeeklyUpdateMenuTest, LineUpsInOrderGoStraightToTheUpdate) {
  lg.set_week(1);
  for (const std::string franchise : {"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS", "LATE HITTERS"}) {
    // Both backs of a franchise get the same name, such as BLU2RB, and so do both receivers; the
    // check has to count records, not names.
    for (const char* pos : {"1QB", "2RB", "2RB", "3WR", "3WR", "4TE", "5K ", "6ST", "7LB", "8DB", "9DT"}) {
      lg.add_fran(player(franchise.substr(0, 3) + pos, pos, franchise, "S"));
    }
  }
  HandOver block = lg.block;
  // The script holds no key for a check box. If one appeared, the run would throw ScriptExhausted
  // instead of returning "update".
  EXPECT_EQ(run(block, "u{ENTER}"), "update");
}

// Week 1 played: BLUE DEVILS 20, GRIDIRON GANG 12, MUDDY BOOTS 12, LATE HITTERS 3.
void build_played_week(FixtureLeague& lg) {
  lg.set_week(2);
  lg.add_fran(player("ALDER, AMOS", "1QB", "BLUE DEVILS", "S", {"20"}));
  lg.add_fran(player("BIRCH, BO", "2RB", "GRIDIRON GANG", "S", {"12"}));
  lg.add_fran(player("CEDAR, CY", "5K ", "MUDDY BOOTS", "S", {"12"}));
  lg.add_fran(player("DOGWOOD, DAN", "3WR", "LATE HITTERS", "S", {"3"}));
}

TEST_F(WeeklyUpdateMenuTest, TheWeekUpdateClosedShowsOnceWhenItHandsBack) {
  build_played_week(lg);
  append_log(log_lines({log_entry(logkind::SETUP, 1, "", "league set up")}));
  HandOver handed = lg.block;
  // The mark must be set before the run's lines are appended and after the SETUP line: what
  // follows it in the log is taken as the work of this run.
  mark_update_start(handed, lg.path(leaguelog::FILENAME));
  handed.CALLER = "UPDATE";
  append_log(log_lines({log_entry(logkind::WEEKLY, 1, "BLUE DEVILS", "20 POINTS IN WEEK 1"),
                        log_entry(logkind::WEEK, 2, "", "CURRENT WEEK 2, WAS 1")}));
  HandOver block = handed;
  EXPECT_THROW(run(block, ""), ScriptExhausted);
  expect_golden("results_after_update");
  // The mark is cleared on disk at once: the next start shows the menu alone.
  EXPECT_EQ(lg.read_kickoff_block().extra(kUpdateLogStart), "");
  HandOver again = lg.read_kickoff_block();
  // One ESC is enough only if no box comes up; a box would take it and leave the menu without a
  // key.
  EXPECT_EQ(run(again, "{ESC}"), "");
  EXPECT_EQ(console.keys_left(), 0u);
  // Any key closes the box; the menu follows.
  HandOver once_more = handed;
  // The handed block still carries its mark, since only copies of it were run, so the box appears
  // again.
  EXPECT_EQ(run(once_more, "{ENTER}{ESC}"), "");
  EXPECT_EQ(console.keys_left(), 0u);
}

TEST_F(WeeklyUpdateMenuTest, WhatTheRunAppendedDecides) {
  struct Case {
    std::string run;
    std::string caller;
    std::vector<LogEntry> appended;
    bool replaced;    // the log is shorter than the mark says
    std::string box;  // the box's title, empty: none
  };
  const std::vector<Case> cases{
      {"a correction of week 1",
       "UPDATE",
       {log_entry(logkind::CORRECTION, 1, "BLUE DEVILS", "WEEK 1 CORRECTED: 20 POINTS, WAS 18")},
       false,
       "RESULTS OF WEEK 1"},
      {"only the current week changed",
       "UPDATE",
       {log_entry(logkind::WEEK, 2, "", "CURRENT WEEK 2, WAS 1")},
       false,
       ""},
      {"roster handed back", "ROSTR", {log_entry(logkind::WEEKLY, 1, "BLUE DEVILS", "20 POINTS IN WEEK 1")}, false, ""},
      {"a log replaced since", "UPDATE", {}, true, ""},
  };
  build_played_week(lg);
  for (const Case& c : cases) {
    std::filesystem::remove(lg.path(leaguelog::FILENAME));
    // Two lines make the log longer than the 10 bytes it is cut to in the replaced case, so that
    // its size falls below the mark.
    append_log(log_lines(
        {log_entry(logkind::SETUP, 1, "", "league set up"), log_entry(logkind::SETUP, 1, "", "league set up again")}));
    HandOver block = lg.block;
    mark_update_start(block, lg.path(leaguelog::FILENAME));
    block.CALLER = c.caller;
    if (c.replaced) std::filesystem::resize_file(lg.path(leaguelog::FILENAME), 10);
    append_log(log_lines(c.appended));
    if (c.box.empty()) {
      // A box would use up the ESC and the menu would then throw, so a plain return of "" also
      // proves that no box was shown.
      EXPECT_EQ(run(block, "{ESC}"), "") << c.run;
    } else {
      EXPECT_THROW(run(block, ""), ScriptExhausted) << c.run;
      EXPECT_NE(console.screen_text().find(c.box), std::string::npos) << c.run << "\n" << console.screen_text();
    }
  }
}

}  // namespace
}  // namespace league
