/*
 * Calls the leaguereport command as a function, with string streams for its output and errors, and
 * checks the exit status, the text and the files it leaves. Each test starts from a freshly built
 * league whose last played week is 2. Status 0 goes with written reports or help, status 2 with a
 * reason on the error stream. The file lists show both what was written and that nothing else was.
 */
#include "suite/leaguereport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/exchange/report_fixture.h"

namespace league {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
};

CommandRun leaguereport_with(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = leaguereport(arguments, out, err);
  return {status, out.str(), err.str()};
}

// Lists report and CSV files directly in the directory, not those below it, so output sent to
// "out" does not count for the league. The names are sorted because directory_iterator gives no
// fixed order and the tests compare whole lists.
std::vector<std::string> report_files_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("report-", 0) == 0 || name.ends_with(".csv")) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class LeagueReportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { build_report_league(lg); }
  FixtureLeague lg;
};

TEST_F(LeagueReportCommandTest, WithoutOutputOptionsWritesHtmlAndTextIntoTheLeague) {
  const CommandRun run = leaguereport_with({lg.dir()});
  EXPECT_EQ(run.status, 0) << run.err;
  // No week was given, so the last one played, week 2, is reported.
  EXPECT_EQ(report_files_in(lg.dir()), (std::vector<std::string>{"report-week-2.html", "report-week-2.txt"}));
  EXPECT_NE(run.out.find("report-week-2.html"), std::string::npos) << run.out;
}

TEST_F(LeagueReportCommandTest, OutputOptionsWriteOnlyWhatTheyName) {
  const fs::path out = fs::path(lg.dir()) / "out";
  // Only "out" is made here; its "csv" directory is left for the command to create.
  fs::create_directory(out);
  const CommandRun run =
      leaguereport_with({"--week", "1", "--text", (out / "r.txt").string(), "--csv", (out / "csv").string(), lg.dir()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(report_files_in(lg.dir()).empty());
  EXPECT_TRUE(fs::exists(out / "r.txt"));
  EXPECT_FALSE(fs::exists(out / "r.html"));
  EXPECT_EQ(report_files_in(out / "csv"), (std::vector<std::string>{"plays.csv", "rosters.csv", "standings.csv",
                                                                    "transactions.csv", "weekly_points.csv"}));
  EXPECT_NE(lg.bytes("out/r.txt").find("WEEKLY REPORT, WEEK 1"), std::string::npos);
}

TEST_F(LeagueReportCommandTest, WrongArgumentsAndWeeksEndWithStatusTwoAndAReason) {
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {{"--week"}, "--week needs a value"},
      {{"--week", "x"}, "a week is a number from 1 to 20"},
      {{"--week", "21"}, "a week is a number from 1 to 20"},
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"a", "b"}, "too many arguments"},
      {{"--week", "3", lg.dir()}, "week 3 has not been played"},
      {{"/nonexistent/league"}, "/nonexistent/league is not a directory"},
  };
  for (const auto& c : cases) {
    const CommandRun run = leaguereport_with(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments[0];
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.arguments[0] << ": " << run.err;
  }
  EXPECT_TRUE(report_files_in(lg.dir()).empty());
}

TEST_F(LeagueReportCommandTest, HelpNamesTheOptions) {
  const CommandRun run = leaguereport_with({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--week N", "--html FILE", "--text FILE", "--csv DIR"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
}

TEST_F(LeagueReportCommandTest, WritesNothingOfTheLeague) {
  // The bytes are taken before the run and compared after it, so a file rewritten with other
  // content shows up.
  std::vector<std::pair<std::string, std::string>> before;
  for (const char* name : {"SYSTEMP.DAT", "FRAN.DAT", "PLAY.2", "LEAGUE.LOG"})
    before.emplace_back(name, lg.bytes(name));
  // An ASSERT, because a command that failed early would leave the files unchanged and prove
  // nothing.
  ASSERT_EQ(leaguereport_with({lg.dir()}).status, 0);
  for (const auto& [name, bytes] : before) EXPECT_EQ(lg.bytes(name), bytes) << name;
  EXPECT_FALSE(fs::exists(lg.path("PLAYER.DAT"))) << "a missing file was created";
  EXPECT_FALSE(fs::exists(lg.path("LEAGUE.LCK"))) << "a lock was taken";
}

}  // namespace
}  // namespace league
