// Draft night driven through the virtual console; the data files are compared byte
// for byte afterwards.
#include <gtest/gtest.h>

#include "data/league.h"
#include "tests/roster/roster_harness.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_consistency.h"

namespace league {
namespace {

// Seven players of seven positions: the available window (by position) lists them
// in this order.
const std::vector<PlayerRecord> kPlayers = {
    {.NAME = "ALPHA, AL", .POS = "1QB", .TEAM = "Atlanta", .JERSEY = "1"},
    {.NAME = "BRAVO, BO", .POS = "2RB", .TEAM = "Buffalo", .JERSEY = "2"},
    {.NAME = "CHARLIE, CY", .POS = "3WR", .TEAM = "Chicago", .JERSEY = "3"},
    {.NAME = "DELTA, DI", .POS = "4TE", .TEAM = "Dallas", .JERSEY = "4"},
    {.NAME = "ECHO, ED", .POS = "5K ", .TEAM = "Denver", .JERSEY = "5"},
    {.NAME = "FOX, FAY", .POS = "6ST", .TEAM = "Detroit", .JERSEY = "6"},
    {.NAME = "GOLF, GUS", .POS = "7LB", .TEAM = "Miami", .JERSEY = "7"},
};

class DraftNightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lg.setup.franchises[3] = "";  // three franchises
    lg.write_systemp();
    for (const PlayerRecord& p : kPlayers) lg.add_player(p);
  }

  // A drafted player's new record: the player's fields on franchise `franchise`.
  static FranRecord drafted(const PlayerRecord& p, const std::string& franchise) {
    return FranRecord{.NAME = p.NAME, .POS = p.POS, .TEAM = p.TEAM, .JERSEY = p.JERSEY, .FRANCHISE = franchise};
  }

  static std::string players_with_status(const std::string& statuses) {
    std::string bytes;
    for (std::size_t i = 0; i < kPlayers.size(); ++i) {
      PlayerRecord p = kPlayers[i];
      p.STATUS = statuses.substr(i, 1) == " " ? "" : statuses.substr(i, 1);
      bytes += player_bytes(p);
    }
    return bytes;
  }

  void expect_consistent() {
    const RosterConsistency report = check_roster_files(lg);
    EXPECT_TRUE(report.ok()) << report.text();
  }

  FixtureLeague lg;
};

TEST_F(DraftNightTest, SerpentineDraftByRoundOverTwoRoundsWithUndo) {
  RosterRun run(lg, "1");
  run.keys("{ENTER}")                    // method 1: draft by round; round 1, pick 1
      .keys("{ENTER}{F1}")               // franchise 1 takes ALPHA
      .keys("{ENTER}{F2}")               // franchise 2 takes BRAVO ... and gives him back
      .keys("{DOWN}{ENTER}{F1}")         // franchise 2 takes CHARLIE instead
      .keys("{ENTER}{F1}")               // franchise 3 takes BRAVO; round 2 starts with franchise 3
      .keys("{ENTER}{F1}")               // franchise 3 takes DELTA
      .keys("{ENTER}{F1}")               // franchise 2 takes ECHO
      .keys("{ENTER}{F2}")               // franchise 1 takes FOX and gives him back
      .keys("{ESC}{ESC}");               // to the method menu, and out
  run.go();

  EXPECT_TRUE(run.shown("CURRENT ROUND 1  "));
  EXPECT_TRUE(run.shown("CURRENT ROUND 2  "));
  EXPECT_TRUE(run.shown("CURRENT PICK 3  "));
  EXPECT_FALSE(run.shown("CURRENT ROUND 3"));
  EXPECT_EQ(run.block.CALLER, "ROSTR");

  const std::string fox = fran_bytes(drafted(kPlayers[5], "BLUE DEVILS"));
  EXPECT_EQ(lg.bytes(fran::FILENAME), fran_bytes(drafted(kPlayers[0], "BLUE DEVILS")) +
                                          fran_bytes(drafted(kPlayers[2], "GRIDIRON GANG")) +
                                          fran_bytes(drafted(kPlayers[1], "MUDDY BOOTS")) +
                                          fran_bytes(drafted(kPlayers[3], "MUDDY BOOTS")) +
                                          fran_bytes(drafted(kPlayers[4], "GRIDIRON GANG")) + deleted_bytes(fox, 0));
  EXPECT_EQ(lg.bytes(player::FILENAME), players_with_status("NNNNN  "));
  EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), "6   ");
  expect_consistent();
}

}  // namespace
}  // namespace league
