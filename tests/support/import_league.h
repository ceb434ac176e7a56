// The league the play-by-play import tests write into, shared by the tests of the
// tool and of the programs it is run through (the main menu, update's FULL UPDATE):
// the fixture's players of Kansas City and Detroit, a scoring table of the lines
// the tests use, and the download and roster file of tests/tools/playimport/.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fixture_league.h"

namespace league {

// The small play-by-play download and roster file in the published layout.
extern const std::string kPbp;
extern const std::string kRoster;

// A scoring table of the lines the tests use (every other value empty):
//   QB: RUN (0, 99, 6), PASS (0, 99, 4); RB: RUN (0, 99, 6); WR, TE: RECPTION
//   (0, 99, 7), other plays 1; K: FIELD GOAL (0, 39, 3), (40, 99, 5), POINT AFTER
//   TD 1; ST, LB, DB, DT: KICK RETURN 8, INTERCEPTION 9, FUMBLE RETURN 10,
//   BLOCKED PUNT 11 (0 to 100 yards), other plays 4, SAFETY 2.
void use_import_scoring(FixtureLeague& lg);

// The fixture's players of Kansas City and Detroit (jerseys: the club's number in
// the club table, then the shirt), a second J. Gibbs of Detroit so that the short
// name alone is ambiguous, and each club's special team and defensive team.
void add_import_players(FixtureLeague& lg);

struct ImportRun {
  int status = 0;
  std::string out;
  std::string err;
};

// playimport on the arguments, its output and errors caught.
ImportRun run_playimport(const std::vector<std::string>& arguments);

class PlayImportLeagueTest : public ::testing::Test {
 protected:
  FixtureLeague lg;
  void SetUp() override;
  // Imports week 1 of season 2023 with the roster file, then the extra arguments.
  ImportRun import(std::vector<std::string> extra = {});
  // The plays of the week as "NAME POS TYPE YARDS POINTS".
  std::vector<std::string> plays(int week = 1) const;
};

// What the import writes into week 1 of the league, in order.
extern const std::vector<std::string> kWeekOnePlays;

}  // namespace league
