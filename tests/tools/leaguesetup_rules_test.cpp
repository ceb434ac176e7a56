// leaguesetup --rules: schedule lines as --schedule takes them, each family's
// lines replacing its lines in RULES.DAT, everything checked before anything is
// written, and every change logged.
#include "tools/leaguesetup_rules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/leaguelog.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_rule_families.h"
#include "tools/leaguesetup.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Four franchises, numbered 1 to 4 in the order of their lines, so a game with franchise 9 is
// refused. The text has no schedule or rule lines, so a test starts with neither SCHEDULE.DAT nor
// RULES.DAT.
const std::string kLeague =
    "LEAGUE: SUNDAY SCRIBBLERS\n"
    "FRANCHISE: BLUE DEVILS\nFRANCHISE: MUDDY BOOTS\n"
    "FRANCHISE: LATE HITTERS\nFRANCHISE: GRIDIRON GANG\n"
    "LIMIT: QB 3 1\nLIMIT: RB 4 2\nLIMIT: WR 4 2\nLIMIT: TE 2 1\nLIMIT: K 2 1\n"
    "LIMIT: ST 2 1\nLIMIT: LB 2 1\nLIMIT: DB 2 1\nLIMIT: DT 1 1\n";

// The tests tell three results apart by status: 0 for a run that succeeded, also when it had
// nothing to change, 1 for a file refused because of its contents, 2 for a run that could not
// start.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

class RulesSetupTest : public ::testing::Test {
 protected:
  // Each test starts from a league that leaguesetup itself made. The check is an EXPECT because
  // gtest's ASSERT macros return from the function and cannot be used in a constructor. The set-up
  // leaves one log entry, which later counts of the log include.
  RulesSetupTest() {
    temp.write("league.txt", kLeague);
    std::ostringstream out, err;
    EXPECT_EQ(leaguesetup({temp.file("league.txt"), dir()}, out, err), 0) << err.str();
  }
  std::string dir() const { return temp.file("league"); }
  // A missing file reads as "(no file)", so one EXPECT_EQ can check either the exact bytes or the
  // absence of the file, and an empty file is not mistaken for a missing one.
  std::string stored(const std::string& name) const {
    return fs::exists(dir() + "/" + name) ? temp.read("league/" + name) : "(no file)";
  }
  // The program's --rules (the suite's table of families).
  Outcome program(const std::string& lines) {
    // The same file name is used on each call, so messages start with this path and log entries
    // end in "from rules.txt". A second call overwrites the lines of the first.
    temp.write("rules.txt", lines);
    std::ostringstream out, err;
    const int status = leaguesetup({"--rules", temp.file("rules.txt"), dir()}, out, err);
    return {status, out.str(), err.str()};
  }
  // --rules with the tests' table of families.
  Outcome with_test_families(const std::string& lines) {
    temp.write("rules.txt", lines);
    std::ostringstream out, err;
    // This goes past the argument parsing of leaguesetup and hands over the table directly,
    // because the PACE and EXTRA lines of these tests are rules of testrules::kFamilies.
    const int status = set_league_rules(temp.file("rules.txt"), dir(), testrules::kFamilies, out, err);
    return {status, out.str(), err.str()};
  }
  // Overwrites two bytes in place at offset 443. Opening for both in and out keeps the rest of the
  // file, where out alone would truncate it. The text must hold at least two characters, so a
  // one-digit week is padded: "3 " makes week 3 current and weeks 1 and 2 played.
  void set_week(const std::string& week) {
    std::fstream file(dir() + "/SYSTEMP.DAT", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(443);
    file.write(week.data(), 2);
  }
  // Flattens each entry to its kind, a blank and its detail, such as "RULES EXTRA removed". The
  // newest entry comes last, so tests look at back() or at the tail.
  std::vector<std::string> log() const {
    std::vector<std::string> lines;
    for (const LogEntry& entry : read_league_log(dir() + "/" + leaguelog::FILENAME).entries)
      lines.push_back(entry.kind + " " + entry.detail);
    return lines;
  }
  TempDirectory temp;
};

TEST_F(RulesSetupTest, ScheduleLinesChangeTheScheduleAsScheduleDoes) {
  Outcome run = program("# the season's games\nWEEK 1: 1-2, 3-4\nWEEK 2: 1-3, 2-4\nWEEK 3: 1-4\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(stored("SCHEDULE.DAT"), "WEEK 1: 1-2, 3-4\r\nWEEK 2: 1-3, 2-4\r\nWEEK 3: 1-4\r\n");
  EXPECT_EQ(stored("RULES.DAT"), "(no file)") << "no rule line of a family: no RULES.DAT";
  EXPECT_EQ(log().back(), "SCHEDULE schedule set from rules.txt");
  EXPECT_NE(run.out.find("the schedule set"), std::string::npos) << run.out;

  set_week("3 ");  // weeks 1 and 2 are played
  const std::string before = stored("SCHEDULE.DAT");
  run = program("WEEK 1: 2-1, 4-3\nWEEK 2: 1-4, 2-3\nWEEK 9: 1-9\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, temp.file("rules.txt") + ":2: week 2 has been played; its games cannot change\n" +
                         temp.file("rules.txt") +
                         ":3: no franchise 9: the league has 4 (numbered in the order of its franchises)\n"
                         "leaguesetup: rules not changed\n");
  EXPECT_EQ(stored("SCHEDULE.DAT"), before);

  run = program("SCHEDULE: ROUND ROBIN WEEKS 4\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("weeks 1 to 2 are played and keep their games"), std::string::npos) << run.out;
  // Four franchises give three rounds, and the rounds are counted from week 1 even when the first
  // weeks are kept. Week 3 therefore gets the third round, 1-2, 3-4, and week 4 starts over with
  // the first, 1-4, 2-3.
  EXPECT_EQ(stored("SCHEDULE.DAT"), "WEEK 1: 1-2, 3-4\r\nWEEK 2: 1-3, 2-4\r\nWEEK 3: 1-2, 3-4\r\nWEEK 4: 1-4, 2-3\r\n");
}

// A line no family owns refuses the whole file: its schedule lines too.
TEST_F(RulesSetupTest, AnUnknownKeywordRefusesTheWholeFileByLine) {
  if (family_of("PACE") != nullptr) GTEST_SKIP() << "the suite's table holds a PACE family";
  const Outcome run = program("WEEK 1: 1-2\nPACE: 5\nLEAGUE: ANOTHER NAME\nno colon\n");
  EXPECT_EQ(run.status, 1);
  const std::string file = temp.file("rules.txt");
  // The list of accepted keywords is taken from the table itself, so a family added to the suite
  // does not break the expected text.
  const std::string known = family_names(rule_families());
  const std::string accepted = "the rule lines are SCHEDULE, WEEK n" + (known.empty() ? "" : ", " + known);
  EXPECT_EQ(run.err, file + ":2: \"PACE\" is no rule line: " + accepted + "\n" + file +
                         ":3: \"LEAGUE\" is no rule line: " + accepted + "\n" + file +
                         ":4: expected \"KEYWORD: value\", found \"no colon\"\n"
                         "leaguesetup: rules not changed\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(stored("SCHEDULE.DAT"), "(no file)");
  EXPECT_EQ(log().size(), 1u) << "the set-up's line only";
}

TEST_F(RulesSetupTest, AFileWithoutARuleLineIsRefused) {
  // Blank lines and comments do not count as rule lines. The error names the file without a line
  // number, since there is no line to blame.
  for (const std::string lines : {"", "\n\n", "# only a comment\n"}) {
    const Outcome run = program(lines);
    EXPECT_EQ(run.status, 1) << lines;
    EXPECT_EQ(run.err, temp.file("rules.txt") + ": the file holds no rule line\nleaguesetup: rules not changed\n");
  }
}

TEST_F(RulesSetupTest, RulesOfNoLeagueCannotRunAndWriteNothing) {
  const std::string empty = temp.file("empty");
  fs::create_directories(empty);
  temp.write("rules.txt", "WEEK 1: 1-2\n");
  std::ostringstream out, err;
  EXPECT_EQ(leaguesetup({"--rules", temp.file("rules.txt"), empty}, out, err), 2);
  EXPECT_NE(err.str().find("holds no league"), std::string::npos) << err.str();
  // The directory exists but holds no league. Checking that it is still empty also rules out a
  // stray log or schedule file.
  EXPECT_TRUE(fs::is_empty(empty));
}

// The same file again changes nothing: no file is written, nothing is logged.
TEST_F(RulesSetupTest, TheSameFileTwiceChangesNothingTheSecondTime) {
  // SCHEDULE stands first here, yet the message and the log give PACE, EXTRA and then the
  // schedule: the order is fixed and does not follow the file.
  const std::string lines = "SCHEDULE: ROUND ROBIN WEEKS 3\nPACE: 4\nEXTRA: ON\n";
  Outcome run = with_test_families(lines);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Rules of " + dir() + " set from " + temp.file("rules.txt") + ": PACE set, EXTRA set, the schedule set.\n");
  const std::vector<std::string> logged = log();
  // The league's set-up entry comes before these, so only the last three are compared.
  EXPECT_EQ(std::vector<std::string>(logged.end() - 3, logged.end()),
            (std::vector<std::string>{"RULES PACE set from rules.txt", "RULES EXTRA set from rules.txt",
                                      "SCHEDULE schedule set from rules.txt"}));
  const std::string rules = stored("RULES.DAT");
  // Equal contents would not reveal a rewrite with the same bytes; the modification time would.
  const auto written = fs::last_write_time(dir() + "/RULES.DAT");
  EXPECT_EQ(rules, "PACE: 4\r\nEXTRA: ON\r\n");
  // The added comment line makes the file's text differ while its rules stay the same, so the run
  // must compare rules and not text.
  run = with_test_families("# again\n" + lines);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("nothing written"), std::string::npos) << run.out;
  EXPECT_EQ(log(), logged);
  EXPECT_EQ(stored("RULES.DAT"), rules);
  EXPECT_EQ(fs::last_write_time(dir() + "/RULES.DAT"), written);
}

// Each family FILE names is replaced (NONE removes it); the others stay.
TEST_F(RulesSetupTest, AFamilysLinesReplaceItsLinesAndNoneRemovesThem) {
  // The steps run in order on one league, and each starts from the RULES.DAT the step before left.
  // "pace: 6" replaces the whole family, so the PACE NOTE line goes as well although it is not
  // named. In the last step EXTRA is already gone, so only the PACE removal is logged, and with no
  // family left the file itself is deleted.
  const struct {
    std::string lines;
    std::string rules;  // RULES.DAT afterwards
    std::string logged;
  } steps[] = {
      {"EXTRA: OFF\nPACE: 5\nPACE NOTE: mid  season\n", "PACE: 5\r\nPACE NOTE: mid season\r\nEXTRA: OFF\r\n",
       "RULES PACE set from rules.txt|RULES EXTRA set from rules.txt"},
      {"pace: 6\n", "PACE: 6\r\nEXTRA: OFF\r\n", "RULES PACE set from rules.txt"},
      {"EXTRA: none\n", "PACE: 6\r\n", "RULES EXTRA removed"},
      {"EXTRA: NONE\nPACE: NONE\n", "(no file)", "RULES PACE removed"},
  };
  for (const auto& step : steps) {
    const std::size_t logged_before = log().size();
    const Outcome run = with_test_families(step.lines);
    ASSERT_EQ(run.status, 0) << step.lines << run.err;
    EXPECT_EQ(stored("RULES.DAT"), step.rules) << step.lines;
    std::string logged;
    // Joins just the entries this step added, with "|" between them. An unexpected extra entry
    // would therefore fail the comparison.
    for (std::size_t i = logged_before; i < log().size(); ++i) logged += (logged.empty() ? "" : "|") + log()[i];
    EXPECT_EQ(logged, step.logged) << step.lines;
  }
}

// Every fault of FILE, and of the families it keeps (named by RULES.DAT's
// line), is reported before anything is written.
TEST_F(RulesSetupTest, FaultsAgainstTheLeagueRefuseTheWholeFile) {
  ASSERT_EQ(with_test_families("EXTRA: ON\nWEEK 9: 1-2\nPACE: 8\n").status, 0);
  set_week("7 ");
  const std::string rules = stored("RULES.DAT");
  const std::string schedule = stored("SCHEDULE.DAT");
  const std::string file = temp.file("rules.txt");
  const std::string rules_dat = dir() + "/RULES.DAT";
  const struct {
    std::string lines;
    std::string err;
  } cases[] = {
      {"PACE: 6\n", file + ":1: week 6 has been played\n"},
      {"PACE: NONE\nPACE NOTE: x\n", file +
                                         ":1: NONE removes the PACE lines: it stands alone, with no other line of "
                                         "theirs\n" +
                                         file + ":1: PACE takes a week 1 to 20, not \"NONE\"\n"},
      {"WEEK 9:\n", rules_dat + ":2: EXTRA: ON needs a head-to-head schedule\n"},
      {"EXTRA: MAYBE\nPACE: 30\nWEEK 3: 1-2\n", file + ":1: EXTRA is ON or OFF, not \"MAYBE\"\n" + file +
                                                    ":2: PACE takes a week 1 to 20, not \"30\"\n" + file +
                                                    ":3: week 3 has been played; its games cannot change\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = with_test_families(c.lines);
    EXPECT_EQ(run.status, 1) << c.lines;
    EXPECT_EQ(run.err, c.err + "leaguesetup: rules not changed\n") << c.lines;
    EXPECT_EQ(stored("RULES.DAT"), rules) << c.lines;
    EXPECT_EQ(stored("SCHEDULE.DAT"), schedule) << c.lines;
  }
}

TEST_F(RulesSetupTest, AFaultyRulesFileOfTheLeagueIsNamedAndNothingChanges) {
  // Puts a line without a colon into the league's own file, past the checks of --rules. The
  // temporary stream closes at the end of the statement, so the bytes are on disk before the run.
  std::ofstream(dir() + "/RULES.DAT", std::ios::binary) << "PACE: 5\r\nPACE\r\n";
  const Outcome run = with_test_families("EXTRA: OFF\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, dir() +
                         "/RULES.DAT:2: expected \"KEYWORD: value\", found \"PACE\"\n"
                         "leaguesetup: rules not changed\n");
  EXPECT_EQ(stored("RULES.DAT"), "PACE: 5\r\nPACE\r\n");
}

TEST(RulesUsageTest, TheOptionIsDocumentedAndMisuseCannotRun) {
  std::ostringstream help, ignored;
  EXPECT_EQ(leaguesetup({"--help"}, help, ignored), 0);
  EXPECT_NE(help.str().find("leaguesetup --rules FILE [DIR]"), std::string::npos);
  // Covers a missing FILE, too many arguments and --rules combined with other options. These end
  // with status 2 and the usage text, unlike a faulty rules file, which gives 1.
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{"--rules"},
                                             {"--rules", "a", "b", "c"},
                                             {"--rules", "a", "--force", "b"},
                                             {"--rules", "a", "--schedule", "b"},
                                             {"--rules", "a", "--remove-schedule"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(leaguesetup(wrong, out, err), 2) << wrong.size();
    EXPECT_NE(err.str().find("usage: leaguesetup"), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// The DEFENSIVE LINEMEN family: set for an existing league, a value other than
// LB or NONE refused by line, NONE removing it.
TEST_F(RulesSetupTest, TheDefensiveLinemenChoiceIsSetCheckedAndRemoved) {
  // An empty error means that the messages of the step are not checked. The rules are those
  // expected after the step, so a refused step repeats the value of the step before.
  struct Step {
    std::string lines;
    int status;
    std::string rules;
    std::string error;
  };
  const Step steps[] = {
      {"DEFENSIVE LINEMEN:  lb\n", 0, "DEFENSIVE LINEMEN: lb\r\n", ""},
      {"# imports\nDEFENSIVE LINEMEN: DL\n", 1, "DEFENSIVE LINEMEN: lb\r\n",
       ":2: DEFENSIVE LINEMEN is LB (imported as linebackers) or NONE (left out), not \"DL\""},
      {"DEFENSIVE LINEMEN: LB\nDEFENSIVE LINEMEN: LB\n", 1, "DEFENSIVE LINEMEN: lb\r\n",
       ":2: a second DEFENSIVE LINEMEN line (the first is line 1)"},
      {"DEFENSIVE LINEMEN: NONE\n", 0, "(no file)", ""},
  };
  for (const Step& step : steps) {
    const Outcome run = program(step.lines);
    EXPECT_EQ(run.status, step.status) << step.lines << run.err;
    EXPECT_EQ(stored("RULES.DAT"), step.rules) << step.lines;
    if (!step.error.empty()) {
      EXPECT_NE(run.err.find(step.error), std::string::npos) << step.lines << run.err;
    }
  }
}

// The WAIVERS family in the suite's table: set, refused by line, removed.
TEST_F(RulesSetupTest, TheWaiverRuleIsSetCheckedAndRemoved) {
  // Runs of blanks are reduced to one when the line is stored.
  Outcome set = program("WAIVERS:  BUDGET  100\n");
  EXPECT_EQ(set.status, 0) << set.err << set.out;
  EXPECT_EQ(stored("RULES.DAT"), "WAIVERS: BUDGET 100\r\n");
  const Outcome refused = program("# claims\nWAIVERS: BUDGET 10.5\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(":2: WAIVERS: the budget must be a whole number from 0 to 99999, not \"10.5\""),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(stored("RULES.DAT"), "WAIVERS: BUDGET 100\r\n") << "nothing changed";
  // A different form of the rule takes the place of the BUDGET line instead of being added next to
  // it.
  const Outcome rolling = program("WAIVERS: PRIORITY ROLLING\n");
  EXPECT_EQ(rolling.status, 0) << rolling.err;
  EXPECT_EQ(stored("RULES.DAT"), "WAIVERS: PRIORITY ROLLING\r\n");
  const Outcome removed = program("WAIVERS: NONE\n");
  EXPECT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(stored("RULES.DAT"), "(no file)");
}

}  // namespace
}  // namespace league
