/*
 * Checks the demo league from its description text to the files made of it. One test parses the
 * description kept in the source tree and holds it to the size a draft needs; two work in a fresh
 * temporary directory, where league files already present must survive a call to create the
 * league. The last builds small install trees and compares the path found in each. The tests share
 * nothing but the description's path, so their order does not matter.
 */
#include "kickoff/demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/handover.h"
#include "tests/support/temp_directory.h"
#include "tools/command_line.h"
#include "tools/leaguesetup_description.h"

namespace league {
namespace {

const std::string kDescriptionFile = std::string(LEAGUE_SOURCE_DIR) + "/kickoff/" + kDemoDescription;

TEST(DemoLeagueTest, DescriptionIsAFullLeague) {
  const DescriptionResult result = parse_description(read_text_file(kDescriptionFile));
  // The text after the assertion is evaluated on failure alone, so errors.front() is not reached
  // while the list is empty.
  ASSERT_TRUE(result.ok()) << format_error(kDescriptionFile, result.errors.front());
  const LeagueDescription& demo = result.description;
  int franchises = 0;
  // Unused franchise slots hold an empty name and are left out of the count.
  for (const std::string& name : demo.setup.franchises) franchises += name.empty() ? 0 : 1;
  EXPECT_EQ(franchises, 10);
  EXPECT_EQ(demo.draft_order, "2");
  EXPECT_EQ(demo.setup.rule_flag, 2);
  std::set<int> positions;
  std::set<std::string> clubs;
  // Positions count from 1, so the array has one slot more than kPositions and slot 0 stays
  // unused.
  std::array<int, kPositions + 1> per_position{};
  for (const DescribedPlayer& player : demo.players) {
    positions.insert(player.position);
    clubs.insert(player.club);
    ++per_position[static_cast<std::size_t>(player.position)];
  }
  EXPECT_GE(demo.players.size(), 280u);
  EXPECT_EQ(positions.size(), 9u);
  EXPECT_EQ(clubs.size(), 32u);
  EXPECT_EQ(demo.clubs, clubs::current());
  // Every franchise can fill its draft limit at every position.
  for (int p = 1; p <= kPositions; ++p) {
    // The limit is per franchise: with ten franchises, a draft limit of 3 at a position asks for
    // at least 30 players there.
    EXPECT_GE(per_position[static_cast<std::size_t>(p)],
              franchises * demo.setup.draft_limit[static_cast<std::size_t>(p)])
        << "position " << p;
  }
}

TEST(DemoLeagueTest, CreatedOnceAndNeverOverwritten) {
  TempDirectory temp;
  ASSERT_TRUE(ensure_demo_league(temp.path(), kDescriptionFile));
  EXPECT_EQ(read_handover(temp.file("KICKOFF.BLK")).LEAGUENAME, "KITCHEN TABLE LEAGUE");
  // These bytes differ from what a new league would hold, so finding them unchanged shows that the
  // second call did not write the file again.
  temp.write("FRAN.DAT", "a drafted player's record\r\n");
  EXPECT_FALSE(ensure_demo_league(temp.path(), kDescriptionFile));
  EXPECT_EQ(temp.read("FRAN.DAT"), "a drafted player's record\r\n");
}

TEST(DemoLeagueTest, ForeignLeagueFilesAreLeftAlone) {
  TempDirectory temp;
  temp.write("PLAYER.DAT", "someone else's players\r\n");
  EXPECT_THROW(ensure_demo_league(temp.path(), kDescriptionFile), FatalError);
  // The one file is still alone after the exception, so the refusal leaves no half-made league
  // behind.
  EXPECT_EQ(temp.names(), std::vector<std::string>{"PLAYER.DAT"});
}

// kickoff --demo takes the description beside the programs (a build) before the
// installed data directory (bin/../share/league-keeper); a directory of that
// name is no description.
TEST(DemoLeagueTest, DescriptionIsFoundBesideTheProgramsOrInTheDataDirectory) {
  struct Case {
    std::string name;
    std::vector<std::string> files;    // under the prefix; a trailing "/" makes a directory
    std::optional<std::string> found;  // relative to the prefix
  };
  const std::string installed = "share/league-keeper/" + kDemoDescription;
  const std::vector<Case> cases = {
      {"beside the programs", {"bin/" + kDemoDescription}, "bin/" + kDemoDescription},
      {"installed", {installed}, installed},
      {"both: the one beside wins", {"bin/" + kDemoDescription, installed}, "bin/" + kDemoDescription},
      {"neither", {}, std::nullopt},
      {"a directory in its place", {"bin/" + kDemoDescription + "/", installed + "/"}, std::nullopt},
  };
  for (const Case& c : cases) {
    TempDirectory prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    for (const std::string& file : c.files) {
      if (file.back() == '/') {
        std::filesystem::create_directories(prefix.path() / file);
      } else {
        // The installed path has directories of its own below the prefix, which must exist before
        // the file can be written.
        std::filesystem::create_directories((prefix.path() / file).parent_path());
        prefix.write(file, "a description\n");
      }
    }
    const std::optional<std::string> found = find_demo_description(prefix.file("bin"));
    const std::optional<std::string> expected =
        c.found ? std::optional<std::string>(prefix.file(*c.found)) : std::nullopt;
    EXPECT_EQ(found, expected) << c.name;
  }
}

}  // namespace
}  // namespace league
