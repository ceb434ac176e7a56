/*
 * Runs the league set-up program in process on a description text in a temporary directory and
 * reads back the files it leaves. The fixture writes league.txt before a test starts, and set_up
 * passes its path and the league directory on, so a test steers the outcome by rewriting the
 * description or preparing the directory first. The checks cover what a good run writes, what a
 * refused run must leave untouched, what --force replaces, and how the lock and the league log
 * behave. One test goes past the program and calls parse_description and create_league itself.
 */
#include "tools/leaguesetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/records.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_rule_families.h"
#include "tools/leaguesetup_create.h"
#include "tools/leaguesetup_description.h"

namespace league {
namespace {

const std::string kDescription =
    "LEAGUE: SUNDAY SCRIBBLERS\n"
    "DRAFT ORDER: STRAIGHT\n"
    "LIMIT CHECKS: OFF\n"
    "FRANCHISE: BLUE DEVILS\n"
    "FRANCHISE: MUDDY BOOTS\n"
    "FRANCHISE: LATE HITTERS\n"
    "LIMIT: QB 3 1\nLIMIT: RB 4 2\nLIMIT: WR 4 2\nLIMIT: TE 2 1\nLIMIT: K 2 1\n"
    "LIMIT: ST 2 1\nLIMIT: LB 2 1\nLIMIT: DB 2 1\nLIMIT: DT 1 1\n"
    "SCORE QB: RUN 0-99 6\n"
    "PLAYER: QUILLFEATHER, ARLO, QB, Chicago, 12\n"
    "PLAYER: BRACKENRIDGE, , K, Kansas City, 3\n";

struct SetupRun {
  int status = 0;
  std::string out;
  std::string err;
};

SetupRun leaguesetup_with(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  SetupRun run;
  run.status = leaguesetup(arguments, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

class LeagueSetupTest : public ::testing::Test {
 protected:
  void SetUp() override { temp.write("league.txt", kDescription); }
  std::string league_dir() const { return temp.file("league"); }
  std::string league_file(const std::string& name) const { return league_dir() + "/" + name; }
  // Options go in front of the two paths, so set_up({"--force"}) passes --force, league.txt and
  // league in that order. The league directory is not made here; a test that needs it beforehand
  // creates it.
  SetupRun set_up(std::vector<std::string> extra = {}) {
    std::vector<std::string> arguments{temp.file("league.txt"), league_dir()};
    arguments.insert(arguments.begin(), extra.begin(), extra.end());
    return leaguesetup_with(arguments);
  }
  TempDirectory temp;
};

TEST_F(LeagueSetupTest, WritesTheLeagueFiles) {
  const SetupRun run = set_up();
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("3 franchises, 2 players (description read as UTF-8)"), std::string::npos) << run.out;

  const HandOver block = read_handover(league_file("KICKOFF.BLK"));
  EXPECT_EQ(block.LEAGUENAME, "SUNDAY SCRIBBLERS");
  EXPECT_EQ(block.DRAFTORDER, "1");
  EXPECT_EQ(block.WEEK, "1 ");

  // SYSTEMP.DAT holds every item at the position the hand-over file names.
  Files files(block);
  files.open(league_file("SYSTEMP.DAT"), block.SYSFILE);
  League tables;
  tables.read_franchises(files, block);
  EXPECT_EQ(tables.FRANMENU, "BLUE DEVILS!MUDDY BOOTS!LATE HITTERS");
  // The nine first numbers of the LIMIT lines come before the nine second ones, in the order QB RB
  // WR TE K ST LB DB DT. QB 3 1 thus gives the leading 3 and the tenth number, 1.
  EXPECT_EQ(read_limits(files, block), "3 4 4 2 2 2 2 2 1 1 2 2 1 1 1 1 1 1 ");
  EXPECT_EQ(read_rule_flag(files, block), "1");
  EXPECT_EQ(read_week(files, block), "1 ");
  EXPECT_EQ(read_systemp_item(files, block.FRANFREEPOS, 4, "chain head"), "    ");
  ScoringTableValues scoring;
  // The description has a single SCORE line, RUN 0-99 6 for QB, so a table with that one range and
  // defaults elsewhere must format to the text in the file.
  scoring.group[1].ranges = {{0, 99, 6}};
  EXPECT_EQ(read_scoring_table(files, block), format_scoring_table(scoring));

  // The players as the roster program writes them; nobody drafted yet.
  std::vector<std::string> fields;
  files.OPENFILE(league_file("PLAYER.DAT"), 1, fields.emplace_back(), player::SPEC, 2);
  ASSERT_EQ(files.record_count(1, player::LENGTH), 2);
  files.GETDATA(fields, 1, player::LENGTH, 1, 2, player::SPEC);
  // Item 0 is the whole record and the fields follow from item 1. The name takes 20 columns, and
  // the position carries its number in front: QB is 1QB, K is 5K.
  EXPECT_EQ(fields[0], "QUILLFEATHER, ARLO  1QB Chicago   12  \r\n");
  files.GETDATA(fields, 1, player::LENGTH, 2, 2, player::SPEC);
  // An empty first name leaves the last name without a comma.
  EXPECT_EQ(fields[1], "BRACKENRIDGE");
  EXPECT_EQ(fields[2], "5K");
  // The club field holds ten characters, so Kansas City loses its last letter.
  EXPECT_EQ(fields[4], "Kansas Cit");
  EXPECT_EQ(temp.read("league/FRAN.DAT"), "");
}

TEST_F(LeagueSetupTest, FilesLeftByAKilledSetUpAreNotReused) {
  std::filesystem::create_directory(league_dir());
  // 2560 bytes is more than two player records or an empty FRAN.DAT need. A set-up that wrote into
  // an old .new file without emptying it would show in the sizes below.
  const std::string old_records(10 * 256, 'X');
  for (const std::string name : {"FRAN.DAT.new", "PLAYER.DAT.new", "SYSTEMP.DAT.new"})
    temp.write("league/" + name, old_records);
  ASSERT_EQ(set_up().status, 0);
  EXPECT_EQ(temp.read("league/FRAN.DAT").size(), 0u);
  EXPECT_EQ(temp.read("league/PLAYER.DAT").size(), 2 * player::LENGTH);
  EXPECT_EQ(temp.read("league/SYSTEMP.DAT").size(), static_cast<std::size_t>(systemp::FILE_BYTES));
  for (const auto& entry : std::filesystem::directory_iterator(league_dir()))
    EXPECT_NE(entry.path().extension(), ".new") << entry.path();
}

TEST_F(LeagueSetupTest, BadDescriptionWritesNothing) {
  temp.write("league.txt", kDescription + "PLAYER: NOBODY, , XX, Chicago, 1\n");
  const SetupRun run = set_up();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("league.txt:19: unknown position \"XX\""), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("no league written"), std::string::npos) << run.err;
  // The list has no league directory, so an error on the last line of the description must not
  // leave even an empty one behind.
  EXPECT_EQ(temp.names(), std::vector<std::string>{"league.txt"});
}

TEST_F(LeagueSetupTest, DirectoryAsDescriptionIsRefused) {
  // The arguments the wrong way round: the directory is no empty description.
  std::filesystem::create_directory(league_dir());
  const SetupRun run = leaguesetup_with({league_dir(), temp.file("league.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(league_dir() + " is not a regular file"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::is_empty(league_dir()));
  EXPECT_EQ(temp.read("league.txt"), kDescription);
}

TEST_F(LeagueSetupTest, ExistingLeagueIsKeptUnlessForced) {
  ASSERT_EQ(set_up().status, 0);
  const std::string systemp = temp.read("league/SYSTEMP.DAT");
  temp.write("league/PLAY.3", "an old week's plays\r\n");
  // Replaces the 17 bytes of SUNDAY SCRIBBLERS; the rest of the description stays the same.
  temp.write("league.txt", std::string(kDescription).replace(8, 17, "SECOND SEASON"));

  const SetupRun refused = set_up();
  EXPECT_EQ(refused.status, 1);
  // LEAGUE.LOG exists by now too but is not in the list: it does not count as a sign of a league,
  // while a play file such as PLAY.3 does.
  EXPECT_NE(refused.err.find("already holds a league (FRAN.DAT, KICKOFF.BLK, PLAY.3, PLAYER.DAT, SYSTEMP.DAT)"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(temp.read("league/SYSTEMP.DAT"), systemp);

  const SetupRun forced = set_up({"--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(read_handover(league_file("KICKOFF.BLK")).LEAGUENAME, "SECOND SEASON");
  // No working copy or backup may stay beside the league directory.
  EXPECT_EQ(temp.names(), (std::vector<std::string>{"league", "league.txt"}));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(league_dir())) {
    left.push_back(entry.path().filename().string());
  }
  // directory_iterator gives its entries in no fixed order. PLAY.3 must be gone, as its plays
  // belong to the replaced league, while the lock file and the log stay.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"FRAN.DAT", "KICKOFF.BLK", "LEAGUE.LCK", "LEAGUE.LOG", "PLAYER.DAT",
                                            "SYSTEMP.DAT"}));
  // The league log keeps the first league's set-up and goes on with the second's.
  const LogRead log = read_league_log(league_file("LEAGUE.LOG"));
  ASSERT_EQ(log.entries.size(), 2u);
  // With a start of 0, rfind can match at the front alone, so a result of 0 means that the text
  // begins with the prefix.
  EXPECT_EQ(log.entries[0].detail.rfind("league set up: ", 0), 0u) << log.entries[0].detail;
  EXPECT_EQ(log.entries[1].detail.rfind("league replaced: SECOND SEASON, ", 0), 0u) << log.entries[1].detail;
  EXPECT_EQ(log.entries[1].kind, "SETUP");
  EXPECT_EQ(log.entries[1].program, "SETUP");
}

TEST_F(LeagueSetupTest, TheSetUpIsLoggedOnceTheLeagueIsInPlace) {
  const SetupRun run = set_up();
  ASSERT_EQ(run.status, 0) << run.err;
  const LogRead log = read_league_log(league_file("LEAGUE.LOG"));
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_TRUE(log.malformed.empty());
  EXPECT_EQ(log.entries[0].program, "SETUP");
  EXPECT_EQ(log.entries[0].kind, "SETUP");
  EXPECT_EQ(log.entries[0].week, 1);
  EXPECT_EQ(log.entries[0].detail, "league set up: SUNDAY SCRIBBLERS, 3 franchises, 2 players");
}

TEST_F(LeagueSetupTest, ALogThatCannotBeWrittenEndsTheRunAfterTheLeagueIsInPlace) {
  // This makes the league directory above it as well. A directory holding nothing but LEAGUE.LOG
  // is not taken for an existing league, so the set-up goes ahead.
  std::filesystem::create_directories(league_file("LEAGUE.LOG"));  // opening it for writing fails
  const SetupRun run = set_up();
  // Status 1 does not prove that nothing was written: the hand-over file can be read in full after
  // the log has failed.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(league_file("LEAGUE.LOG") + " is not a regular file"), std::string::npos) << run.err;
  EXPECT_EQ(read_handover(league_file("KICKOFF.BLK")).LEAGUENAME, "SUNDAY SCRIBBLERS");
}

std::vector<std::string> files_in(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(LeagueSetupTest, ALeagueOfTodaysClubsGetsItsClubTableAndForceRemovesIt) {
  temp.write("league.txt", kDescription + "CLUBS: CURRENT\nPLAYER: JAGUAR, JAY, WR, Jacksonville, 80\n");
  ASSERT_EQ(set_up().status, 0);
  EXPECT_EQ(temp.read("league/CLUBS.DAT"), clubs::file_text(clubs::current()));
  EXPECT_NE(temp.read("league/PLAYER.DAT").find("Jacksonvil"), std::string::npos);

  temp.write("league.txt", kDescription);  // the classic table again
  const SetupRun refused = set_up();
  // CLUBS.DAT counts as a league file, so the refusal names it and --force removes it. Left
  // behind, it would put today's clubs into a league described with the classic table.
  EXPECT_NE(refused.err.find("(CLUBS.DAT, FRAN.DAT"), std::string::npos) << refused.err;
  ASSERT_EQ(set_up({"--force"}).status, 0);
  EXPECT_EQ(files_in(league_dir()), (std::vector<std::string>{"FRAN.DAT", "KICKOFF.BLK", "LEAGUE.LCK", "LEAGUE.LOG",
                                                              "PLAYER.DAT", "SYSTEMP.DAT"}))
      << "a league without CLUBS.DAT has the classic table";
}

// The description's rule lines go into RULES.DAT; a league without them has no
// such file, and a league set up again without them loses it.
TEST_F(LeagueSetupTest, RuleLinesOfTheDescriptionAreWrittenAsRulesDat) {
  // EXTRA and PACE are known through the test's own rule families, for which the arguments of
  // leaguesetup have no place; hence the direct calls here.
  const DescriptionResult result = parse_description(kDescription + "EXTRA: OFF\nPACE:   4\n", testrules::kFamilies);
  ASSERT_TRUE(result.ok()) << format_error("D", result.errors.front());
  std::filesystem::create_directory(league_dir());
  create_league(result.description, league_dir(), false);
  // PACE comes first and has lost its extra blanks, so the file holds the rules in a normal form
  // and order, not a copy of the description's lines.
  EXPECT_EQ(temp.read("league/RULES.DAT"), "PACE: 4\r\nEXTRA: OFF\r\n");
  // LEAGUE.LCK is missing because create_league was called directly; it is in the list further
  // down, after the program itself has run.
  EXPECT_EQ(files_in(league_dir()), (std::vector<std::string>{"FRAN.DAT", "KICKOFF.BLK", "LEAGUE.LOG", "PLAYER.DAT",
                                                              "RULES.DAT", "SYSTEMP.DAT"}));
  const SetupRun refused = set_up();
  EXPECT_NE(refused.err.find("RULES.DAT"), std::string::npos) << "RULES.DAT is a league file: " << refused.err;
  ASSERT_EQ(set_up({"--force"}).status, 0);
  EXPECT_EQ(files_in(league_dir()), (std::vector<std::string>{"FRAN.DAT", "KICKOFF.BLK", "LEAGUE.LCK", "LEAGUE.LOG",
                                                              "PLAYER.DAT", "SYSTEMP.DAT"}));
}

TEST_F(LeagueSetupTest, LeagueInUseIsRefused) {
  std::filesystem::create_directory(league_dir());
  // The optional keeps the lock object alive through the run below. The second take is refused
  // although it comes from the same process.
  std::optional<LeagueLock> held = LeagueLock::try_take(league_dir());
  ASSERT_TRUE(held.has_value());
  const SetupRun run = set_up();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("in use"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(league_file("SYSTEMP.DAT")));
}

TEST(LeagueSetupUsageTest, HelpAndWrongUsage) {
  const SetupRun help = leaguesetup_with({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: leaguesetup", 0), 0u) << help.out;
  // No arguments, one path too many, and an unknown option. Wrong usage gives 2, apart from the 1
  // of a set-up that was refused or failed.
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{}, {"a", "b", "c"}, {"--quick", "a"}}) {
    const SetupRun run = leaguesetup_with(wrong);
    EXPECT_EQ(run.status, 2) << wrong.size();
    EXPECT_NE(run.err.find("usage: leaguesetup"), std::string::npos);
  }
}

}  // namespace
}  // namespace league
