// The head-to-head schedule: in the league description, in leaguesetup (new and
// existing leagues) and in leaguecheck.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/leaguelog.h"
#include "data/schedule.h"
#include "tests/support/temp_directory.h"
#include "tools/leaguecheck.h"
#include "tools/leaguesetup.h"
#include "tools/leaguesetup_description.h"

namespace league {
namespace {

// Four franchises; schedule lines go at the end (line 15 on).
const std::string kLeague =
    "LEAGUE: SUNDAY SCRIBBLERS\n"                                                 // 1
    "FRANCHISE: BLUE DEVILS\nFRANCHISE: MUDDY BOOTS\n"                            // 2-3
    "FRANCHISE: LATE HITTERS\nFRANCHISE: GRIDIRON GANG\n"                         // 4-5
    "LIMIT: QB 3 1\nLIMIT: RB 4 2\nLIMIT: WR 4 2\nLIMIT: TE 2 1\nLIMIT: K 2 1\n"  // 6-10
    "LIMIT: ST 2 1\nLIMIT: LB 2 1\nLIMIT: DB 2 1\nLIMIT: DT 1 1\n";               // 11-14

// Formats the errors under the file name "D", one per line, so a test can compare the complete
// text. No errors give an empty string, which makes an unexpected extra error fail the comparison
// too.
std::string errors_of(const DescriptionResult& result) {
  std::string text;
  for (const DescriptionError& error : result.errors) text += format_error("D", error) + "\n";
  return text;
}

// The week number is itself the index into weeks, with no shift by one. Games keep their stored
// order and sides, so 4-1 is not shown as 1-4, and a week without games gives an empty string.
std::string week_games(const Schedule& schedule, int week) {
  std::string text;
  for (const Pairing& game : schedule.weeks[static_cast<std::size_t>(week)]) {
    text += (text.empty() ? "" : ", ") + std::to_string(game.first) + "-" + std::to_string(game.second);
  }
  return text;
}

TEST(DescriptionScheduleTest, RoundRobinAndWeekLinesGiveTheSchedule) {
  const DescriptionResult none = parse_description(kLeague);
  ASSERT_TRUE(none.ok()) << errors_of(none);
  EXPECT_TRUE(none.description.schedule.empty());

  // The keywords are accepted in lower case as well. WEEKS 4 ends the round robin at week 4, which
  // is why week 5 is checked to be empty.
  const DescriptionResult robin = parse_description(kLeague + "schedule: round robin weeks 4\n");
  ASSERT_TRUE(robin.ok()) << errors_of(robin);
  EXPECT_EQ(robin.description.schedule, round_robin(4, 4));
  EXPECT_TRUE(robin.description.schedule.weeks[5].empty());
  EXPECT_EQ(parse_description(kLeague + "SCHEDULE: ROUND ROBIN\n").description.schedule, round_robin(4));

  // The WEEK lines may come out of order, and one with nothing after the colon is valid: it leaves
  // that week without games.
  const DescriptionResult weeks = parse_description(kLeague + "WEEK 1: 1-2, 3-4\nWEEK 3: 4-1\nWEEK 2:\n");
  ASSERT_TRUE(weeks.ok()) << errors_of(weeks);
  EXPECT_EQ(week_games(weeks.description.schedule, 1), "1-2, 3-4");
  EXPECT_EQ(week_games(weeks.description.schedule, 2), "");
  EXPECT_EQ(week_games(weeks.description.schedule, 3), "4-1");
}

TEST(DescriptionScheduleTest, EveryFaultNamesItsLine) {
  struct Case {
    std::string lines;  // from line 15 on
    std::string error;
  };
  // The league text takes 14 lines, so the first line of a case is D:15 and the second D:16. In "1
  // 2" the blank separates two entries, and neither is a pair, hence two errors for one line. The
  // second WEEK 1 line is refused even though its games do not clash with those of the first.
  const std::vector<Case> cases{
      {"WEEK 21: 1-2\n", "D:15: a schedule week must be 1 to 20, not \"21\"\n"},
      {"WEEK X: 1-2\n", "D:15: a schedule week must be 1 to 20, not \"X\"\n"},
      {"WEEK 1: 1-2, 2-3\n", "D:15: franchise 2 plays twice in week 1\n"},
      {"WEEK 1: 1-1\n", "D:15: franchise 1 plays twice in week 1\n"},
      {"WEEK 1: 1-5\n", "D:15: no franchise 5: the league has 4 (numbered in the order of its franchises)\n"},
      {"WEEK 1: 1 2\n",
       "D:15: expected a game as two franchise numbers \"1-2\", found \"1\"\n"
       "D:15: expected a game as two franchise numbers \"1-2\", found \"2\"\n"},
      {"WEEK 1: 1-2\nWEEK 1: 3-4\n", "D:16: a second line for week 1 (the first is line 15)\n"},
      {"SCHEDULE: ROUND ROBIN WEEKS 0\n", "D:15: the last week of the round robin must be 1 to 20, not \"0\"\n"},
      {"SCHEDULE: EVERY WEEK\n", "D:15: expected \"SCHEDULE: ROUND ROBIN\" or \"SCHEDULE: ROUND ROBIN WEEKS n\"\n"},
      {"SCHEDULE: ROUND ROBIN\nSCHEDULE: ROUND ROBIN\n", "D:16: a second SCHEDULE line (the first is line 15)\n"},
      {"SCHEDULE: ROUND ROBIN\nWEEK 2: 1-2\n",
       "D:16: WEEK lines and the SCHEDULE line of line 15 exclude each other; give one or the other\n"},
  };
  for (const Case& c : cases) {
    const DescriptionResult result = parse_description(kLeague + c.lines);
    EXPECT_EQ(errors_of(result), c.error) << c.lines;
  }
}

// ---- leaguesetup and leaguecheck on a league directory

struct SetupOutcome {
  // 0 means the run succeeded, 1 that it failed on the file's contents or on writing, and 2 that
  // it could not run with the given arguments or directory.
  int status = 0;
  std::string out;
  std::string err;
};

// Calls the program's entry function inside the test process and captures both streams. It needs
// no fixture, so the usage test can share it.
SetupOutcome leaguesetup_with(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  SetupOutcome run;
  run.status = leaguesetup(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

class ScheduleSetupTest : public ::testing::Test {
 protected:
  std::string dir() const { return temp.file("league"); }
  std::string schedule_file() const { return dir() + "/SCHEDULE.DAT"; }
  // A missing file reads as an empty string here, the same as an empty one, so tests that expect
  // the file to be gone ask the file system instead. Binary mode keeps the \r\n line ends visible
  // to the comparisons.
  std::string stored() const {
    std::ifstream in(schedule_file(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  SetupOutcome create(const std::string& schedule_lines) {
    temp.write("league.txt", kLeague + schedule_lines);
    return leaguesetup_with({temp.file("league.txt"), dir()});
  }
  // Writes the lines under a fixed name, which is why errors begin with "schedule.txt:" and the
  // log says "set from schedule.txt".
  SetupOutcome set_schedule(const std::string& lines) {
    temp.write("schedule.txt", lines);
    return leaguesetup_with({"--schedule", temp.file("schedule.txt"), dir()});
  }
  // The current week as SYSTEMP.DAT holds it (standard layout).
  void set_week(const std::string& week) {
    // Opened for reading and writing so that the rest of SYSTEMP.DAT survives; just two bytes are
    // replaced. The week must be two characters long, with a blank after a single digit.
    std::fstream file(dir() + "/SYSTEMP.DAT", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(443);
    file.write(week.data(), 2);
  }
  TempDirectory temp;
};

TEST_F(ScheduleSetupTest, ANewLeagueGetsItsScheduleFile) {
  ASSERT_EQ(create("SCHEDULE: ROUND ROBIN WEEKS 3\n").status, 0);
  // Franchise 1 stays in the first game and meets 4, 3 and 2 in turn. After three weeks the six
  // possible pairs have each met once.
  EXPECT_EQ(stored(), "WEEK 1: 1-4, 2-3\r\nWEEK 2: 1-3, 4-2\r\nWEEK 3: 1-2, 3-4\r\n");
  const LeagueCheck check = check_league(dir());
  // A league that is not clean may have findings or may be unreadable. The message picks whichever
  // explains the failure, so findings[0] is not touched when the list is empty.
  EXPECT_TRUE(check.clean()) << (check.findings.empty() ? check.unreadable : format_finding(check.findings[0]));

  // Replaced by a league without a schedule: the old schedule goes.
  temp.write("league.txt", kLeague);
  // --force lets the set-up replace the league already in the directory.
  ASSERT_EQ(leaguesetup_with({"--force", temp.file("league.txt"), dir()}).status, 0);
  EXPECT_FALSE(std::filesystem::exists(schedule_file()));
}

TEST_F(ScheduleSetupTest, AnExistingLeagueChangesOnlyTheWeeksToCome) {
  ASSERT_EQ(create("").status, 0);
  // A week need not use every franchise: in week 3 franchises 2 and 3 have no game.
  SetupOutcome run = set_schedule("WEEK 1: 1-2, 3-4\nWEEK 2: 1-3, 2-4\nWEEK 3: 1-4\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(stored(), "WEEK 1: 1-2, 3-4\r\nWEEK 2: 1-3, 2-4\r\nWEEK 3: 1-4\r\n");

  set_week("3 ");  // weeks 1 and 2 are played
  const std::string before = stored();
  run = set_schedule("# a changed season\nWEEK 1: 1-2, 3-4\nWEEK 2: 1-4, 2-3\nWEEK 3: 2-1\nWEEK 9: 1-9\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("schedule.txt:3: week 2 has been played; its games cannot change"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("schedule.txt:5: no franchise 9"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(":2:"), std::string::npos) << run.err;  // week 1 is unchanged
  EXPECT_EQ(stored(), before);

  // Games named the other way round are the same games; a round robin fills
  // only the weeks to come.
  run = set_schedule("WEEK 2: 4-2, 3-1\nWEEK 3: 2-1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Week 1 was not in the file and stays because it is played. Week 2 was named as 4-2, 3-1 but
  // keeps its old text, while week 3 is still to come and takes the new 2-1 as written.
  EXPECT_EQ(stored(), "WEEK 1: 1-2, 3-4\r\nWEEK 2: 1-3, 2-4\r\nWEEK 3: 2-1\r\n");
  run = set_schedule("SCHEDULE: ROUND ROBIN WEEKS 4\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("weeks 1 to 2 are played"), std::string::npos) << run.out;
  EXPECT_EQ(stored(), "WEEK 1: 1-2, 3-4\r\nWEEK 2: 1-3, 2-4\r\nWEEK 3: 1-2, 3-4\r\nWEEK 4: 1-4, 2-3\r\n");
}

// A file with no SCHEDULE or WEEK line would leave no week with games: it is
// refused by name and the schedule stays; removing it is --remove-schedule.
TEST_F(ScheduleSetupTest, AFileWithoutScheduleLinesIsRefusedAndTheScheduleStays) {
  ASSERT_EQ(create("SCHEDULE: ROUND ROBIN WEEKS 3\n").status, 0);
  // One week is played, so the refusal is tested in a running season with a schedule worth
  // keeping.
  set_week("2 ");
  const std::string before = stored();
  for (const std::string& lines : {std::string(""), std::string("\n\n"), std::string("# only a comment\n")}) {
    SCOPED_TRACE(
        ""
        " + lines + "
        "");
    const SetupOutcome run = set_schedule(lines);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("schedule.txt: the file holds no SCHEDULE or WEEK line"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(stored(), before);
  }
}

TEST_F(ScheduleSetupTest, RemoveScheduleRemovesItAndLogsIt) {
  ASSERT_EQ(create("SCHEDULE: ROUND ROBIN WEEKS 3\n").status, 0);
  // Ends with SCHEDULE.DAT deleted, not emptied. A league without the file is valid and ranks by
  // points, so the check further down must find nothing.
  SetupOutcome run = leaguesetup_with({"--remove-schedule", dir()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("removed: the league ranks by points"), std::string::npos) << run.out;
  EXPECT_FALSE(std::filesystem::exists(schedule_file()));
  const LogRead log = read_league_log(dir() + "/" + leaguelog::FILENAME);
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.back().kind, logkind::SCHEDULE);
  EXPECT_EQ(log.entries.back().detail, "schedule removed: the league ranks by points");
  EXPECT_TRUE(check_league(dir()).clean());

  run = leaguesetup_with({"--remove-schedule", dir()});  // nothing left to remove
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("has no schedule"), std::string::npos) << run.out;
  // Compared with the log read after the first removal: a run that removes nothing succeeds but
  // adds no entry.
  EXPECT_EQ(read_league_log(dir() + "/" + leaguelog::FILENAME).entries.size(), log.entries.size());

  ASSERT_EQ(set_schedule("WEEK 1: 1-2\n").status, 0);
  EXPECT_EQ(read_league_log(dir() + "/" + leaguelog::FILENAME).entries.back().detail, "schedule set from schedule.txt");
}

TEST_F(ScheduleSetupTest, LeaguecheckReportsAFaultyScheduleByLine) {
  ASSERT_EQ(create("SCHEDULE: ROUND ROBIN WEEKS 2\n").status, 0);
  std::ofstream(schedule_file(), std::ios::binary) << "WEEK 1: 1-4, 2-3\r\nWEEK 2: 1-3, 3-2\r\nGAMES\r\n";
  const LeagueCheck check = check_league(dir());
  // A schedule with faults still leaves the league readable, so the faults arrive as findings. If
  // it were unreadable, comparing the findings would say little, so the test stops here.
  ASSERT_TRUE(check.readable()) << check.unreadable;
  std::string lines;
  for (const Finding& finding : check.findings) lines += format_finding(finding) + "\n";
  EXPECT_EQ(lines,
            "SCHEDULE.DAT line 2: franchise 3 plays twice in week 2\n"
            "SCHEDULE.DAT line 3: expected \"SCHEDULE: ...\" or \"WEEK n: ...\", found \"GAMES\"\n");
}

// The file is replaced whole or not at all: a refused write ends the run with
// the file named and leaves the old schedule as it was.
TEST_F(ScheduleSetupTest, ARefusedWriteLeavesTheOldSchedule) {
  ASSERT_EQ(create("WEEK 1: 1-2\n").status, 0);
  const std::string before = stored();
  // The input is written before the limit is set, because the limit holds for the whole process,
  // the test's own writes included.
  temp.write("schedule.txt", "SCHEDULE: ROUND ROBIN\n");
  // A file-size limit below the new schedule's size makes its write fail (root
  // passes every permission check, so a limit is the fault a test can set).
  rlimit old_limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default SIGXFSZ ends the process. When it is ignored, a write past the limit fails with an
  // error the program can report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  // A week of two games takes 18 bytes with its line end, so four weeks need 72 and pass the 64.
  // The hard limit stays as it was, because a process without privileges could not raise it again.
  const rlimit small{.rlim_cur = 64, .rlim_max = old_limit.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const SetupOutcome run = leaguesetup_with({"--schedule", temp.file("schedule.txt"), dir()});
  ::setrlimit(RLIMIT_FSIZE, &old_limit);
  // The handler comes back after the limit has been lifted, so no write can meet the small limit
  // with the default action in force. The checks follow once both are restored.
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("SCHEDULE.DAT"), std::string::npos) << run.err;
  EXPECT_EQ(stored(), before);
}

TEST_F(ScheduleSetupTest, ScheduleOfNoLeagueCannotRun) {
  std::filesystem::create_directories(dir());
  // The directory exists but has no league in it, so the run ends with 2, not with the 1 of a
  // faulty schedule file.
  const SetupOutcome run = set_schedule("SCHEDULE: ROUND ROBIN\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("holds no league"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(schedule_file()));
}

TEST(ScheduleUsageTest, TheOptionIsDocumentedAndMisuseCannotRun) {
  EXPECT_NE(leaguesetup_with({"--help"}).out.find("leaguesetup --schedule FILE [DIR]"), std::string::npos);
  EXPECT_NE(leaguesetup_with({"--help"}).out.find("leaguesetup --remove-schedule [DIR]"), std::string::npos);
  // Covers missing and surplus arguments and options that do not combine. --force belongs to
  // creating a league and is refused next to both --schedule and --remove-schedule.
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"--schedule"},
                                             {"--schedule", "a", "b", "c"},
                                             {"--schedule", "--force", "a", "b"},
                                             {"--remove-schedule", "a", "b"},
                                             {"--remove-schedule", "--schedule", "a", "b"},
                                             {"--remove-schedule", "--force", "a"}}) {
    const SetupOutcome run = leaguesetup_with(wrong);
    EXPECT_EQ(run.status, 2) << wrong.size();
    EXPECT_NE(run.err.find("usage: leaguesetup"), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace league
