// SELECT STARTING PLAYERS driven through the virtual console; FRAN.DAT is
// compared byte for byte afterwards. Every move may change one character of a
// STARTS field and nothing else.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/league.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

FranRecord player(const std::string& name, const std::string& pos, const std::string& franchise,
                  const std::string& starts = std::string(20, 'N')) {
  FranRecord record;
  record.NAME = name;
  record.POS = pos;
  record.TEAM = "Chicago";
  record.JERSEY = "10";
  record.FRANCHISE = franchise;
  record.STARTS = starts;
  return record;
}

// The record with character `week` of its STARTS set to the mark.
FranRecord marked(FranRecord record, int week, char mark) {
  record.STARTS[static_cast<std::size_t>(week - 1)] = mark;
  return record;
}

std::string file_of(const std::vector<FranRecord>& records) {
  std::string bytes;
  for (const FranRecord& r : records) bytes += fran_bytes(r);
  return bytes;
}

std::string add_all(FixtureLeague& lg, const std::vector<FranRecord>& records) {
  for (const FranRecord& r : records) lg.add_fran(r);
  return file_of(records);
}

// A player is in the windows exactly when he is on the roster in the current week;
// STATUS plays no part. ENTER then starts him (character W becomes "S").
TEST(StartingTeamTest, OnlyPlayersOnTheRosterOfTheWeekShow) {
  struct Case {
    int week;
    std::string status, weekin, weekout, weekidle;
    bool shows;
  };
  const std::vector<Case> cases = {
      {5, "", "6", "", "", false},  {5, "", "3", "", "", true},   {5, "", "5", "", "", true},
      {5, "", "2", "", "5", false}, {5, "", "2", "", "6", true},  {5, "", "1", "6", "", true},
      {5, "", "1", "5", "", false}, {6, "T", "1", "7", "", true}, {7, "T", "1", "7", "", false},
      {5, "I", "1", "", "6", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("week " + std::to_string(c.week) + " status '" + c.status + "' in " + c.weekin + " out " + c.weekout +
                 " idle " + c.weekidle);
    FixtureLeague lg;
    lg.set_week(c.week);
    FranRecord record = player("ROSTER, RAY", "2RB", "BLUE DEVILS");
    record.STATUS = c.status;
    record.WEEKIN = c.weekin;
    record.WEEKOUT = c.weekout;
    record.WEEKIDLE = c.weekidle;
    lg.add_fran(record);
    RosterRun run(lg, "2");
    run.keys("{ENTER}{ENTER}{ESC}{ESC}").go();
    EXPECT_EQ(run.shown("ROSTER, RAY ,Chicago"), c.shows);
    EXPECT_EQ(lg.bytes(fran::FILENAME), fran_bytes(c.shows ? marked(record, c.week, 'S') : record));
  }
}

TEST(StartingTeamTest, StartAndBenchChangeOnlyTheWeeksCharacter) {
  FixtureLeague lg;
  lg.set_week(3);
  const FranRecord adams = player("ADAMS, AL", "2RB", "BLUE DEVILS", "SSNSSSSSSSSSSSSSSSSS");
  const FranRecord baker = player("BAKER, BO", "3WR", "BLUE DEVILS", "NNSNNNNNNNNNNNNNNNNN");
  const FranRecord other = player("CLARK, CY", "2RB", "GRIDIRON GANG");
  add_all(lg, {adams, baker, other});
  RosterRun run(lg, "2");
  run.keys("{ENTER}")                // BLUE DEVILS: ADAMS on the bench, BAKER starts
      .keys("{ENTER}")               // ADAMS starts
      .keys("{RIGHT}{DOWN}{ENTER}")  // the starting team by name: BAKER is benched
      .keys("{LEFT}{ESC}{ESC}");
  run.go();

  EXPECT_EQ(lg.bytes(fran::FILENAME), file_of({marked(adams, 3, 'S'), marked(baker, 3, 'N'), other}));
  EXPECT_TRUE(run.shown("STARTING TEAM"));
  EXPECT_TRUE(run.shown("FRAN: BLUE DEVILS"));
  EXPECT_TRUE(run.shown("=START-PLAYER"));
  EXPECT_TRUE(run.shown("=STARTING-TEAM WINDOW"));
  EXPECT_TRUE(run.shown("F2=AUTO-SET-START-TEAM"));
  EXPECT_TRUE(run.shown("=BENCH-PLAYER"));
  EXPECT_TRUE(run.shown("=BENCHED-PLAYERS"));
  EXPECT_EQ(run.block.CALLER, "ROSTR");
}

// F2 in week 4: X (week 3 "S", week 4 "N") starts, Y (both "N") stays on the bench,
// Z (week 4 "S") stays a starter. The set-up tests no limit, but the count it leaves
// makes the next start of a quarterback the second one over the limit. In week 1 F2
// does nothing.
TEST(StartingTeamTest, AutoSetUpCopiesThePreviousWeek) {
  const std::string x_starts = "NNSNNNNNNNNNNNNNNNNN";
  const std::string y_starts(20, 'N');
  const std::string z_starts = "NNNSNNNNNNNNNNNNNNNN";
  struct Case {
    int week;
    const char* keys;
    std::string x, y, z;
    const char* warning;  // "" when no warning box is expected
  };
  const std::vector<Case> cases = {
      {4, "{ENTER}{F2}{ESC}{ESC}", "NNSSNNNNNNNNNNNNNNNN", y_starts, z_starts, ""},
      {4, "{ENTER}{F2}{ENTER}{F10}{ESC}{ESC}", "NNSSNNNNNNNNNNNNNNNN", "NNNSNNNNNNNNNNNNNNNN", z_starts,
       "YOU HAVE STARTED 2 QUARTERBACK(s) MORE THAN ALLOWED"},
      {1, "{ENTER}{F2}{ESC}{ESC}", x_starts, y_starts, z_starts, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.week) + " " + c.keys);
    FixtureLeague lg;
    lg.set_week(c.week);
    add_all(lg,
            {player("XENA, XAVIER", "1QB", "BLUE DEVILS", x_starts),
             player("YORK, YUL", "1QB", "BLUE DEVILS", y_starts), player("ZANE, ZED", "1QB", "BLUE DEVILS", z_starts)});
    RosterRun run(lg, "2");
    run.keys(c.keys).go();
    EXPECT_EQ(lg.bytes(fran::FILENAME), file_of({player("XENA, XAVIER", "1QB", "BLUE DEVILS", c.x),
                                                 player("YORK, YUL", "1QB", "BLUE DEVILS", c.y),
                                                 player("ZANE, ZED", "1QB", "BLUE DEVILS", c.z)}));
    EXPECT_EQ(run.shown("CAN START IN ACCORDANCE TO LEAGUE RULES"), *c.warning != '\0');
    if (*c.warning != '\0') {
      EXPECT_TRUE(run.shown("ONLY 1 QUARTERBACK CAN START IN ACCORDANCE TO LEAGUE RULES"));
      EXPECT_TRUE(run.shown(c.warning));
    }
  }
}

// The franchise menu opens with the bar one franchise further each time, whichever
// franchise was chosen, and stays on the last one. ENTER starts the first benched
// player of the franchise chosen.
TEST(StartingTeamTest, TheMenuBarMovesOnEachTime) {
  FixtureLeague lg;
  lg.set_week(2);
  const std::vector<FranRecord> records = {
      player("ABLE, A", "2RB", "BLUE DEVILS"),  player("BEST, B", "2RB", "GRIDIRON GANG"),
      player("CARR, C", "2RB", "MUDDY BOOTS"),  player("DEAN, D", "2RB", "LATE HITTERS"),
      player("EAST, E", "3WR", "LATE HITTERS"), player("FORD, F", "7LB", "LATE HITTERS"),
  };
  add_all(lg, records);
  RosterRun run(lg, "2");
  run.keys("{ENTER}{ENTER}{ESC}")               // bar on 1: BLUE DEVILS
      .keys("{DOWN}{DOWN}{ENTER}{ENTER}{ESC}")  // bar on 2, LATE HITTERS chosen
      .keys("{ENTER}{ENTER}{ESC}")              // bar on 3: MUDDY BOOTS
      .keys("{ENTER}{ENTER}{ESC}")              // bar on 4: LATE HITTERS
      .keys("{ENTER}{ENTER}{ESC}{ESC}");        // still on 4: LATE HITTERS
  run.go();

  EXPECT_EQ(lg.bytes(fran::FILENAME),
            file_of({marked(records[0], 2, 'S'), records[1], marked(records[2], 2, 'S'), marked(records[3], 2, 'S'),
                     marked(records[4], 2, 'S'), marked(records[5], 2, 'S')}));
}

// F9 in one window orders both by position, also for the next franchise chosen.
TEST(StartingTeamTest, TheDisplayOrderHoldsForBothWindowsAndTheNextFranchise) {
  FixtureLeague lg;
  lg.set_week(1);
  const FranRecord kicker = player("ADAMS, AL", "5K ", "BLUE DEVILS");
  const FranRecord back = player("BAKER, BO", "2RB", "BLUE DEVILS");
  const FranRecord quarterback = player("ZORN, ZEKE", "1QB", "BLUE DEVILS");
  const FranRecord tight_end = player("ALLEN, AMY", "4TE", "GRIDIRON GANG");
  const FranRecord receiver = player("YOUNG, YUL", "3WR", "GRIDIRON GANG");
  add_all(lg, {kicker, back, quarterback, tight_end, receiver});
  RosterRun run(lg, "2");
  run.keys("{ENTER}")              // BLUE DEVILS
      .keys("{F9}{DOWN}{ENTER}")   // order by position: ZORN, BAKER, ADAMS
      .keys("{ENTER}{ENTER}")      // ZORN and BAKER start
      .keys("{RIGHT}{ENTER}")      // the starters by position: ZORN is benched
      .keys("{ESC}{ENTER}")        // GRIDIRON GANG
      .keys("{ENTER}{ESC}{ESC}");  // by position YOUNG comes first and starts
  run.go();

  EXPECT_EQ(lg.bytes(fran::FILENAME),
            file_of({kicker, marked(back, 1, 'S'), quarterback, tight_end, marked(receiver, 1, 'S')}));
  EXPECT_TRUE(run.shown("SELECT ORDER"));
}

// A window shown again from where it stood comes back there, also in a long list
// that has scrolled: after a start from the second page the bench list still shows
// that page (ENTER then starts its top player), and after a bench the left window,
// which shows the benched player, keeps showing him when it becomes the active one.
TEST(StartingTeamTest, AWindowComesBackWhereItStood) {
  std::vector<FranRecord> bench;
  for (int i = 1; i <= 20; ++i) {
    const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
    bench.push_back(player("P" + number + ", A", "2RB", "BLUE DEVILS"));
  }
  struct Case {
    const char* what;
    const char* keys;
    std::vector<int> started;  // players (1-based) starting in week 2 afterwards
  };
  const std::vector<Case> cases = {
      {"start from the second page", "{ENTER}{PGDN}{DOWN}{ENTER}{ENTER}{ESC}{ESC}", {11, 12}},
      {"bench, then back to the bench list",
       "{ENTER}{PGDN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{RIGHT}{ENTER}{LEFT}{PGDN}{ENTER}{ESC}{ESC}",
       {16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureLeague lg;
    lg.set_week(2);
    add_all(lg, bench);
    RosterRun run(lg, "2");
    run.keys(c.keys).go();
    std::vector<FranRecord> expected = bench;
    for (int i : c.started) {
      const auto at = static_cast<std::size_t>(i - 1);
      expected[at] = marked(bench[at], 2, 'S');
    }
    EXPECT_EQ(lg.bytes(fran::FILENAME), file_of(expected));
  }
}

// Without franchises functions 2 to 5 show the message and end at once: no league
// file is opened and the notice of the end is on the screen.
TEST(StartingTeamTest, WithoutFranchisesTheFunctionsEndAtOnce) {
  for (const char* option : {"2", "3", "4", "5"}) {
    SCOPED_TRACE(option);
    FixtureLeague lg;
    lg.setup.franchises = {};
    lg.write_systemp();
    RosterRun run(lg, option);
    run.keys("{ESC}{F10}").go();
    EXPECT_TRUE(run.shown("NO FRANCHISES HAVE BEEN SET UP"));
    EXPECT_TRUE(run.shown("USE THE LEAGUE SET UP PROGRAM"));
    EXPECT_NE(run.last_screen().find("RETURNING TO THE MAIN MENU"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(lg.path(fran::FILENAME)));
    EXPECT_EQ(run.block.CALLER, "ROSTR");
  }
}

}  // namespace
}  // namespace league
