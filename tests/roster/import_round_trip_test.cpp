// A league whose players come from a roster file (leaguesetup --players) drafted
// on draft night: the imported players are listed and drafted with today's clubs.
#include <gtest/gtest.h>

#include "data/league.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_file_league.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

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
