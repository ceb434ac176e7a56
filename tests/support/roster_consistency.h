// Consistency of a league's roster files, for tests that drive the roster program:
//
// - every PLAYER.DAT player with status "N" has exactly one FRAN.DAT record with
//   status blank or "I" for the same NAME, POS and TEAM, and every such FRAN.DAT
//   record has exactly one PLAYER.DAT player with status "N";
// - every record on a free-record chain (FRAN.DAT, PLAYER.DAT) is marked deleted,
//   every record marked deleted is on the chain, and the chain has no loop.
//
//   league::RosterConsistency report = league::check_roster_files(lg);
//   EXPECT_TRUE(report.ok()) << report.text();
#pragma once

#include <string>
#include <vector>

namespace league {

class FixtureLeague;

struct RosterConsistency {
  std::vector<std::string> problems;  // one line per problem found
  bool ok() const { return problems.empty(); }
  std::string text() const;  // the problems, one per line
};

RosterConsistency check_roster_files(const FixtureLeague& league);

}  // namespace league
