/*
 * Runs the report command inside the test process, on a small league that is built anew for each
 * test, and judges it by exit status, captured streams and the files on disk. The first suite
 * checks which files a run writes, which arguments it refuses with status 2, and that the league
 * files it samples keep their bytes. The second suite feeds in output paths that lead to a league
 * file, a FIFO or the league directory. There the league is copied to memory before the run and
 * compared after it, so a refusal that had already written something would still fail.
 */
#include "tools/leaguereport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/report_fixture.h"

namespace league {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
};

// The two streams stay apart so that a test can demand a reason in err or a file name in out; a
// failed expectation prints err to show why the run ended as it did.
CommandRun leaguereport_with(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = leaguereport(arguments, out, err);
  return {status, out.str(), err.str()};
}

// Looks at one directory level only, so reports in a subdirectory such as out/ do not count as
// files of the league. A directory that does not exist makes the iterator throw, which fails the
// test.
std::vector<std::string> report_files_in(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("report-", 0) == 0 || name.ends_with(".csv")) names.push_back(name);
  }
  // A directory is iterated in no fixed order; sorting lets callers compare against a literal
  // list.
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
  // No --week is given, yet the names carry week 2: it is the last week played in the fixture, as
  // week 3 is refused as unplayed in a later test.
  EXPECT_EQ(report_files_in(lg.dir()), (std::vector<std::string>{"report-week-2.html", "report-week-2.txt"}));
  EXPECT_NE(run.out.find("report-week-2.html"), std::string::npos) << run.out;
}

TEST_F(LeagueReportCommandTest, OutputOptionsWriteOnlyWhatTheyName) {
  const fs::path out = fs::path(lg.dir()) / "out";
  fs::create_directory(out);
  // Only the directory out exists at this point. The command has to make out/csv itself, or
  // listing it below would throw.
  const CommandRun run =
      leaguereport_with({"--week", "1", "--text", (out / "r.txt").string(), "--csv", (out / "csv").string(), lg.dir()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(report_files_in(lg.dir()).empty());
  EXPECT_TRUE(fs::exists(out / "r.txt"));
  EXPECT_FALSE(fs::exists(out / "r.html"));
  EXPECT_EQ(report_files_in(out / "csv"),
            (std::vector<std::string>{"matchups.csv", "plays.csv", "rosters.csv", "standings.csv", "transactions.csv",
                                      "weekly_points.csv"}));
  EXPECT_NE(lg.bytes("out/r.txt").find("WEEKLY REPORT, WEEK 1"), std::string::npos);
}

// Status 2 stands for a request that cannot be met, from a missing value to a week that has not
// been played. The reason is looked for as a substring, so text around it may change without
// breaking a row.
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
    // The first argument labels a failure, so each row needs at least one argument.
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
  std::vector<std::pair<std::string, std::string>> before;
  for (const char* name : {"SYSTEMP.DAT", "FRAN.DAT", "PLAY.2", "LEAGUE.LOG"})
    before.emplace_back(name, lg.bytes(name));
  // An assertion, because unchanged bytes would prove nothing if the run had failed early.
  ASSERT_EQ(leaguereport_with({lg.dir()}).status, 0);
  for (const auto& [name, bytes] : before) EXPECT_EQ(lg.bytes(name), bytes) << name;
  EXPECT_FALSE(fs::exists(lg.path("PLAYER.DAT"))) << "a missing file was created";
  EXPECT_FALSE(fs::exists(lg.path("LEAGUE.LCK"))) << "a lock was taken";
}

// ---- Outputs that would replace a league file -----------------------------------------

enum class Output { league_file, link_to_league_file, second_name_of_league_file, fifo, directory_for_csv };

struct OutputCase {
  const char* option;
  const char* name;  // in the league directory, or (for the links) beside it
  // Decides how the test builds the output path from name.
  Output kind;
  // The middle of the error message, between the output path and ": nothing written"; it is
  // compared exactly.
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OutputCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const OutputCase& c, std::ostream* os) {
  *os << c.option << " " << c.name;
}

class LeagueReportOutputTest : public ::testing::TestWithParam<OutputCase> {
 protected:
  void SetUp() override { build_report_league(lg); }
  FixtureLeague lg;
};

TEST_P(LeagueReportOutputTest, IsRefusedWithStatusTwoAndNothingWritten) {
  const OutputCase& c = GetParam();
  const fs::path league = lg.dir();
  // A sibling of the league directory, so that links and the FIFO lie outside the league and the
  // path alone does not give them away.
  const fs::path beside = league.parent_path() / (league.filename().string() + "-out");
  fs::create_directory(beside);
  fs::path output = league / c.name;
  if (c.kind == Output::link_to_league_file) {
    output = beside / "report.txt";
    fs::create_symlink(league / c.name, output);
  } else if (c.kind == Output::second_name_of_league_file) {
    output = beside / "report.txt";
    // A hard link is a second name for the same file with no link to resolve, so comparing
    // resolved paths would not find it; the file's identity has to be compared.
    fs::create_hard_link(league / c.name, output);
  } else if (c.kind == Output::fifo) {
    output = beside / c.name;
    // Opening a FIFO for writing normally waits for a reader, so a command that opened its output
    // before checking it would hang here.
    ASSERT_EQ(::mkfifo(output.c_str(), 0600), 0);
  } else if (c.kind == Output::directory_for_csv) {
    output = std::string(c.name) == "." ? league : league / c.name;
  }
  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& entry : fs::directory_iterator(league))
    if (entry.is_regular_file()) before.emplace_back(entry.path().string(), lg.bytes(entry.path().filename().string()));
  const CommandRun run = leaguereport_with({c.option, output.string(), lg.dir()});
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  // The message shows the path as it was typed, while the reason names the league file behind it:
  // for the symbolic link the path ends in report.txt and the reason says FRAN.DAT.
  EXPECT_EQ(run.err,
            "leaguereport: " + std::string(c.option) + " " + output.string() + " " + c.reason + ": nothing written\n");
  for (const auto& [path, bytes] : before)
    EXPECT_EQ(lg.bytes(fs::path(path).filename().string()), bytes) << path << " was changed";
  EXPECT_TRUE(report_files_in(league).empty());
  if (c.kind == Output::fifo) {
    // The FIFO must still be one, not replaced by a regular file of the same name.
    EXPECT_EQ(fs::symlink_status(output).type(), fs::file_type::fifo);
  }
  fs::remove_all(beside);
}

// In the link rows, name is the target inside the league and the output itself is called
// report.txt.
const OutputCase kOutputCases[] = {
    {"--text", "FRAN.DAT", Output::league_file, "is the league's FRAN.DAT"},
    {"--html", "SYSTEMP.DAT", Output::league_file, "is the league's SYSTEMP.DAT"},
    {"--text", "KICKOFF.BLK", Output::league_file, "is the league's KICKOFF.BLK"},
    {"--text", "LEAGUE.LOG", Output::league_file, "is the league's LEAGUE.LOG"},
    {"--html", "PLAY.2", Output::league_file, "is the league's PLAY.2"},
    // Names of league files the league does not have yet.
    {"--text", "PLAYER.DAT", Output::league_file, "is the league's PLAYER.DAT"},
    {"--text", "PLAYERID.DAT", Output::league_file, "is the league's PLAYERID.DAT"},
    {"--text", "SCHEDULE.DAT", Output::league_file, "is the league's SCHEDULE.DAT"},
    {"--html", "PLAYIMP.7", Output::league_file, "is the league's PLAYIMP.7"},
    {"--html", "UNPLACED.3", Output::league_file, "is the league's UNPLACED.3"},
    {"--text", "LEAGUE.LCK", Output::league_file, "is the league's LEAGUE.LCK"},
    {"--text", "FRAN.DAT", Output::link_to_league_file, "is the league's FRAN.DAT"},
    {"--html", "SYSTEMP.DAT", Output::second_name_of_league_file, "is the league's SYSTEMP.DAT"},
    {"--text", "report.fifo", Output::fifo, "is not a regular file"},
    {"--csv", ".", Output::directory_for_csv, "is the league's own directory"},
};

// Cases are numbered by their place in the array, so a row put in the middle renames the tests
// after it.
INSTANTIATE_TEST_SUITE_P(Outputs, LeagueReportOutputTest, ::testing::ValuesIn(kOutputCases));

}  // namespace
}  // namespace league
