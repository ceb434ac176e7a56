// The league the roster-file round trips start from: the fixture league replaced
// by one that leaguesetup sets up from the roster file's 2024 season. Header only,
// since it names the test program's own source and binary directories.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/fixture_league.h"

namespace league {

inline void set_up_from_roster_file(const FixtureLeague& lg) {
  const std::string fixtures = std::string(LEAGUE_SOURCE_DIR) + "/tests/exchange/fixtures/";
  const std::string command = std::string(LEAGUE_BINARY_DIR) + "/leaguesetup --force --players '" + fixtures +
                              "roster_two_seasons.csv' --season 2024 '" + fixtures + "roster_league.txt' '" + lg.dir() +
                              "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace league
