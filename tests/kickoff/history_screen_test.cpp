// LEAGUE HISTORY: the filters over a small log, and the screens by golden files
// (tests/kickoff/history_screen_golden; LEAGUE_UPDATE_GOLDEN=1 rewrites them).
#include "kickoff/history_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/leaguelog.h"
#include "data/records.h"
#include "kickoff/kickoff.h"
#include "tests/support/fixture_league.h"
#include "tests/support/golden_file.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// The line stays 0 here: the numbers the tests expect, from 1, are given when the file is read
// back, by each line's place in it.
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
  for (const LogEntry& entry : changes) bytes += format_log_line(entry) + "\r\n";
  return bytes;
}

// `count` changes of week 1, oldest first, each naming its number as the player.
std::string long_log(long count, std::string_view kind = logkind::PICK) {
  std::string bytes;
  for (long i = 1; i <= count; ++i) {
    bytes += format_log_line(change("2026-09-08 19:00:00", 1, "ROSTER", std::string(kind),
                                    "PLAYER " + std::to_string(i), "QB", "Chicago", "BLUE DEVILS")) +
             "\r\n";
  }
  return bytes;
}

// A replaced league's two changes, then the set-up of the league the files hold.
std::string replaced_league_then(const std::string& log) {
  return format_log_line(change("2025-09-01 19:00:00", 1, "SETUP", "SETUP", "", "", "", "", "", "league set up")) +
         "\r\n" +
         format_log_line(
             change("2025-09-02 19:00:00", 1, "ROSTER", "PICK", "OLD, OTTO", "QB", "Dallas", "BLUE DEVILS")) +
         "\r\n" +
         format_log_line(change("2026-09-01 19:00:00", 1, "SETUP", "SETUP", "", "", "", "", "", "league replaced")) +
         "\r\n" + log;
}

// ---- The play import's runs

LogEntry play_imported(int week, std::string player, std::string position, std::string club, std::string minute) {
  // The week becomes the last digit of the day, so it must stay one digit for the date to keep its
  // layout: week 3 with minute 06 gives 2026-09-13 20:06:00.
  return change("2026-09-1" + std::to_string(week) + " 20:" + minute + ":00", week, "PLAYIMP", "IMPORT",
                std::move(player), std::move(position), std::move(club), "", "",
                "play type 2, 12 yards: passing touchdown, game 2023_01_DET_KC play 100");
}

LogEntry import_run(int week, std::string minute, long written, long before) {
  return change("2026-09-1" + std::to_string(week) + " 20:" + minute + ":00", week, "PLAYIMP", "IMPORT-RUN", "", "", "",
                "", "",
                "pbp_2023.csv.gz; week " + std::to_string(week) + " of season 2023; " + std::to_string(written) +
                    " plays written, " + std::to_string(before) + " imported before, 1 not placed");
}

// Nothing is sorted by time: line numbers follow the order of the vector, so callers list the
// changes oldest first.
std::string log_of(const std::vector<LogEntry>& changes) {
  std::string bytes;
  for (const LogEntry& entry : changes) bytes += format_log_line(entry) + "\r\n";
  return bytes;
}

// A log of older runs (IMPORT lines alone) and newer ones (with their summary
// line), by line number:
//   1 PICK; 2-4 a run of week 1 and 5-6 one of week 2, no summaries; 7 WEEKLY;
//   8-10 a run of week 3 and its summary 11; 12 a run that wrote nothing (its
//   summary alone); 13 one IMPORT line alone; 14 TRADE; 15-16 IMPORT lines of
//   the set-up's roster import (no play import: never grouped).
std::string mixed_import_log() {
  return log_of({
      change("2026-09-08 19:00:00", 1, "ROSTER", "PICK", "ADAMS, AL", "QB", "Chicago", "BLUE DEVILS"),
      play_imported(1, "MAHOMES, Patrick", "QB", "Kansas Cit", "01"),
      play_imported(1, "KELCE, Travis", "TE", "Kansas Cit", "02"),
      play_imported(1, "BUTKER, Harrison", "K", "Kansas Cit", "03"),
      play_imported(2, "GIBBS, Jahmyr", "RB", "Detroit", "04"),
      play_imported(2, "LIONS", "DT", "Detroit", "05"),
      change("2026-09-12 23:00:00", 2, "UPDATE", "WEEKLY", "", "", "", "BLUE DEVILS", "", "12 POINTS IN WEEK 2"),
      play_imported(3, "MAHOMES, Patrick", "QB", "Kansas Cit", "06"),
      play_imported(3, "KELCE, Travis", "TE", "Kansas Cit", "07"),
      play_imported(3, "BUTKER, Harrison", "K", "Kansas Cit", "08"),
      import_run(3, "09", 3, 0),
      import_run(3, "10", 0, 3),
      play_imported(3, "GIBBS, Jahmyr", "RB", "Detroit", "11"),
      change("2026-09-13 21:00:00", 3, "ROSTER", "TRADE", "ADAMS, AL", "QB", "Chicago", "BLUE DEVILS", "GRIDIRON GANG"),
      change("2026-09-13 22:00:00", 3, "SETUP", "IMPORT", "NEW, NED", "WR", "Chicago", "", "",
             "added from roster.csv as PLAYER.DAT record 9"),
      change("2026-09-13 22:00:01", 3, "SETUP", "IMPORT", "NEWER, NAT", "WR", "Chicago", "", "",
             "added from roster.csv as PLAYER.DAT record 10"),
  });
}

// Puts a log into a fixture league of its own, for the tests that read pages without a screen. The
// league is a member so that it lasts as long as the path is in use.
class LogFile {
 public:
  // The member lg_ is already built when this body runs, so path() can be used. The temporary
  // stream closes at the end of the statement, so the bytes are written out before a reader opens
  // the file; binary mode keeps the line ends as given.
  explicit LogFile(const std::string& bytes) { std::ofstream(path(), std::ios::binary) << bytes; }
  std::string path() const { return lg_.path(leaguelog::FILENAME); }

 private:
  FixtureLeague lg_;
};

// The lines (by number) of the changes of a page, in the order shown.
std::vector<long> page_lines(const HistoryPage& page) {
  // The shape of a row is dropped here, so a group would appear as its head's line alone; logs
  // with play imports go through page_rows instead.
  std::vector<long> lines;
  for (const HistoryRow& row : page.rows) lines.push_back(row.entry.line);
  return lines;
}

// A filter uses one of its two values: the number for a week, the text for a franchise, player,
// group or kind. No page size is passed, and the five changes fit the default. Groups and kinds
// are kept apart: TRANSACTIONS passes four changes as a group and none as a kind.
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
      // A group of kinds (data/logkind_groups.h), and one kind.
      {{By::group, 0, "TRANSACTIONS"}, {5, 4, 2, 1}, "LEAGUE HISTORY, NEWEST FIRST: TRANSACTIONS"},
      {{By::group, 0, "WEEKLY UPDATES"}, {3}, "LEAGUE HISTORY, NEWEST FIRST: WEEKLY UPDATES"},
      {{By::group, 0, "IMPORTS"}, {}, "LEAGUE HISTORY, NEWEST FIRST: IMPORTS"},
      {{By::kind, 0, "TRADE"}, {4}, "LEAGUE HISTORY, NEWEST FIRST: KIND TRADE"},
      {{By::kind, 0, "PICK"}, {2, 1}, "LEAGUE HISTORY, NEWEST FIRST: KIND PICK"},
      {{By::kind, 0, "TRANSACTIONS"}, {}, "LEAGUE HISTORY, NEWEST FIRST: KIND TRANSACTIONS"},  // no kind of that name
  };
  const LogFile log(small_log());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(page_lines(read_history_page(log.path(), c.filter, HistoryScope::this_season, 0)), c.lines);
    // With the filter alone the title carries no places, and it names the filter even when nothing
    // passed, as for WEEK 3.
    EXPECT_EQ(history_title(c.filter), c.title);
  }
}

TEST(HistoryPageTest, PagesCoverTheChangesNewestFirstWithTheirPlaces) {
  struct Case {
    HistoryFilter filter;
    long first;
    long size;
    std::vector<long> lines;
    long total;
    std::string title;
  };
  using By = HistoryFilter::By;
  const std::vector<Case> cases = {
      {{By::all, 0, ""}, 0, 2, {5, 4}, 5, "LEAGUE HISTORY, NEWEST FIRST (1-2 OF 5)"},
      {{By::all, 0, ""}, 2, 2, {3, 2}, 5, "LEAGUE HISTORY, NEWEST FIRST (3-4 OF 5)"},
      {{By::all, 0, ""}, 4, 2, {1}, 5, "LEAGUE HISTORY, NEWEST FIRST (5-5 OF 5)"},
      {{By::all, 0, ""}, 6, 2, {}, 5, "LEAGUE HISTORY, NEWEST FIRST"},
      {{By::all, 0, ""}, 0, 5, {5, 4, 3, 2, 1}, 5, "LEAGUE HISTORY, NEWEST FIRST"},
      {{By::franchise, 0, "GRIDIRON GANG"}, 2, 2, {2}, 3, "LEAGUE HISTORY, NEWEST FIRST: GRIDIRON GANG (3-3 OF 3)"},
      {{By::week, 1, ""}, 0, 2, {3, 2}, 3, "LEAGUE HISTORY, NEWEST FIRST: WEEK 1 (1-2 OF 3)"},
      {{By::group, 0, "TRANSACTIONS"}, 2, 2, {2, 1}, 4, "LEAGUE HISTORY, NEWEST FIRST: TRANSACTIONS (3-4 OF 4)"},
      {{By::kind, 0, "PICK"}, 1, 1, {1}, 2, "LEAGUE HISTORY, NEWEST FIRST: KIND PICK (2-2 OF 2)"},
  };
  const LogFile log(small_log());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + " from place " + std::to_string(c.first));
    const HistoryPage page = read_history_page(log.path(), c.filter, HistoryScope::this_season, c.first, c.size);
    EXPECT_EQ(page_lines(page), c.lines);
    // The total counts the changes that pass, whatever the page holds: from place 6 there are no
    // rows, but the total is still 5.
    EXPECT_EQ(page.total, c.total);
    // The title is made from the page's own first place and row count, not from the size asked
    // for, so a last page cut short reads 5-5 and not 5-6.
    EXPECT_EQ(
        history_title(c.filter, HistoryScope::this_season, page.first, static_cast<long>(page.rows.size()), page.total),
        c.title);
  }
}

TEST(HistoryPageTest, TheHistoryBeginsAtTheLastSetUpLineUnlessAllSeasonsAreAskedFor) {
  struct Case {
    HistoryScope scope;
    HistoryFilter filter;
    std::vector<long> lines;
    std::string title;
  };
  using By = HistoryFilter::By;
  const std::vector<Case> cases = {
      {HistoryScope::this_season, {By::all, 0, ""}, {8, 7, 6, 5, 4, 3}, "LEAGUE HISTORY, NEWEST FIRST"},
      {HistoryScope::all_seasons, {By::all, 0, ""}, {8, 7, 6, 5, 4, 3, 2, 1}, "ALL SEASONS, NEWEST FIRST"},
      // The replaced league's pick is the only earlier change of BLUE DEVILS' first pick's player.
      {HistoryScope::this_season, {By::player, 0, "OLD"}, {}, "LEAGUE HISTORY, NEWEST FIRST: PLAYER OLD"},
      {HistoryScope::all_seasons, {By::player, 0, "OLD"}, {2}, "ALL SEASONS, NEWEST FIRST: PLAYER OLD"},
  };
  const LogFile log(replaced_league_then(small_log()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const HistoryPage page = read_history_page(log.path(), c.filter, c.scope, 0);
    EXPECT_EQ(page_lines(page), c.lines);
    // This tells about the log and not about the page: it holds with either scope, and also when
    // the filter finds no rows.
    EXPECT_TRUE(page.earlier_seasons);
    EXPECT_EQ(history_title(c.filter, c.scope), c.title);
  }
  // Without a set-up line nothing lies before the season, and the whole log counts as this
  // season's.
  const LogFile one_league(small_log());
  EXPECT_FALSE(read_history_page(one_league.path(), {}, HistoryScope::this_season, 0).earlier_seasons);
}

// The player filter as the screen sets it from a typed name: case folded on both
// sides, so first names kept in their published case are found.
TEST(HistoryFilterTest, ThePlayerFilterIgnoresTheCaseOfTheFirstName) {
  struct Case {
    std::string typed, player;
    bool passes;
  };
  const std::vector<Case> cases = {
      {"CHASE, JA", "CHASE, Ja'Marr", true},  {"chase, ja'marr", "CHASE, Ja'Marr", true},
      {"chase,JA'M", "CHASE, Ja'Marr", true}, {"lamb, ceedee", "LAMB, CeeDee", true},
      {"SMITH, JOHN", "SMITH, John", true},   {"CHASE, JAD", "CHASE, Ja'Marr", false},
      {"HASE", "CHASE, Ja'Marr", false},      {"BROWN, A.J", "BROWN, A.J.", true},
  };
  for (const Case& c : cases) {
    // The entry chase,JA'M passes although it lacks the space after the comma, so the spacing
    // there does not count. BROWN, A.J passes as the beginning of the full name, while HASE fails
    // because it starts inside one.
    const HistoryFilter filter{HistoryFilter::By::player, 0, name_search_key(c.typed, ",")};
    EXPECT_EQ(
        passes(change("2026-09-08 19:00:00", 1, "ROSTER", "PICK", c.player, "WR", "Chicago", "BLUE DEVILS"), filter),
        c.passes)
        << c.typed << " / " << c.player;
  }
}

// A row as "C14" (a change of line 14), "G11x3" (a group whose head is line
// 11, of 3 plays; "o" when open) or "M10" (a member of the open group).
std::vector<std::string> page_rows(const HistoryPage& page) {
  std::vector<std::string> rows;
  for (const HistoryRow& row : page.rows) {
    // A shape other than change or group is written M, so one added to HistoryRow would read as a
    // member here until it gets a letter of its own.
    const char* shape = row.shape == HistoryRow::Shape::change  ? "C"
                        : row.shape == HistoryRow::Shape::group ? "G"
                                                                : "M";
    std::string text = shape + std::to_string(row.entry.line);
    if (row.shape == HistoryRow::Shape::group) text += "x" + std::to_string(row.plays) + (row.open ? "o" : "");
    rows.push_back(text);
  }
  return rows;
}

TEST(HistoryImportRunsTest, EachRunIsOneRowThatOpensIntoItsPlays) {
  struct Case {
    const char* what;
    std::string log;
    HistoryFilter filter;
    long open_group;  // the line of the open group's first play
    std::vector<std::string> rows;
  };
  using By = HistoryFilter::By;
  const std::string with_summaries = log_of({
      play_imported(1, "MAHOMES, Patrick", "QB", "Kansas Cit", "01"),
      play_imported(1, "KELCE, Travis", "TE", "Kansas Cit", "02"),
      import_run(1, "03", 2, 0),
      play_imported(1, "BUTKER, Harrison", "K", "Kansas Cit", "04"),
      import_run(1, "05", 1, 2),
  });
  // A weekly update stands between these two runs and keeps its own row between their groups.
  const std::string without_summaries = log_of({
      play_imported(1, "MAHOMES, Patrick", "QB", "Kansas Cit", "01"),
      play_imported(1, "KELCE, Travis", "TE", "Kansas Cit", "02"),
      change("2026-09-12 23:00:00", 1, "UPDATE", "WEEKLY", "", "", "", "BLUE DEVILS", "", "12 POINTS IN WEEK 1"),
      play_imported(2, "GIBBS, Jahmyr", "RB", "Detroit", "04"),
      play_imported(2, "LIONS", "DT", "Detroit", "05"),
      play_imported(2, "BUTKER, Harrison", "K", "Kansas Cit", "06"),
  });
  const std::string mixed = mixed_import_log();
  const std::vector<Case> cases = {
      {"with summaries", with_summaries, {}, 0, {"G5x1", "G3x2"}},
      {"with summaries, the first run open", with_summaries, {}, 1, {"G5x1", "G3x2o", "M2", "M1"}},
      {"with summaries, a run of one play open", with_summaries, {}, 4, {"G5x1o", "M4", "G3x2"}},
      {"without summaries", without_summaries, {}, 0, {"G6x3", "C3", "G2x2"}},
      {"without summaries, open", without_summaries, {}, 4, {"G6x3o", "M6", "M5", "M4", "C3", "G2x2"}},
      {"mixed", mixed, {}, 0, {"C16", "C15", "C14", "C13", "C12", "G11x3", "C7", "G6x2", "G4x3", "C1"}},
      {"mixed, the summary's run open",
       mixed,
       {},
       8,
       {"C16", "C15", "C14", "C13", "C12", "G11x3o", "M10", "M9", "M8", "C7", "G6x2", "G4x3", "C1"}},
      {"mixed, an older run open",
       mixed,
       {},
       2,
       {"C16", "C15", "C14", "C13", "C12", "G11x3", "C7", "G6x2", "G4x3o", "M4", "M3", "M2", "C1"}},
      {"mixed, one week", mixed, {By::week, 2, ""}, 0, {"C7", "G6x2"}},
      {"mixed, one week, open",
       mixed,
       {By::week, 3, ""},
       8,
       {"C16", "C15", "C14", "C13", "C12", "G11x3o", "M10", "M9", "M8"}},
      {"mixed, the imports",
       mixed,
       {By::group, 0, "IMPORTS"},
       0,
       {"C16", "C15", "C13", "C12", "G11x3", "G6x2", "G4x3"}},
      // One kind, a franchise or a player: every line that passes.
      {"mixed, kind IMPORT",
       mixed,
       {By::kind, 0, "IMPORT"},
       8,
       {"C16", "C15", "C13", "C10", "C9", "C8", "C6", "C5", "C4", "C3", "C2"}},
      {"mixed, kind IMPORT-RUN", mixed, {By::kind, 0, "IMPORT-RUN"}, 0, {"C12", "C11"}},
      {"mixed, a player", mixed, {By::player, 0, "MAHOMES"}, 0, {"C8", "C2"}},
  };
  for (const Case& c : cases) {
    const LogFile log(c.log);
    const HistoryPage page =
        read_history_page(log.path(), c.filter, HistoryScope::this_season, 0, kHistoryPageChanges, c.open_group);
    EXPECT_EQ(page_rows(page), c.rows) << c.what;
    EXPECT_EQ(page.total, static_cast<long>(c.rows.size())) << c.what;
  }
}

TEST(HistoryImportRunsTest, PagesCountAGroupAsOneRowAndItsOpenPlaysAsRows) {
  struct Case {
    long open_group, first, size;
    std::vector<std::string> rows;
    long total;
  };
  const std::vector<Case> cases = {
      {0, 3, 3, {"C13", "C12", "G11x3"}, 10}, {0, 9, 3, {"C1"}, 10},  {8, 6, 3, {"M10", "M9", "M8"}, 13},
      {8, 5, 2, {"G11x3o", "M10"}, 13},       {8, 12, 3, {"C1"}, 13},
  };
  const LogFile log(mixed_import_log());
  for (const Case& c : cases) {
    const HistoryPage page =
        read_history_page(log.path(), {}, HistoryScope::this_season, c.first, c.size, c.open_group);
    EXPECT_EQ(page_rows(page), c.rows) << "open " << c.open_group << " from " << c.first;
    EXPECT_EQ(page.total, c.total) << "open " << c.open_group << " from " << c.first;
  }
}

// A run does not reach over a set-up line: the replaced league's plays stay its own.
TEST(HistoryImportRunsTest, ASetUpLineEndsARun) {
  const std::string log = log_of({
      play_imported(1, "MAHOMES, Patrick", "QB", "Kansas Cit", "01"),
      play_imported(1, "KELCE, Travis", "TE", "Kansas Cit", "02"),
      change("2026-09-12 23:00:00", 1, "SETUP", "SETUP", "", "", "", "", "", "league replaced"),
      play_imported(1, "BUTKER, Harrison", "K", "Kansas Cit", "04"),
      play_imported(1, "LIONS", "DT", "Detroit", "05"),
  });
  const LogFile file(log);
  EXPECT_EQ(page_rows(read_history_page(file.path(), {}, HistoryScope::this_season, 0)),
            (std::vector<std::string>{"G5x2", "C3"}));
  // With all seasons in view both runs are on the page, so here a run that reached over the set-up
  // would show as one group of four plays.
  const HistoryPage all = read_history_page(file.path(), {}, HistoryScope::all_seasons, 0);
  EXPECT_EQ(page_rows(all), (std::vector<std::string>{"G5x2", "C3", "G2x2"}));
  EXPECT_EQ(all.total, 3);
}

// Runs the history screen over a scripted console and looks at what is left on it. A showing
// starts afresh with this season and no filter, so each script repeats the keys that lead to the
// screen wanted.
class HistoryScreenTest : public ::testing::Test {
 protected:
  // The franchises are read through files, so SYSTEMP is opened first; the filter by franchise
  // chooses among them.
  HistoryScreenTest() {
    WININIT(screen, {1500, 1500, 1500, 1500});
    files.open(systemp::FILENAME, lg.block.SYSFILE);
    league.read_franchises(files, lg.block);
  }

  // Shows the history over the log until the script runs out.
  void show_until_the_keys_run_out(const std::string& log, const std::string& script,
                                   long page_changes = kHistoryPageChanges) {
    // The scripted console throws when a key is asked for and none is left, so the screen is
    // caught as it waits for its next key. With a script that closes the history, show_history
    // would return and the check would fail; such tests call it directly.
    write_log(log);
    console.queue_script(script);
    EXPECT_THROW(show_history(screen, league, log_path(), page_changes), ScriptExhausted);
  }

  void write_log(const std::string& log) {
    // Whatever stands at the path goes first, be it a directory or a link, which is removed itself
    // and not followed. An empty log still makes a file, of no bytes.
    std::filesystem::remove_all(log_path());
    std::ofstream(log_path(), std::ios::binary) << log;
  }
  std::string log_path() const { return lg.path(leaguelog::FILENAME); }

  bool screen_shows(const std::string& text) const { return console.screen_text().find(text) != std::string::npos; }

  void expect_golden(const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::path(LEAGUE_TEST_DIR) / "history_screen_golden" / (name + ".txt");
    const GoldenResult result = match_golden_file(golden_dump(console.screen()), file);
    EXPECT_TRUE(result.matches) << result.message;
  }

  // Members are built in the order declared: screen and files take the block of lg, and screen
  // also takes the console, so both have to come after these two.
  FixtureLeague lg;
  VirtualConsole console;
  Screen screen{console, lg.block};
  Files files{lg.block};
  League league;
};

TEST_F(HistoryScreenTest, TheWholeLogNewestFirst) {
  // With no keys queued the first wait for a key ends the showing, so the golden file holds the
  // opening screen.
  show_until_the_keys_run_out(small_log(), "");
  expect_golden("all");
}

TEST_F(HistoryScreenTest, FilteredByWeek) {
  // F10 opens the filter menu, and one DOWN leads to the week, whose number is then typed. A
  // franchise, a player and a kind of change are two, three and four DOWNs away in the tests
  // below.
  show_until_the_keys_run_out(small_log(), "{F10}{DOWN}{ENTER}2{ENTER}");
  expect_golden("week_2");
}

TEST_F(HistoryScreenTest, FilteredByFranchise) {
  // The last DOWN moves from the first franchise, BLUE DEVILS, to the second.
  show_until_the_keys_run_out(small_log(), "{F10}{DOWN}{DOWN}{ENTER}{DOWN}{ENTER}");
  expect_golden("franchise_gridiron_gang");
}

TEST_F(HistoryScreenTest, FilteredByPlayer) {
  show_until_the_keys_run_out(small_log(), "{F10}{DOWN}{DOWN}{DOWN}{ENTER}adams{ENTER}");
  expect_golden("player_adams");
}

// F10's fifth item: the groups of kinds, then the whole group or one kind of it.
const std::string kKindOfChange = "{F10}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}";

// Each call goes one step deeper than the one before, and the screen is compared as it waits: the
// filter menu, the groups of kinds, then the choices within the first group.
TEST_F(HistoryScreenTest, TheFilterMenuOffersTheKindsOfChange) {
  show_until_the_keys_run_out(small_log(), "{F10}");
  expect_golden("filter_menu");
  show_until_the_keys_run_out(small_log(), kKindOfChange);
  expect_golden("kind_menu");
  show_until_the_keys_run_out(small_log(), kKindOfChange + "{ENTER}");
  expect_golden("transactions_menu");
}

TEST_F(HistoryScreenTest, FilteredByKindOfChange) {
  struct Case {
    std::string keys;  // after the kind-of-change item
    std::string title;
    std::vector<std::string> rows;  // the changes shown, newest first: kind and player
  };
  // The first choice within a group is the whole group, and its kinds follow: ENTER twice filters
  // by TRANSACTIONS, and a DOWN before the second ENTER takes PICK. WEEKLY UPDATES is the sixth
  // group, five DOWNs from the top.
  const std::vector<Case> cases = {
      {"{ENTER}{ENTER}",
       "LEAGUE HISTORY, NEWEST FIRST: TRANSACTIONS",
       {"WAIVE      BAKER, BO", "TRADE      ADAMS, AL", "PICK       BAKER, BO", "PICK       ADAMS, AL"}},
      {"{ENTER}{DOWN}{ENTER}",
       "LEAGUE HISTORY, NEWEST FIRST: KIND PICK",
       {"PICK       BAKER, BO", "PICK       ADAMS, AL"}},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{ENTER}", "LEAGUE HISTORY, NEWEST FIRST: WEEKLY UPDATES", {"WEEKLY"}},
  };
  for (const Case& c : cases) {
    show_until_the_keys_run_out(small_log(), kKindOfChange + c.keys);
    const std::string text = console.screen_text();
    EXPECT_TRUE(screen_shows(c.title)) << c.keys << "\n" << text;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      // The list starts on screen row 11 with the newest change, so the change at place i stands
      // on row 11 + i.
      EXPECT_NE(console.row_text(11 + static_cast<int>(i)).find(c.rows[i]), std::string::npos)
          << c.keys << ": " << c.rows[i] << "\n"
          << text;
    }
    // A change's row begins with its date, so a row without a digit just below the last expected
    // one shows that no further change passed the filter.
    EXPECT_EQ(console.row_text(11 + static_cast<int>(c.rows.size())).find_first_of("0123456789"), std::string::npos)
        << c.keys << ": no more changes\n"
        << text;
  }
  // A group of which the log holds nothing keeps the list as it was.
  show_until_the_keys_run_out(small_log(), kKindOfChange + "{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{ENTER}");
  EXPECT_TRUE(screen_shows("NO CHANGES FOUND FOR IMPORTS")) << console.screen_text();
}

TEST_F(HistoryScreenTest, AFilterThatFindsNothingKeepsTheListAsItWas) {
  // The log has changes of weeks 1 and 2, so week 7 finds none.
  show_until_the_keys_run_out(small_log(), "{F10}{DOWN}{ENTER}7{ENTER}");
  EXPECT_NE(console.screen_text().find("NO CHANGES FOUND FOR WEEK 7"), std::string::npos) << console.screen_text();
  console.queue_script("{F10}");  // the message goes, the whole list is still there
  EXPECT_THROW(show_history(screen, league, log_path()), ScriptExhausted);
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
  // F10 closes the message, and the list must then match the golden file of the undamaged log, so
  // the skipped line leaves no gap on the screen.
  show_until_the_keys_run_out(broken, "{F10}");
  expect_golden("all");  // the same five changes
}

TEST_F(HistoryScreenTest, ALeagueWithoutALogHasNoHistoryYet) {
  // This writes a log of no bytes, while further down the file is removed altogether; the screen
  // must manage with either.
  show_until_the_keys_run_out("", "");
  EXPECT_NE(console.screen_text().find("THE LEAGUE HAS NO HISTORY YET"), std::string::npos) << console.screen_text();
  console.queue_script("{F10}");
  std::filesystem::remove(log_path());
  show_history(screen, league, log_path());  // F10 closes the message and the screen
  EXPECT_EQ(console.keys_left(), 0u);
}

// More changes than the key index holds (13,049): the newest page, then the
// older ones with F7 and back with F8, and ESC leaves.
TEST_F(HistoryScreenTest, ALogLongerThanTheIndexHoldsIsShownPageByPage) {
  // In pages of 2000 this makes six full pages and a seventh of 1100.
  constexpr long kChanges = 13100;
  const std::string log = long_log(kChanges);
  show_until_the_keys_run_out(log, "");
  EXPECT_TRUE(screen_shows("LEAGUE HISTORY, NEWEST FIRST (1-2000 OF 13100)")) << console.screen_text();
  EXPECT_NE(console.row_text(11).find("PLAYER 13100"), std::string::npos) << console.screen_text();
  EXPECT_TRUE(screen_shows("F7=OLDER-CHANGES")) << console.screen_text();
  EXPECT_FALSE(screen_shows("ECODE")) << console.screen_text();

  // Six steps of 2000 lead from place 1 to place 12001, the start of the last page. The change on
  // its top row is number 13100 - 12000 = 1100.
  const std::string to_the_oldest = "{F7}{F7}{F7}{F7}{F7}{F7}";
  show_until_the_keys_run_out(log, to_the_oldest);
  EXPECT_TRUE(screen_shows("(12001-13100 OF 13100)")) << console.screen_text();
  // The blank after the number matters, because PLAYER 11000 begins with PLAYER 1100 too.
  EXPECT_NE(console.row_text(11).find("PLAYER 1100 "), std::string::npos) << console.screen_text();
  EXPECT_TRUE(screen_shows("F8=NEWER-CHANGES")) << console.screen_text();
  // On the oldest page F7 is no longer offered, as nothing older is left.
  EXPECT_FALSE(screen_shows("F7=OLDER-CHANGES")) << console.screen_text();

  // If the seventh F7 moved on, F8 would come back to the seventh page; the title shows the sixth,
  // 10001-12000, so it stayed.
  show_until_the_keys_run_out(log, to_the_oldest + "{F7}{F8}");  // F7 on the oldest page does nothing
  EXPECT_TRUE(screen_shows("(10001-12000 OF 13100)")) << console.screen_text();

  // The log of the last showing is still in place, so the screen is called directly: this time it
  // must return and not run out of keys.
  console.queue_script("{PGDN}{DOWN}{ESC}");
  show_history(screen, league, log_path());
  EXPECT_EQ(console.keys_left(), 0u) << "ESC leaves the history";
}

TEST_F(HistoryScreenTest, AFilterPagesThroughItsOwnChanges) {
  show_until_the_keys_run_out(small_log() + long_log(5, logkind::WAIVE), "{F10}{DOWN}{DOWN}{ENTER}{DOWN}{ENTER}", 2);
  EXPECT_TRUE(screen_shows("LEAGUE HISTORY, NEWEST FIRST: GRIDIRON GANG (1-2 OF 3)")) << console.screen_text();
  show_until_the_keys_run_out(small_log() + long_log(5, logkind::WAIVE), "{F10}{DOWN}{DOWN}{ENTER}{DOWN}{ENTER}{F7}",
                              2);
  EXPECT_TRUE(screen_shows("LEAGUE HISTORY, NEWEST FIRST: GRIDIRON GANG (3-3 OF 3)")) << console.screen_text();
  EXPECT_NE(console.row_text(11).find("2026-09-08 19:05  1 PICK       BAKER, BO"), std::string::npos)
      << console.screen_text();
}

// F9 switches the scope to and fro, and the key line names the scope that the key would lead to.
// It is offered here because the log has changes before its last set-up line.
TEST_F(HistoryScreenTest, F9ShowsTheSeasonsBeforeTheLastSetUpAndBack) {
  const std::string log = replaced_league_then(small_log());
  show_until_the_keys_run_out(log, "");
  EXPECT_TRUE(screen_shows("F9=ALL-SEASONS")) << console.screen_text();
  EXPECT_FALSE(screen_shows("OLD, OTTO")) << console.screen_text();
  show_until_the_keys_run_out(log, "{F9}");
  EXPECT_TRUE(screen_shows("ALL SEASONS, NEWEST FIRST")) << console.screen_text();
  EXPECT_TRUE(screen_shows("OLD, OTTO")) << console.screen_text();
  EXPECT_TRUE(screen_shows("F9=THIS-SEASON")) << console.screen_text();
  show_until_the_keys_run_out(log, "{F9}{F9}");
  EXPECT_FALSE(screen_shows("OLD, OTTO")) << console.screen_text();
}

// Anything but a regular file is named in a box and never read: a FIFO would
// make the screen wait, /dev/zero read for ever.
TEST_F(HistoryScreenTest, ALogThatIsNotARegularFileIsNamedAndNotRead) {
  struct Case {
    const char* what;
    // Makes the odd thing at the log's path, where write_log would put a regular file.
    std::function<void(const std::string&)> make;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }, "is not a regular file"},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file"},
      {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left, since neither a FIFO nor a link can be made where
    // something already stands.
    std::filesystem::remove_all(log_path());
    c.make(log_path());
    // With no keys queued the showing ends at its first wait for a key, which must be the box
    // itself.
    console.queue_script("");
    EXPECT_THROW(show_history(screen, league, log_path()), ScriptExhausted);
    EXPECT_TRUE(screen_shows("LEAGUE.LOG " + c.box)) << console.screen_text();
    EXPECT_TRUE(screen_shows("THE HISTORY CANNOT BE SHOWN")) << console.screen_text();
    console.queue_script("{F10}");
    show_history(screen, league, log_path());  // F10 closes the box and the screen
    EXPECT_EQ(console.keys_left(), 0u);
  }
  std::filesystem::remove_all(log_path());
}

TEST_F(HistoryScreenTest, AWeeksImportsAreOneLineEachThatEnterOpensAndCloses) {
  const std::string to_the_summary = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}";  // row 6: the run of line 11
  show_until_the_keys_run_out(mixed_import_log(), "");
  expect_golden("imports_grouped");
  show_until_the_keys_run_out(mixed_import_log(), to_the_summary + "{ENTER}");
  expect_golden("import_run_open");
  show_until_the_keys_run_out(mixed_import_log(), to_the_summary + "{ENTER}{ENTER}");
  EXPECT_NE(console.row_text(16).find("IMPORT-RUN + 3 PLAYS"), std::string::npos) << console.screen_text();
  EXPECT_NE(console.row_text(17).find("WEEKLY"), std::string::npos) << console.screen_text();
  // ENTER on a play of the open run shows its whole line.
  show_until_the_keys_run_out(mixed_import_log(), to_the_summary + "{ENTER}{DOWN}{ENTER}");
  EXPECT_TRUE(screen_shows("PLAYER: BUTKER, Harrison  K  Kansas Cit")) << console.screen_text();
}

TEST_F(HistoryScreenTest, AnOlderLogsRunOfIMPORTLinesOpensLikewise) {
  // Row 9: the run of week 1, lines 2-4, which has no summary line.
  show_until_the_keys_run_out(mixed_import_log(), "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}");
  expect_golden("older_run_open");
}

TEST_F(HistoryScreenTest, UnderTheImportsFilterTheRunsStayGroupedAndOneKindShowsEveryLine) {
  // IMPORTS is the fifth group, four DOWNs from the top. Its first choice keeps the whole group
  // with the runs folded; one DOWN more, in the second script, takes the kind IMPORT.
  show_until_the_keys_run_out(mixed_import_log(), kKindOfChange + "{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{ENTER}");
  expect_golden("imports_filter");
  show_until_the_keys_run_out(mixed_import_log(), kKindOfChange + "{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{DOWN}{ENTER}");
  EXPECT_TRUE(screen_shows("LEAGUE HISTORY, NEWEST FIRST: KIND IMPORT")) << console.screen_text();
  EXPECT_NE(console.row_text(14).find("IMPORT     BUTKER, Harrison"), std::string::npos) << console.screen_text();
}

// The menu program gets the console and a copy of the block; the fixture's own screen and league
// take no part. The first script ends inside the history, to look at it, and the second leaves it
// again.
TEST_F(HistoryScreenTest, TheMainMenuOpensTheHistoryAndComesBack) {
  std::ofstream(lg.path(leaguelog::FILENAME), std::ios::binary) << small_log();
  const std::string to_history = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}";  // item 10
  const auto any_program = [](const std::string&) { return true; };
  HandOver block = lg.block;
  console.queue_script(to_history);
  EXPECT_THROW(run_kickoff(console, block, lg.path("KICKOFF.BLK"), any_program), ScriptExhausted);
  EXPECT_NE(console.screen_text().find("LEAGUE HISTORY, NEWEST FIRST"), std::string::npos) << console.screen_text();
  EXPECT_NE(console.row_text(11).find("2026-09-21 09:30  2 WAIVE      BAKER, BO"), std::string::npos)
      << console.screen_text();

  console.queue_script(to_history + "{ESC}{ESC}");  // ESC leaves the history, ESC the menu
  // The empty name means that the menu was left without a program to start. With no keys left
  // over, the first ESC closed the history and the second the menu.
  EXPECT_EQ(run_kickoff(console, block, lg.path("KICKOFF.BLK"), any_program), "");
  EXPECT_EQ(console.keys_left(), 0u);
}

}  // namespace
}  // namespace league
