// PLACE PLAYERS ON WAIVERS and ON INJURED RESERVE driven through the virtual
// console; FRAN.DAT and PLAYER.DAT are compared byte for byte afterwards.
#include <gtest/gtest.h>

#include <string_view>

#include "data/league.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_consistency.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

FranRecord player(const std::string& name, const std::string& pos, const std::string& team,
                  const std::string& franchise, const std::string& starts = std::string(20, 'N')) {
  FranRecord record;
  record.NAME = name;
  record.POS = pos;
  record.TEAM = team;
  record.JERSEY = "21";
  record.FRANCHISE = franchise;
  record.STARTS = starts;
  return record;
}

PlayerRecord drafted_player(const FranRecord& r, const std::string& status = "N") {
  return PlayerRecord{.NAME = r.NAME, .POS = r.POS, .STATUS = status, .TEAM = r.TEAM, .JERSEY = r.JERSEY};
}

// The record taken off the roster in `week` with the status letter.
FranRecord off_roster(FranRecord r, const std::string& status, int week) {
  r.STATUS = status;
  r.STARTS[static_cast<std::size_t>(week - 1)] = 'N';
  r.WEEKIDLE = std::to_string(week);
  return r;
}

std::string files_of(const std::vector<FranRecord>& records) {
  std::string bytes;
  for (const FranRecord& r : records) bytes += fran_bytes(r);
  return bytes;
}

std::string files_of(const std::vector<PlayerRecord>& records) {
  std::string bytes;
  for (const PlayerRecord& r : records) bytes += player_bytes(r);
  return bytes;
}

// Whether one screen of the run showed both texts.
bool shown_together(const RosterRun& run, std::string_view a, std::string_view b) {
  for (const std::string& screen : run.console.screens()) {
    if (screen.find(a) != std::string::npos && screen.find(b) != std::string::npos) return true;
  }
  return false;
}

void expect_consistent(const FixtureLeague& lg) {
  const RosterConsistency report = check_roster_files(lg);
  EXPECT_TRUE(report.ok()) << report.text();
}

// Week 4: ABLE, who starts this week, and then BOND are put on waivers (the right
// arrow leaves the left window active). Both are listed under the waivers whichever
// franchise is chosen, and are available for the draft again.
TEST(WaiversTest, WaivedStarterLeavesTheRosterAndIsAvailableAgain) {
  FixtureLeague lg;
  lg.set_week(4);
  const FranRecord able = player("ABLE, STAR", "1QB", "Miami", "BLUE DEVILS", "SSSSNNNNNNNNNNNNNNNN");
  const FranRecord bond = player("BOND, BEN", "2RB", "Dallas", "BLUE DEVILS");
  const FranRecord cole = player("COLE, CARL", "3WR", "Denver", "GRIDIRON GANG");
  const PlayerRecord free_agent{.NAME = "FREE, FRED", .POS = "2RB", .TEAM = "Miami", .JERSEY = "30"};
  for (const FranRecord& r : {able, bond, cole}) {
    lg.add_fran(r);
    lg.add_player(drafted_player(r));
  }
  lg.add_player(free_agent);
  RosterRun run(lg, "4");
  run.keys("{ENTER}{ENTER}")                  // BLUE DEVILS; ABLE goes on waivers
      .keys("{RIGHT}{ENTER}")                 // still the left window: BOND goes too
      .keys("{ESC}{DOWN}{ENTER}{ESC}{ESC}");  // GRIDIRON GANG, and out
  run.go();

  EXPECT_EQ(lg.bytes(fran::FILENAME), files_of({off_roster(able, "W", 4), off_roster(bond, "W", 4), cole}));
  EXPECT_EQ(lg.bytes(player::FILENAME),
            files_of({drafted_player(able, ""), drafted_player(bond, ""), drafted_player(cole), free_agent}));
  EXPECT_TRUE(shown_together(run, "FRAN: GRIDIRON GANG", "ABLE, STAR ,Miami"));
  EXPECT_TRUE(shown_together(run, "PLAYERS ON WAIVERS", "BOND, BEN ,Dallas"));
  EXPECT_TRUE(run.shown("=PUT-PLAYER-ON-WAIVERS"));
  EXPECT_TRUE(run.shown("F9=DISPLAY=ORDER"));
  expect_consistent(lg);
}

// While the league has no waived player, the waivers window stays empty however
// the left window is left: ENTER in an empty roster, or an order change there,
// never lets it list the active players of the league.
TEST(WaiversTest, WithoutWaivedPlayersTheWaiversWindowStaysEmpty) {
  struct Case {
    const char* what;
    const char* keys;
  };
  const std::vector<Case> cases = {
      {"ENTER in an empty roster", "{DOWN}{ENTER}{ENTER}{ENTER}{ESC}{ESC}"},
      {"order changed in an empty roster", "{DOWN}{ENTER}{F9}{DOWN}{ENTER}{ENTER}{ESC}{ESC}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureLeague lg;
    lg.set_week(3);
    const FranRecord able = player("ABLE, STAR", "1QB", "Miami", "BLUE DEVILS");
    lg.add_fran(able);
    lg.add_player(drafted_player(able));
    const std::string fran_before = lg.bytes(fran::FILENAME);
    RosterRun run(lg, "4");
    run.keys(c.keys).go();  // GRIDIRON GANG, who hold nobody
    EXPECT_FALSE(run.shown("ABLE, STAR ,Miami")) << run.last_screen();
    EXPECT_TRUE(run.shown("FRAN: GRIDIRON GANG"));
    EXPECT_EQ(lg.bytes(fran::FILENAME), fran_before);
  }
}

// The waived player's PLAYER.DAT record is found by name and position; of two
// drafted players of that name and position the one of his club is made available.
// When none is found the waiver stands and PLAYER.DAT is not touched.
TEST(WaiversTest, TheWaivedPlayersRecordIsFoundByNamePositionAndClub) {
  const FranRecord smith = player("SMITH, SAM", "2RB", "Chicago", "BLUE DEVILS");
  const FranRecord namesake = player("SMITH, SAM", "2RB", "Atlanta", "GRIDIRON GANG");
  const PlayerRecord other{.NAME = "SMITH, SAMUEL", .POS = "2RB", .TEAM = "Chicago", .JERSEY = "44"};
  struct Case {
    const char* what;
    std::vector<PlayerRecord> before;
    std::vector<PlayerRecord> after;
    const char* keys;
  };
  const std::vector<Case> cases = {
      {"two of that name",
       {drafted_player(namesake), drafted_player(smith)},
       {drafted_player(namesake), drafted_player(smith, "")},
       "{ENTER}{ENTER}{ESC}{ESC}"},
      {"not in the list", {other}, {other}, "{ENTER}{ENTER}{ESC}{F10}{ESC}{ESC}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureLeague lg;
    lg.set_week(2);
    lg.add_fran(smith);
    lg.add_fran(namesake);
    for (const PlayerRecord& p : c.before) lg.add_player(p);
    RosterRun run(lg, "4");
    run.keys(c.keys).go();
    EXPECT_EQ(lg.bytes(fran::FILENAME), files_of({off_roster(smith, "W", 2), namesake}));
    EXPECT_EQ(lg.bytes(player::FILENAME), files_of(c.after));
    const bool missing = c.before.size() == 1;
    EXPECT_EQ(run.shown("THE PLAYER WAS NOT FOUND IN THE AVAILABLE PLAYER LIST"), missing);
    EXPECT_EQ(run.shown("PLEASE ENTER HIM AGAIN ON DRAFT NIGHT"), missing);
  }
}

// HURT goes on injured reserve in week 6 and is activated in week 9: the same record
// throughout; the weeks in between keep their marks. The right window lists only
// the chosen franchise's players on injured reserve (IRWIN of BLUE DEVILS would
// come first otherwise). PLAYER.DAT is not touched.
TEST(InjuredReserveTest, OnInjuredReserveInWeekSixActiveAgainInWeekNine) {
  FixtureLeague lg;
  const FranRecord hurt = player("HURT, HAL", "1QB", "Detroit", "GRIDIRON GANG", "SSSSSSSSSSNNNNNNNNNN");
  const FranRecord oz = player("OTHER, OZ", "2RB", "Detroit", "GRIDIRON GANG");
  FranRecord irwin = player("IRWIN, IKE", "3WR", "Miami", "BLUE DEVILS");
  irwin = off_roster(irwin, "I", 3);
  for (const FranRecord& r : {hurt, oz, irwin}) {
    lg.add_fran(r);
    lg.add_player(drafted_player(r));
  }
  const std::string players = lg.bytes(player::FILENAME);

  lg.set_week(6);
  RosterRun injury(lg, "5");
  injury.keys("{DOWN}{ENTER}{ENTER}{ESC}{ESC}").go();  // GRIDIRON GANG: HURT to injured reserve
  const FranRecord injured = off_roster(hurt, "I", 6);
  EXPECT_EQ(lg.bytes(fran::FILENAME), files_of({injured, oz, irwin}));
  EXPECT_TRUE(injury.shown("=PUT-PLAYER-ON-I/R"));
  EXPECT_TRUE(injury.shown("=I/R-WINDOW"));
  EXPECT_TRUE(shown_together(injury, "PLAYERS ON INJURED RESERVE", "HURT, HAL ,Detroit"));
  EXPECT_FALSE(shown_together(injury, "SELECT FRANCHISE", "HAL ,Detroit"));  // ESC empties the right window

  lg.set_week(9);
  RosterRun activation(lg, "5");
  activation.keys("{DOWN}{ENTER}{RIGHT}{ENTER}{ESC}{ESC}").go();
  FranRecord active = injured;
  active.STATUS = "";
  active.WEEKIDLE = "";
  active.STARTS = "SSSSSNSSNSNNNNNNNNNN";
  EXPECT_EQ(lg.bytes(fran::FILENAME), files_of({active, oz, irwin}));
  EXPECT_TRUE(activation.shown("=ACTIVATE-PLAYER"));
  EXPECT_TRUE(activation.shown("=ACTIVE-PLAYER-WINDOW"));
  EXPECT_TRUE(activation.shown("FRAN:GRIDIRON GANG"));  // the left window's title after an activation
  EXPECT_FALSE(activation.shown("IRWIN, IKE ,Miami"));
  EXPECT_EQ(lg.bytes(player::FILENAME), players);
  expect_consistent(lg);
}

}  // namespace
}  // namespace league
