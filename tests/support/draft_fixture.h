// The fixture of the draft-night tests: a league of three franchises and seven
// available players of seven positions.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture_league.h"
#include "tests/support/roster_consistency.h"
#include "tests/support/roster_harness.h"

namespace league {

// Seven players of seven positions: the available window (by position) lists them
// in this order.
inline const std::vector<PlayerRecord> kPlayers = {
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

}  // namespace league
