// A league whose players come from a roster file (leaguesetup --players) drafted
// on draft night: the imported players are listed and drafted with today's clubs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/league.h"
#include "tests/roster/roster_harness.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

const std::string kFixtures = std::string(LEAGUE_SOURCE_DIR) + "/tests/exchange/fixtures/";

// Replaces the fixture league by one set up from the roster file's 2024 season.
void set_up_from_roster_file(const FixtureLeague& lg) {
  const std::string command = std::string(LEAGUE_BINARY_DIR) + "/leaguesetup --force --players '" + kFixtures +
                              "roster_two_seasons.csv' --season 2024 '" + kFixtures + "roster_league.txt' '" +
                              lg.dir() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(ImportRoundTripTest, ImportedPlayersAreDraftedWithTodaysClubs) {
  FixtureLeague lg;
  set_up_from_roster_file(lg);
  RosterRun run(lg, "1");
  run.keys("{ENTER}")       // draft by round
      .keys("{ENTER}{F1}")  // franchise 1 takes the first quarterback by name: MARSH of Arizona
      .keys("{ESC}{ESC}");
  run.go();
  EXPECT_TRUE(run.shown("MARSH, Kellan"));
  EXPECT_TRUE(run.shown("Arizona"));
  const auto drafted = lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH);
  ASSERT_EQ(drafted.size(), 1u);
  EXPECT_EQ(drafted[0][fran::NAME], "MARSH, Kellan");
  EXPECT_EQ(drafted[0][fran::TEAM], "Arizona");
  EXPECT_EQ(drafted[0][fran::JERSEY], "101");
  EXPECT_EQ(drafted[0][fran::FRANCHISE], "BLUE DEVILS");
}

}  // namespace
}  // namespace league
