// Draft night driven through the virtual console; the data files are compared byte
// for byte afterwards.
#include <gtest/gtest.h>

#include <fstream>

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
  run.keys("{ENTER}")             // method 1: draft by round; round 1, pick 1
      .keys("{ENTER}{F1}")        // franchise 1 takes ALPHA
      .keys("{ENTER}{F2}")        // franchise 2 takes BRAVO ... and gives him back
      .keys("{DOWN}{ENTER}{F1}")  // franchise 2 takes CHARLIE instead
      .keys("{ENTER}{F1}")        // franchise 3 takes BRAVO; round 2 starts with franchise 3
      .keys("{ENTER}{F1}")        // franchise 3 takes DELTA
      .keys("{ENTER}{F1}")        // franchise 2 takes ECHO
      .keys("{ENTER}{F2}")        // franchise 1 takes FOX and gives him back
      .keys("{ESC}{ESC}");        // to the method menu, and out
  run.go();

  EXPECT_TRUE(run.shown("CURRENT ROUND 1  "));
  EXPECT_TRUE(run.shown("CURRENT ROUND 2  "));
  EXPECT_TRUE(run.shown("CURRENT PICK 3  "));
  EXPECT_FALSE(run.shown("CURRENT ROUND 3"));
  EXPECT_EQ(run.block.CALLER, "ROSTR");

  const std::string fox = fran_bytes(drafted(kPlayers[5], "BLUE DEVILS"));
  EXPECT_EQ(lg.bytes(fran::FILENAME),
            fran_bytes(drafted(kPlayers[0], "BLUE DEVILS")) + fran_bytes(drafted(kPlayers[2], "GRIDIRON GANG")) +
                fran_bytes(drafted(kPlayers[1], "MUDDY BOOTS")) + fran_bytes(drafted(kPlayers[3], "MUDDY BOOTS")) +
                fran_bytes(drafted(kPlayers[4], "GRIDIRON GANG")) + deleted_bytes(fox, 0));
  EXPECT_EQ(lg.bytes(player::FILENAME), players_with_status("NNNNN  "));
  EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), "6   ");
  expect_consistent();
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// The imbalance box sets EDITNEXT for the run; the block goes back to kickoff with
// the EDITNEXT it came with.
TEST_F(DraftNightTest, TheBlockLeavesWithTheEditNextItCameWith) {
  lg.add_fran(drafted(kPlayers[0], "BLUE DEVILS"));
  lg.add_fran(drafted(kPlayers[1], "BLUE DEVILS"));
  std::ofstream(lg.path(player::FILENAME), std::ios::binary) << players_with_status("NN     ");
  RosterRun run(lg, "1");
  run.block.EDITNEXT = 0;
  run.keys("{ENTER}{ENTER}{ESC}{F10}")  // method 1, the imbalance box
      .keys("{ENTER}{F1}{ESC}{ESC}");   // a pick, then out
  run.go();
  EXPECT_TRUE(run.shown("THERE IS AN IMBALANCE OF DRAFTED PLAYERS AMONGST THE FRANCHISES. IF YOU"));
  EXPECT_EQ(run.block.EDITNEXT, 0);
  EXPECT_EQ(run.block.CALLER, "ROSTR");
}

TEST_F(DraftNightTest, ImbalanceStartsAtRoundOnePickOne) {
  // Franchise 1 holds two players, the others none: no serpentine draft gets there.
  lg.add_fran(drafted(kPlayers[0], "BLUE DEVILS"));
  lg.add_fran(drafted(kPlayers[1], "BLUE DEVILS"));
  std::ofstream(lg.path(player::FILENAME), std::ios::binary) << players_with_status("NN     ");
  RosterRun run(lg, "1");
  run.keys("{ENTER}{ENTER}{ESC}{F10}")  // method 1; the box ignores all but F10
      .keys("{ENTER}{F1}{ESC}{ESC}");   // franchise 1 picks: the first available player
  run.go();

  EXPECT_TRUE(run.shown("THERE IS AN IMBALANCE OF DRAFTED PLAYERS AMONGST THE FRANCHISES. IF YOU"));
  EXPECT_TRUE(run.shown("PICK WILL BE SET TO 1 AND WILL INCREMENT AS YOU SELECT PLAYERS."));
  EXPECT_TRUE(run.shown("CURRENT ROUND 1                        CURRENT PICK 1 "));
  EXPECT_TRUE(run.shown("CURRENT ROUND 1                        CURRENT PICK 2 "));
  EXPECT_EQ(lg.bytes(fran::FILENAME), fran_bytes(drafted(kPlayers[0], "BLUE DEVILS")) +
                                          fran_bytes(drafted(kPlayers[1], "BLUE DEVILS")) +
                                          fran_bytes(drafted(kPlayers[2], "BLUE DEVILS")));
  EXPECT_EQ(lg.bytes(player::FILENAME), players_with_status("NNN    "));
  expect_consistent();
}

// A league in week 3 where franchise 1 holds ALPHA and the second player, BRAVO, was
// put on waivers in week 2 by `waived_by`; BRAVO is available again. Franchise 2 is
// on the clock.
class WaiverPickTest : public DraftNightTest {
 protected:
  void SetUp() override {
    lg.setup.franchises[3] = "";
    lg.setup.week = 3;
    lg.write_systemp();
    lg.block.WEEK = "3 ";
    lg.add_player({.NAME = kPlayers[0].NAME,
                   .POS = kPlayers[0].POS,
                   .STATUS = "N",
                   .TEAM = kPlayers[0].TEAM,
                   .JERSEY = kPlayers[0].JERSEY});
    lg.add_player(kPlayers[1]);
    lg.add_fran(drafted(kPlayers[0], "BLUE DEVILS"));
  }

  FranRecord waived(const std::string& franchise) {
    FranRecord record = drafted(kPlayers[1], franchise);
    record.STATUS = "W";
    record.STARTS = "SNNNNNNNNNNNNNNNNNNN";
    record.WEEKIN = "1";
    record.WEEKIDLE = "2";
    record.STARTPTS[1] = "6";
    return record;
  }

  std::string players(const std::string& bravo_status) {
    PlayerRecord alpha = kPlayers[0];
    alpha.STATUS = "N";
    PlayerRecord bravo = kPlayers[1];
    bravo.STATUS = bravo_status;
    return player_bytes(alpha) + player_bytes(bravo);
  }
};

TEST_F(WaiverPickTest, AnotherFranchiseClaimsAndTheUndoPutsHimBackOnWaivers) {
  const FranRecord old_record = waived("BLUE DEVILS");
  lg.add_fran(old_record);
  FranRecord claimed = old_record;
  claimed.STATUS = "C";
  claimed.WEEKOUT = "3";
  FranRecord fresh = drafted(kPlayers[1], "GRIDIRON GANG");
  fresh.WEEKIN = "3";
  const std::string alpha = fran_bytes(drafted(kPlayers[0], "BLUE DEVILS"));

  struct Case {
    const char* keys;
    std::string fran;
    std::string bravo_status;
    std::string head;
  };
  const std::vector<Case> cases = {
      {"{ENTER}{ENTER}{F1}{ESC}{ESC}", alpha + fran_bytes(claimed) + fran_bytes(fresh), "N", "    "},
      {"{ENTER}{ENTER}{F2}{ESC}{ESC}", alpha + fran_bytes(old_record) + deleted_bytes(fran_bytes(fresh), 0), "",
       "3   "},
  };
  const std::string fran_before = lg.bytes(fran::FILENAME);
  const std::string players_before = lg.bytes(player::FILENAME);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RosterRun run(lg, "1");
    run.keys(c.keys).go();
    EXPECT_TRUE(run.shown("CURRENT PICK 2 "));
    EXPECT_EQ(lg.bytes(fran::FILENAME), c.fran);
    EXPECT_EQ(lg.bytes(player::FILENAME), players(c.bravo_status));
    EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), c.head);
    expect_consistent();
    std::ofstream(lg.path(fran::FILENAME), std::ios::binary) << fran_before;
    std::ofstream(lg.path(player::FILENAME), std::ios::binary) << players_before;
  }
}

TEST_F(WaiverPickTest, TheFranchiseTakesBackItsOwnWaivedPlayerAndTheUndoWaivesHimAgain) {
  const FranRecord old_record = waived("GRIDIRON GANG");
  lg.add_fran(old_record);
  FranRecord active = old_record;
  active.STATUS = "";
  active.WEEKIN = "3";
  active.WEEKIDLE = "";
  const std::string alpha = fran_bytes(drafted(kPlayers[0], "BLUE DEVILS"));

  struct Case {
    const char* keys;
    std::string fran;
    std::string bravo_status;
  };
  const std::vector<Case> cases = {
      {"{ENTER}{ENTER}{F1}{ESC}{ESC}", alpha + fran_bytes(active), "N"},
      {"{ENTER}{ENTER}{F2}{ESC}{ESC}", alpha + fran_bytes(old_record), ""},
  };
  const std::string players_before = lg.bytes(player::FILENAME);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::ofstream(lg.path(fran::FILENAME), std::ios::binary) << alpha + fran_bytes(old_record);
    std::ofstream(lg.path(player::FILENAME), std::ios::binary) << players_before;
    RosterRun run(lg, "1");
    run.keys(c.keys).go();
    EXPECT_EQ(lg.bytes(fran::FILENAME), c.fran);  // no record added, none freed
    EXPECT_EQ(lg.bytes(player::FILENAME), players(c.bravo_status));
    EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), "    ");
    expect_consistent();
  }
}

// A claim given back after later picks (another pick came between) is undone too:
// the player is on waivers again, and the franchise that had waived him takes back
// its own record when it drafts him.
TEST_F(WaiverPickTest, AClaimGivenBackAfterLaterPicksPutsHimBackOnWaivers) {
  lg.add_fran(waived("GRIDIRON GANG"));
  lg.add_player(kPlayers[2]);
  FranRecord fresh = drafted(kPlayers[1], "BLUE DEVILS");
  fresh.WEEKIN = "3";
  FranRecord charlie = drafted(kPlayers[2], "BLUE DEVILS");
  charlie.WEEKIN = "3";
  const std::string alpha = fran_bytes(drafted(kPlayers[0], "BLUE DEVILS"));
  const std::string given_back =
      alpha + fran_bytes(waived("GRIDIRON GANG")) + deleted_bytes(fran_bytes(fresh), 0) + fran_bytes(charlie);
  FranRecord taken_back = waived("GRIDIRON GANG");
  taken_back.STATUS = "";
  taken_back.WEEKIN = "3";
  taken_back.WEEKIDLE = "";
  const std::string redrafted =
      alpha + fran_bytes(taken_back) + deleted_bytes(fran_bytes(fresh), 0) + fran_bytes(charlie);

  struct Case {
    const char* what;
    std::string then;  // keys after BRAVO was given back
    std::string fran;
    std::string bravo_status;
  };
  const std::vector<Case> cases = {
      {"given back", "{ESC}{ESC}{ESC}", given_back, ""},
      {"then drafted by the franchise that had waived him", "{ESC}{DOWN}{ENTER}{ENTER}{ESC}{ESC}{ESC}", redrafted, "N"},
  };
  const std::string fran_before = lg.bytes(fran::FILENAME);
  const std::string players_before = lg.bytes(player::FILENAME);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(lg.path(fran::FILENAME), std::ios::binary) << fran_before;
    std::ofstream(lg.path(player::FILENAME), std::ios::binary) << players_before;
    RosterRun run(lg, "1");
    run.keys("{DOWN}{ENTER}{ENTER}")   // by franchise, franchise 1
        .keys("{ENTER}{ENTER}")        // BRAVO (a claim) and CHARLIE
        .keys("{RIGHT}{DOWN}{ENTER}")  // BRAVO given back
        .keys(c.then);
    run.go();
    EXPECT_FALSE(run.shown("ECODE"));
    EXPECT_EQ(lg.bytes(fran::FILENAME), c.fran);
    PlayerRecord charlie_player = kPlayers[2];
    charlie_player.STATUS = "N";
    EXPECT_EQ(lg.bytes(player::FILENAME), players(c.bravo_status) + player_bytes(charlie_player));
    EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), "3   ");
    expect_consistent();
  }
}

TEST_F(DraftNightTest, DeselectInTheFranchiseWindowIsRefusedForAPlayerWithPoints) {
  FranRecord scorer = drafted(kPlayers[0], "BLUE DEVILS");
  scorer.BENCHPTS[7] = "-2";
  const FranRecord quiet = drafted(kPlayers[1], "BLUE DEVILS");
  lg.add_fran(scorer);
  lg.add_fran(quiet);
  std::ofstream(lg.path(player::FILENAME), std::ios::binary) << players_with_status("NN     ");
  RosterRun run(lg, "1");
  run.keys("{DOWN}{ENTER}{ENTER}")  // method 2, franchise 1
      .keys("{RIGHT}{ENTER}{F10}")  // ALPHA (a quarterback, first by position): refused
      .keys("{DOWN}{ENTER}")        // BRAVO goes back to the available players
      .keys("{ESC}{ESC}{ESC}");     // franchise menu, method menu, out
  run.go();

  EXPECT_TRUE(run.shown("PLAYER HAS SCORED POINTS FOR THIS FRANCHISE"));
  EXPECT_TRUE(run.shown("USE WAIVERS TO MAKE PLAYER AVAILABLE FOR DRAFT"));
  EXPECT_EQ(lg.bytes(fran::FILENAME), fran_bytes(scorer) + deleted_bytes(fran_bytes(quiet), 0));
  EXPECT_EQ(lg.bytes(player::FILENAME), players_with_status("N      "));
  EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), "2   ");
  expect_consistent();
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// A drafted player whose PLAYER.DAT record is gone (the file was replaced): the
// undo removes the drafted record, touches no PLAYER.DAT record and says why the
// player is not back in the list; editing him rewrites only his FRAN.DAT record.
TEST_F(DraftNightTest, APlayerMissingFromTheAvailableListIsReported) {
  const FranRecord lost =
      drafted({.NAME = "LOST, LOU", .POS = "8DB", .TEAM = "Seattle", .JERSEY = "88"}, "BLUE DEVILS");
  struct Case {
    const char* keys;
    std::string fran;
    std::string message;
  };
  FranRecord renumbered = lost;
  renumbered.JERSEY = "89";
  const std::vector<Case> cases = {
      {"{DOWN}{ENTER}{ENTER}{RIGHT}{ENTER}{F10}{ESC}{ESC}{ESC}", deleted_bytes(fran_bytes(lost), 0),
       "THE PLAYER WAS NOT FOUND IN THE AVAILABLE PLAYER LIST"},
      {"{DOWN}{ENTER}{ENTER}{RIGHT}{F5}{UP}{DOWN}{DOWN}{DOWN}{DOWN}{F8}89{ENTER}{END}{ESC}{ESC}{ESC}",
       fran_bytes(renumbered), "THE PLAYER'S AVAILABLE PLAYER RECORD WAS NOT FOUND"},
  };
  const std::string players = lg.bytes(player::FILENAME);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::ofstream(lg.path(fran::FILENAME), std::ios::binary | std::ios::trunc) << fran_bytes(lost);
    lg.write_systemp();
    RosterRun run(lg, "1");
    run.keys(c.keys).go();
    EXPECT_TRUE(run.shown(c.message));
    EXPECT_EQ(lg.bytes(fran::FILENAME), c.fran);
    EXPECT_EQ(lg.bytes(player::FILENAME), players);
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// Whether a screen shows `marker` on a row that is no legend row (rows 23 to 25).
bool shows_outside_legend(const std::string& screen, const std::string& marker) {
  std::size_t start = 0;
  for (int row = 1; row <= 22 && start < screen.size(); ++row) {
    const std::size_t end = screen.find('\n', start);
    if (screen.substr(start, end - start).find(marker) != std::string::npos) return true;
    start = end + 1;
  }
  return false;
}

// The legend names the keys of what is on the screen: the franchise menu and the
// drafted-players view do not keep the legend of the list windows.
TEST_F(DraftNightTest, TheLegendFitsTheScreenShown) {
  struct Case {
    const char* keys;
    std::string marker;     // the screen in question shows this
    std::string forbidden;  // a legend text of another screen
    std::string required;   // "" when the screen has no legend of its own
  };
  const std::vector<Case> cases = {
      {"{DOWN}{ENTER}{ENTER}{ESC}{ESC}{ESC}", "SELECT FRANCHISE", "PICK-PLAYER", ""},
      {"{DOWN}{ENTER}{ENTER}{RIGHT}{ESC}{ESC}{ESC}", "SELECT FRANCHISE", "DE-SELECT", ""},
      {"{ENTER}{F4}{ESC}{ESC}{ESC}", "  DRAFTED PLAYERS", "PICK-PLAYER", "ESC=RETURN-TO-DRAFT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    RosterRun run(lg, "1");
    run.keys(c.keys).go();
    int seen = 0;
    for (const std::string& screen : run.console.screens()) {
      if (!shows_outside_legend(screen, c.marker)) continue;
      ++seen;
      EXPECT_EQ(screen.find(c.forbidden), std::string::npos) << screen;
      if (!c.required.empty()) {
        EXPECT_NE(screen.find(c.required), std::string::npos) << screen;
      }
    }
    EXPECT_GT(seen, 0);
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// A drafted player moved to another position in the form counts there for the
// draft limits from then on (the league allows one defensive team).
TEST_F(DraftNightTest, APositionChangedInTheFormMovesTheLimitCount) {
  lg.add_fran(drafted(kPlayers[1], "BLUE DEVILS"));
  lg.add_fran(drafted(kPlayers[2], "GRIDIRON GANG"));
  lg.add_fran(drafted(kPlayers[0], "MUDDY BOOTS"));
  std::ofstream(lg.path(player::FILENAME), std::ios::binary) << players_with_status("NNN    ");
  lg.add_player({.NAME = "HOTEL, HY", .POS = "9DT", .TEAM = "Houston", .JERSEY = "9"});
  RosterRun run(lg, "1");
  run.keys("{ENTER}")                                                        // round 2: franchise 3 on the clock
      .keys("{RIGHT}{F5}{DOWN}{DOWN}{F8}")                                   // his quarterback's position ...
      .keys("{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{END}")  // ... becomes DT
      .keys("{LEFT}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}")                         // HOTEL, a second defensive team
      .keys("{F10}{F2}{ESC}{ESC}");
  run.go();

  EXPECT_TRUE(run.shown("ONLY 1 DEFENSIVE TEAM CAN BE DRAFTED IN ACCORDANCE TO LEAGUE RULES"));
  EXPECT_TRUE(run.shown("YOU HAVE DRAFTED 1 DEFENSIVE TEAM(s) MORE THAN ALLOWED"));
  FranRecord moved = drafted(kPlayers[0], "MUDDY BOOTS");
  moved.POS = "9DT";
  EXPECT_EQ(lg.bytes(fran::FILENAME).substr(2 * fran::LENGTH, fran::LENGTH), fran_bytes(moved));
  expect_consistent();
}

}  // namespace
}  // namespace league
