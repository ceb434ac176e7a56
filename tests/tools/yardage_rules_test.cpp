// The YARDAGE family among the league's rule lines: set in the description,
// changed and removed by leaguesetup --rules, faults named by line, and checked
// by leaguecheck in RULES.DAT.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/yardage.h"
#include "tests/support/temp_directory.h"
#include "tools/leaguecheck.h"
#include "tools/leaguesetup.h"

namespace league {
namespace {

namespace fs = std::filesystem;

const std::string kLeague =
    "LEAGUE: SUNDAY SCRIBBLERS\n"
    "FRANCHISE: BLUE DEVILS\nFRANCHISE: MUDDY BOOTS\n"
    "LIMIT: QB 3 1\nLIMIT: RB 4 2\nLIMIT: WR 4 2\nLIMIT: TE 2 1\nLIMIT: K 2 1\n"
    "LIMIT: ST 2 1\nLIMIT: LB 2 1\nLIMIT: DB 2 1\nLIMIT: DT 1 1\n";

// Both streams are kept, because the leaguecheck test searches them together.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// The helpers run the real tools on one league directory per test. setup() has to come first,
// since rules() and check() work on the league it creates.
class YardageRulesTest : public ::testing::Test {
 protected:
  std::string dir() const { return temp.file("league"); }
  std::string stored() const { return fs::exists(dir() + "/RULES.DAT") ? temp.read("league/RULES.DAT") : "(no file)"; }
  // Appends the extra lines to kLeague and passes --force each time, so one test can call it
  // repeatedly on the same directory.
  Outcome setup(const std::string& extra) {
    temp.write("league.txt", kLeague + extra);
    std::ostringstream out, err;
    const int status = leaguesetup({"--force", temp.file("league.txt"), dir()}, out, err);
    return {status, out.str(), err.str()};
  }
  Outcome rules(const std::string& lines) {
    temp.write("rules.txt", lines);
    std::ostringstream out, err;
    // The status is taken in a statement of its own, before the streams are read for the result.
    const int status = leaguesetup({"--rules", temp.file("rules.txt"), dir()}, out, err);
    return {status, out.str(), err.str()};
  }
  Outcome check() {
    std::ostringstream out, err;
    const int status = leaguecheck({dir()}, out, err);
    return {status, out.str(), err.str()};
  }
  TempDirectory temp;
};

TEST_F(YardageRulesTest, TheDescriptionsYardageLinesGoToRulesDat) {
  // The double blank and the small letters are deliberate input for the canonical form checked
  // below.
  const Outcome run = setup("YARDAGE PRESET: half  ppr\nyardage k: RUSHING 10 = 0\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Stored canonical: the keyword in upper case, single blanks; the value keeps its case.
  EXPECT_EQ(stored(), "YARDAGE PRESET: half ppr\r\nYARDAGE K: RUSHING 10 = 0\r\n");
  const YardageRead read = read_league_yardage(dir());
  EXPECT_TRUE(read.faults.empty());
  // The stored lines must also read back as figures: the preset gives group 3 the pair 1 and 50
  // for receptions, and the K line gives group 5 the pair 10 and 0 for rushing.
  EXPECT_EQ(read.rules.rule(3, YardageFigure::receptions), (FigureRule{1, 50}));
  EXPECT_EQ(read.rules.rule(5, YardageFigure::rushing), (FigureRule{10, 0}));
  EXPECT_EQ(check().status, 0) << check().out;
}

TEST_F(YardageRulesTest, AFaultyYardageLineOfTheDescriptionIsNamedByLine) {
  struct Case {
    std::string line;
    std::string error;
  };
  const std::vector<Case> cases{
      {"YARDAGE QB: PASSING = 1", ":13: PASSING needs the yards the points are for (e.g. PASSING 10 = 1)"},
      {"YARDAGE OL: RUSHING 10 = 1", ":13: \"OL\" is no group of positions"},
      {"YARDAGE PRESET: FULL", ":13: unknown preset \"FULL\": give STANDARD, HALF PPR or PPR"},
  };
  // The cases share one directory, so the check for RULES.DAT also shows that no earlier refused
  // case left one behind.
  for (const Case& c : cases) {
    const Outcome run = setup(c.line + "\n");
    EXPECT_NE(run.status, 0) << "input: " << c.line;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << "input: " << c.line << "\n" << run.err;
    EXPECT_FALSE(fs::exists(dir() + "/RULES.DAT")) << "input: " << c.line;
  }
}

TEST_F(YardageRulesTest, RulesReplacesTheFamilysLinesAndNoneRemovesThem) {
  ASSERT_EQ(setup("YARDAGE PRESET: STANDARD\n").status, 0);
  // A preset and a line for a single group may stand together; only the same figure set twice for
  // one group is a fault, as the next run shows.
  Outcome run = rules("YARDAGE PRESET: PPR\nYARDAGE QB: PASSING 20 = 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(stored(), "YARDAGE PRESET: PPR\r\nYARDAGE QB: PASSING 20 = 1\r\n");
  // A fault refuses the whole file, by line; nothing changes.
  run = rules("YARDAGE PRESET: HALF PPR\nYARDAGE WR: RECEIVING 10 = 1\nYARDAGE WR: RECEIVING 20 = 1\n");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find(":3: RECEIVING for WR is set on line 2 as well"), std::string::npos) << run.err;
  EXPECT_EQ(stored(), "YARDAGE PRESET: PPR\r\nYARDAGE QB: PASSING 20 = 1\r\n");
  // The yardage lines were all that RULES.DAT held, so removing them removes the file, and reading
  // the league then finds no yardage rules.
  run = rules("YARDAGE: NONE\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(stored(), "(no file)");
  EXPECT_FALSE(read_league_yardage(dir()).rules.any);
}

TEST_F(YardageRulesTest, LeaguecheckNamesAFaultyYardageLineOfRulesDat) {
  ASSERT_EQ(setup("").status, 0);
  temp.write("league/RULES.DAT", "YARDAGE PRESET: PPR\r\nYARDAGE QB: PASSING 25 = 0.125\r\n");
  const Outcome run = check();
  EXPECT_NE(run.status, 0);
  // The streams are joined because the test does not fix which of them carries the fault.
  EXPECT_NE((run.out + run.err).find("RULES.DAT"), std::string::npos) << run.out << run.err;
  EXPECT_NE((run.out + run.err).find("line 2"), std::string::npos) << run.out << run.err;
  EXPECT_NE((run.out + run.err).find("the points \"0.125\" are no number"), std::string::npos) << run.out << run.err;
}

}  // namespace
}  // namespace league
