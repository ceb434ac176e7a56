// Draft night's claims of waived players: a claim by another franchise, the
// franchise taking back its own waived player, and their undos; the data files are
// compared byte for byte afterwards.
#include <gtest/gtest.h>

#include <fstream>

#include "data/league.h"
#include "tests/support/draft_fixture.h"

namespace league {
namespace {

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

}  // namespace
}  // namespace league
