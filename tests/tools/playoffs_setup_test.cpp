// Playoff lines at set-up and through --rules: refused by line, kept in RULES.DAT,
// and a round robin without WEEKS ending the week before the playoffs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/playoffs.h"
#include "data/text.h"
#include "tests/support/temp_directory.h"
#include "tools/leaguesetup.h"
#include "tools/leaguesetup_description.h"

namespace league {
namespace {

namespace fs = std::filesystem;

// Six franchises; the lines under test follow from line 17.
const std::string kLeague =
    "LEAGUE: SUNDAY SCRIBBLERS\n"
    "FRANCHISE: BLUE DEVILS\nFRANCHISE: MUDDY BOOTS\nFRANCHISE: LATE HITTERS\n"
    "FRANCHISE: GRIDIRON GANG\nFRANCHISE: IRON HOGS\nFRANCHISE: SUNDAY BEST\n"
    "LIMIT: QB 3 1\nLIMIT: RB 4 2\nLIMIT: WR 4 2\nLIMIT: TE 2 1\nLIMIT: K 2 1\n"
    "LIMIT: ST 2 1\nLIMIT: LB 2 1\nLIMIT: DB 2 1\nLIMIT: DT 1 1\n";

// Gives the last week from 1 to kWeeks that has games, or 0 when none has. The scan runs to the
// end instead of stopping at the first empty week, so an idle week in mid-season does not hide
// later games. The week number is itself the index, and slot 0 is not read.
int last_week_with_games(const Schedule& schedule) {
  int last = 0;
  for (int week = 1; week <= kWeeks; ++week) {
    if (!schedule.weeks[static_cast<std::size_t>(week)].empty()) last = week;
  }
  return last;
}

TEST(PlayoffDescriptionTest, ARoundRobinWithoutWeeksEndsTheWeekBeforeThePlayoffs) {
  struct Case {
    std::string lines;
    int last_regular_week;
  };
  // The second case puts the playoff line first and in small letters, so the cut cannot depend on
  // the order of the lines: playoffs from week 18 end the round robin in week 17. An explicit
  // WEEKS 10 stays 10 although week 11 is free too, and NONE leaves all 20 weeks.
  for (const Case& c : std::vector<Case>{{"SCHEDULE: ROUND ROBIN\nPLAYOFFS: 4 TEAMS WEEKS 15-16\n", 14},
                                         {"playoffs: 6 teams weeks 18-20\nSCHEDULE: ROUND ROBIN\n", 17},
                                         {"SCHEDULE: ROUND ROBIN WEEKS 10\nPLAYOFFS: 2 TEAMS WEEKS 12-12\n", 10},
                                         {"SCHEDULE: ROUND ROBIN\nPLAYOFFS: NONE\n", 20}}) {
    const DescriptionResult result = parse_description(kLeague + c.lines);
    // The streamed message is evaluated only when the assertion fails, so errors.front() is not
    // reached for a description that parsed.
    ASSERT_TRUE(result.ok()) << c.lines << format_error("D", result.errors.front());
    EXPECT_EQ(last_week_with_games(result.description.schedule), c.last_regular_week) << c.lines;
  }
}

TEST(PlayoffDescriptionTest, RefusedByLine) {
  struct Case {
    std::string lines;  // from line 17
    std::string errors;
  };
  // Six teams need three rounds, so a start in week 14 means 14, 15 and 16, and 14-15 is one week
  // short. A schedule of 16 weeks overlaps playoffs 15-16 twice, but only week 15, the first
  // clash, is named. For 19-21 the end past week 20 is the one error expected, although four teams
  // are given three weeks.
  const std::vector<Case> cases{
      {"PLAYOFFS: 8 TEAMS WEEKS 15-17\n", "D:17: 8 teams in the playoffs, but the league has 6 franchises\n"},
      {"SCHEDULE: ROUND ROBIN WEEKS 16\nPLAYOFFS: 4 TEAMS WEEKS 15-16\n",
       "D:18: the regular season has games in week 15: the playoffs (weeks 15-16) must begin after its last week\n"},
      {"WEEK 16: 1-2\nPLAYOFFS: 2 TEAMS WEEKS 16-16\n",
       "D:18: the regular season has games in week 16: the playoffs (weeks 16-16) must begin after its last week\n"},
      {"PLAYOFFS: 4 TEAMS WEEKS 19-21\n", "D:17: the playoffs must end by week 20, not week 21\n"},
      {"PLAYOFFS: 6 TEAMS WEEKS 14-15\n", "D:17: 6 teams play 3 rounds, one a week: weeks 14-16, not 14-15\n"},
      {"CONSOLATION: YES\n", "D:17: CONSOLATION needs a PLAYOFFS line with a bracket\n"},
  };
  for (const Case& c : cases) {
    const DescriptionResult result = parse_description(kLeague + c.lines);
    std::string errors;
    for (const DescriptionError& error : result.errors) errors += format_error("D", error) + "\n";
    EXPECT_EQ(errors, c.errors) << c.lines;
  }
}

// Exit status and error text of one --rules run; the normal output is dropped.
struct RulesRun {
  int status = 0;
  std::string err;
};

// Googletest builds a new fixture for each test, so every test starts from its own league with a
// full round robin. Within one test the runs share that league, and each sees what the run before
// it left.
class PlayoffRulesTest : public ::testing::Test {
 protected:
  PlayoffRulesTest() {
    temp.write("league.txt", kLeague + "SCHEDULE: ROUND ROBIN\n");
    std::ostringstream out, err;
    // A fatal ASSERT cannot be used in a constructor, so a failed set-up is only recorded here and
    // the test body still runs.
    EXPECT_EQ(leaguesetup({temp.file("league.txt"), dir()}, out, err), 0) << err.str();
  }
  std::string dir() const { return temp.file("league"); }
  RulesRun rules(const std::string& lines) {
    temp.write("rules.txt", lines);
    std::ostringstream out, err;
    // Braced initializers are evaluated from left to right, so leaguesetup has filled err before
    // err.str() reads it. Swapping the members of RulesRun would break this.
    return {leaguesetup({"--rules", temp.file("rules.txt"), dir()}, out, err), err.str()};
  }
  // A missing file gives the marker "(no file)", which keeps it apart from an empty one; restore()
  // understands the same marker.
  std::string stored(const std::string& name) const {
    return fs::exists(dir() + "/" + name) ? temp.read("league/" + name) : "(no file)";
  }
  // Patches the current week in place, two bytes at offset 443. Opening for both input and output
  // keeps the rest of the file, where output alone would truncate it. The write takes exactly two
  // bytes, so the digits are padded to that width first.
  void set_week(int week) {
    const std::string digits = LJUST(std::to_string(week), 2);
    std::fstream file(dir() + "/SYSTEMP.DAT", std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(443);
    file.write(digits.data(), 2);
  }
  // A league file as given; "(no file)" removes it.
  void restore(const std::string& name, const std::string& text) const {
    // Removing a file that is not there is no error, so this works whatever the previous case left
    // behind.
    fs::remove(dir() + "/" + name);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next run reads it. Binary mode keeps the CR LF pairs as given.
    if (text != "(no file)") std::ofstream(dir() + "/" + name, std::ios::binary) << text;
  }
  TempDirectory temp;
};

// The league's round robin runs to week 20: playoffs alone overlap it; with the
// round robin given again it ends the week before them.
TEST_F(PlayoffRulesTest, ForAnExistingLeagueTheRoundRobinMakesRoomForThePlayoffs) {
  // No SCHEDULE line is given, so the stored round robin stands and its games in week 20 meet the
  // playoffs.
  RulesRun run = rules("PLAYOFFS: 2 TEAMS WEEKS 20-20\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, temp.file("rules.txt") +
                         ":1: the regular season has games in week 20: the playoffs (weeks 20-20) must begin after "
                         "its last week\nleaguesetup: rules not changed\n");
  EXPECT_EQ(stored("RULES.DAT"), "(no file)");

  run = rules("SCHEDULE: ROUND ROBIN\nPLAYOFFS: 4 teams weeks 15-16\nCONSOLATION: yes\n");
  ASSERT_EQ(run.status, 0) << run.err;
  // Values keep their case, as in a description; the playoff lines read either.
  EXPECT_EQ(stored("RULES.DAT"), "PLAYOFFS: 4 teams weeks 15-16\r\nCONSOLATION: yes\r\n");
  std::vector<RuleFault> faults;
  EXPECT_EQ(read_playoff_rule(dir(), faults), (PlayoffRule{4, 15, 16, true}));
  EXPECT_TRUE(faults.empty());
  const std::string schedule = stored("SCHEDULE.DAT");
  // Week 14 must be present and week 15 absent: together they show that the schedule was rewritten
  // and ends exactly one week before the playoffs.
  EXPECT_NE(schedule.find("WEEK 14: "), std::string::npos) << schedule;
  EXPECT_EQ(schedule.find("WEEK 15: "), std::string::npos) << schedule;
}

// Once a playoff week is played its bracket stands: the PLAYOFFS and CONSOLATION
// lines cannot change (NONE included), and new lines cannot reach back into a
// week played. Every case starts from the round robin of weeks 1-14 (or no
// schedule at all) and the RULES.DAT given.
TEST_F(PlayoffRulesTest, PlayedPlayoffWeeksKeepTheirLines) {
  // This run is needed for its schedule, which ends in week 14; the text is saved so that each
  // case can put it back.
  ASSERT_EQ(rules("SCHEDULE: ROUND ROBIN\nPLAYOFFS: 4 TEAMS WEEKS 15-16\n").status, 0);
  const std::string round_robin = stored("SCHEDULE.DAT");
  const std::string four = "PLAYOFFS: 4 TEAMS WEEKS 15-16\r\n";
  // A marker for the table, not file contents: the last check replaces it with the case's own
  // rules_dat.
  const std::string kept = "(no change)";
  const std::string file = temp.file("rules.txt") + ":";
  struct Case {
    std::string what;
    std::string rules_dat;  // RULES.DAT before
    bool schedule;          // the round robin; else a points league
    int week;               // the league's current week
    std::string lines;
    std::string err;  // empty: accepted
    std::string rules_after;
  };
  const std::vector<Case> cases{
      {"before the first playoff week is played the bracket may change", four, true, 15,
       "PLAYOFFS: 2 TEAMS WEEKS 15-15\n", "", "PLAYOFFS: 2 TEAMS WEEKS 15-15\r\n"},
      {"and may go", four, true, 15, "PLAYOFFS: NONE\n", "", "(no file)"},
      {"in the final's week the semifinals are played", four, true, 16, "PLAYOFFS: 2 TEAMS WEEKS 16-16\n",
       "1: the PLAYOFFS lines cannot change: week 15, the first they decide, has been played (the league is in "
       "week 16)",
       kept},
      {"nor may they go", four, true, 16, "# mid-playoffs\nPLAYOFFS: NONE\n",
       "2: the PLAYOFFS lines cannot change: week 15, the first they decide, has been played (the league is in "
       "week 16)",
       kept},
      {"nor gain a consolation", four, true, 16, "PLAYOFFS: 4 TEAMS WEEKS 15-16\nCONSOLATION: YES\n",
       "1: the PLAYOFFS lines cannot change: week 15, the first they decide, has been played (the league is in "
       "week 16)",
       kept},
      {"nor lose it", four + "CONSOLATION: YES\r\n", true, 16, "PLAYOFFS: 4 TEAMS WEEKS 15-16\n",
       "1: the PLAYOFFS lines cannot change: week 15, the first they decide, has been played (the league is in "
       "week 16)",
       kept},
      {"after the final the champion stands", four, true, 17, "PLAYOFFS: NONE\n",
       "1: the PLAYOFFS lines cannot change: week 15, the first they decide, has been played (the league is in "
       "week 17)",
       kept},
      {"the same bracket given again, in other letters, changes nothing that counts", four, true, 16,
       "PLAYOFFS: 4 teams weeks 15-16\n", "", "PLAYOFFS: 4 teams weeks 15-16\r\n"},
      {"a points league's new playoffs cannot begin in a week played", "(no file)", false, 13,
       "PLAYOFFS: 2 TEAMS WEEKS 12-12\n",
       "1: the PLAYOFFS lines would decide week 12, which has been played (the league is in week 13)", kept},
      {"nor move back into one", "PLAYOFFS: 2 TEAMS WEEKS 14-14\r\n", false, 14, "PLAYOFFS: 2 TEAMS WEEKS 13-13\n",
       "1: the PLAYOFFS lines would decide week 13, which has been played (the league is in week 14)", kept},
      {"but may begin in the league's week", "(no file)", false, 13, "PLAYOFFS: 2 TEAMS WEEKS 13-13\n", "",
       "PLAYOFFS: 2 TEAMS WEEKS 13-13\r\n"},
  };
  // Rules, schedule and week are all set again for each case, so an accepted change does not reach
  // the next one and the cases may stand in any order.
  for (const Case& c : cases) {
    restore("RULES.DAT", c.rules_dat);
    restore("SCHEDULE.DAT", c.schedule ? round_robin : "(no file)");
    set_week(c.week);
    const RulesRun run = rules(c.lines);
    if (c.err.empty()) {
      EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    } else {
      EXPECT_EQ(run.status, 1) << c.what;
      EXPECT_EQ(run.err, file + c.err + "\nleaguesetup: rules not changed\n") << c.what;
    }
    EXPECT_EQ(stored("RULES.DAT"), c.rules_after == kept ? c.rules_dat : c.rules_after) << c.what;
  }
}

}  // namespace
}  // namespace league
