// Draft night driven through the virtual console; the data files are compared byte
// for byte afterwards.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "data/league.h"
#include "tests/support/draft_fixture.h"

namespace league {
namespace {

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

namespace league {
namespace {

// Imported first names keep their published case; the search by typed name folds
// case on both sides, and the pick stores the name as PLAYER.DAT holds it.
TEST(NameSearchTest, QuickGotoByNameFindsFirstNamesOfAnyCase) {
  const std::vector<PlayerRecord> players = {
      {.NAME = "LAMB, CeeDee", .POS = "3WR", .TEAM = "Dallas", .JERSEY = "88"},
      {.NAME = "CHASE, Ja'Marr", .POS = "3WR", .TEAM = "Chicago", .JERSEY = "1"},
      {.NAME = "CHASE, Jaden", .POS = "2RB", .TEAM = "Miami", .JERSEY = "22"},
      {.NAME = "LAMB, Cedric", .POS = "3WR", .TEAM = "Denver", .JERSEY = "14"},
      {.NAME = "BROWN, A.J.", .POS = "3WR", .TEAM = "Atlanta", .JERSEY = "11"},
      // Between a name and its typed form in the stored case: a search that kept
      // the case would land on these.
      {.NAME = "LAMB, CeeJay", .POS = "2RB", .TEAM = "Denver", .JERSEY = "30"},
      {.NAME = "BROWN, A.T.", .POS = "2RB", .TEAM = "Atlanta", .JERSEY = "31"},
  };
  struct Case {
    std::string typed;
    std::size_t picked;  // index into players
  };
  const std::vector<Case> cases = {
      {"CHASE, JA", 1},  {"chase, ja'marr", 1}, {"chase,jad", 2},  {"LAMB, CEE", 0},      {"lamb, ced", 3},
      {"brown, a.j", 4}, {"BROWN", 4},          {"chase", 1},      {"CHASE, JA'MARR", 1}, {"lamb, ceedee", 0},
      {"LAMB, CEEJ", 5}, {"brown, a.j.", 4},    {"Brown, A.T", 6},
  };
  for (const Case& c : cases) {
    FixtureLeague lg;
    lg.setup.franchises[3] = "";
    lg.write_systemp();
    for (const PlayerRecord& p : players) lg.add_player(p);
    RosterRun run(lg, "1");
    run.keys("{ENTER}")                       // method 1: round 1, pick 1
        .keys("{F9}{ENTER}")                  // the available players by NAME
        .keys("{F10}" + c.typed + "{ENTER}")  // GOTO the typed name
        .keys("{ENTER}{F1}{ESC}{ESC}");       // franchise 1 takes the player under the bar
    run.go();
    const PlayerRecord& p = players[c.picked];
    EXPECT_EQ(
        lg.bytes(fran::FILENAME),
        fran_bytes({.NAME = p.NAME, .POS = p.POS, .TEAM = p.TEAM, .JERSEY = p.JERSEY, .FRANCHISE = "BLUE DEVILS"}))
        << c.typed;
  }
}

}  // namespace
}  // namespace league

namespace league {
namespace {

// "DRAFT COMPLETE" comes at the pick that gives every franchise as many players
// as the draft limits add up to, and at no other (limit checks off, so no limit
// warning comes between).
TEST_F(DraftNightTest, TheLastPickOfAFullDraftShowsDraftComplete) {
  struct Case {
    std::string what;
    std::array<int, kPositions + 1> limits;  // by position code
    int held = 0;                            // franchises 1..held hold a player already
    std::string keys;                        // from the method menu
    bool complete;
  };
  const std::string method_1 = "{ENTER}";
  const std::string pick = "{ENTER}{F1}";
  const std::string last_pick = "{ENTER}{ENTER}{F1}";   // the second key closes the notice
  const std::string method_2 = "{DOWN}{ENTER}{ENTER}";  // franchise 1 from the menu
  const std::array<int, kPositions + 1> qb_only{0, 1};
  const std::array<int, kPositions + 1> qb_and_rb{0, 1, 1};
  const Case cases[] = {
      {"one pick each, the third pick", qb_only, 0, method_1 + pick + pick + last_pick, true},
      {"one pick each, two picks made", qb_only, 0, method_1 + pick + pick, false},
      {"two picks each, three made", qb_and_rb, 0, method_1 + pick + pick + pick, false},
      {"two picks each, the sixth pick", qb_and_rb, 0, method_1 + pick + pick + pick + pick + pick + last_pick, true},
      {"no limits", {}, 0, method_1 + pick + pick + pick, false},
      {"complete before the pick", qb_only, 3, method_1 + pick, false},
      {"by franchise, the others hold theirs", {0, 1}, 0, "", true},
  };
  for (const Case& c : cases) {
    FixtureLeague fresh;  // the fixture's league, with the case's limits
    fresh.setup.franchises[3] = "";
    fresh.setup.draft_limit = c.limits;
    fresh.setup.rule_flag = 1;
    fresh.write_systemp();
    for (const PlayerRecord& p : kPlayers) fresh.add_player(p);
    std::string keys = c.keys;
    const char* const franchises[] = {"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS"};
    int held = c.held;
    if (keys.empty()) {  // the by-franchise case: franchises 2 and 3 hold a player
      fresh.add_fran(drafted(kPlayers[0], franchises[1]));
      fresh.add_fran(drafted(kPlayers[1], franchises[2]));
      held = 2;
      keys = method_2 + "{ENTER}{ENTER}{ESC}";
    } else {
      for (int f = 0; f < held; ++f) fresh.add_fran(drafted(kPlayers[static_cast<std::size_t>(f)], franchises[f]));
    }
    std::ofstream(fresh.path(player::FILENAME), std::ios::binary)
        << players_with_status(std::string(static_cast<std::size_t>(held), 'N') +
                               std::string(kPlayers.size() - static_cast<std::size_t>(held), ' '));
    RosterRun run(fresh, "1");
    run.keys(keys + "{ESC}{ESC}");
    run.go();
    EXPECT_EQ(run.shown("DRAFT COMPLETE"), c.complete) << c.what << ", keys " << keys;
    if (c.complete) {
      const std::string picks = std::to_string(c.limits[1] + c.limits[2]);
      EXPECT_TRUE(run.shown("EVERY FRANCHISE HAS MADE ITS " + picks + " PICKS")) << c.what;
    }
    const RosterConsistency report = check_roster_files(fresh);
    EXPECT_TRUE(report.ok()) << c.what << "\n" << report.text();
  }
}

}  // namespace
}  // namespace league
