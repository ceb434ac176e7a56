// A pick that could not finish leaves its player "N" in PLAYER.DAT and on no
// franchise. Draft night, when it loads PLAYER.DAT, makes every such player
// available again and names them in one box; never when FRAN.DAT records were
// left out of a full index. A player whom a roster record (active or injured)
// holds by name and position under another club is named in a box of his own and
// stays drafted: freeing him would let him be drafted twice.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "data/claims.h"
#include "data/league.h"
#include "roster/program.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

const PlayerRecord kDrafted{.NAME = "ADAMS, AL", .POS = "1QB", .STATUS = "N", .TEAM = "Chicago", .JERSEY = "12"};
const char* const kBoxLine = "MADE AVAILABLE AGAIN:";
const char* const kOtherClubLine = "DRAFTED PLAYERS WHOSE CLUB DIFFERS IN FRAN.DAT";

struct UnfinishedPickCase {
  const char* what;
  std::optional<FranRecord> roster_record;  // the player's FRAN.DAT record, if any
  const char* status_after;                 // his PLAYER.DAT status after draft night started
  const char* other_club = "";              // the line of the other-club box naming him, if any
};

void PrintTo(const UnfinishedPickCase& c, std::ostream* os) {
  *os << c.what;
}

FranRecord record_of(const std::string& status, const std::string& team = kDrafted.TEAM) {
  return FranRecord{
      .NAME = kDrafted.NAME, .POS = kDrafted.POS, .STATUS = status, .TEAM = team, .FRANCHISE = "BLUE DEVILS"};
}

class UnfinishedPickTest : public ::testing::TestWithParam<UnfinishedPickCase> {};

TEST_P(UnfinishedPickTest, DraftNightMakesThePlayerAvailableAgain) {
  const UnfinishedPickCase& c = GetParam();
  FixtureLeague lg;
  lg.add_player({.NAME = "BAKER, BO", .POS = "2RB", .TEAM = "Dallas", .JERSEY = "20"});
  lg.add_player(kDrafted);
  if (c.roster_record) lg.add_fran(*c.roster_record);
  RosterRun run(lg, "1");
  run.keys("{F10}{ESC}").go();  // F10 closes the box; the method menu takes none
  EXPECT_EQ(lg.record(player::FILENAME, player::SPEC, player::LENGTH, 2)[player::STATUS], c.status_after);
  const bool repaired = std::string(c.status_after).empty();
  EXPECT_EQ(run.shown(kBoxLine), repaired) << run.last_screen();
  if (repaired) {
    EXPECT_TRUE(run.shown(kDrafted.NAME));
  }
  const bool other_club = *c.other_club != '\0';
  EXPECT_EQ(run.shown(kOtherClubLine), other_club) << run.last_screen();
  if (other_club) {
    EXPECT_TRUE(run.shown(c.other_club));
  }
  EXPECT_EQ(lg.records(fran::FILENAME, fran::SPEC, fran::LENGTH).size(), c.roster_record ? 1u : 0u);
  if (c.roster_record) {
    EXPECT_EQ(lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 1)[fran::TEAM], c.roster_record->TEAM)
        << "the club of the roster record is never changed";
  }
}

const UnfinishedPickCase kUnfinishedPickCases[] = {
    {"no FRAN.DAT record at all", std::nullopt, ""},
    {"only a waived record", record_of("W"), ""},
    {"only a record traded away", record_of("T"), ""},
    {"only a claimed record", record_of("C"), ""},
    {"only a waived record under another club", record_of("W", "Denver"), ""},
    {"an active record", record_of(""), "N"},
    {"a record on injured reserve", record_of("I"), "N"},
    {"an active record under another club", record_of("", "Denver"), "N", "ADAMS, AL: Chicago, ON A ROSTER AS Denver"},
    {"a record on injured reserve under another club", record_of("I", "Denver"), "N",
     "ADAMS, AL: Chicago, ON A ROSTER AS Denver"},
};

INSTANTIATE_TEST_SUITE_P(Records, UnfinishedPickTest, ::testing::ValuesIn(kUnfinishedPickCases));

TEST(UnfinishedPickTest, TheBoxNamesEveryPlayerMadeAvailable) {
  FixtureLeague lg;
  for (const char* name : {"ONE, A", "TWO, B", "THREE, C"}) {
    lg.add_player({.NAME = name, .POS = "2RB", .STATUS = "N", .TEAM = "Dallas"});
  }
  RosterRun run(lg, "1");
  run.keys("{F10}{ESC}").go();
  for (const char* name : {"ONE, A", "TWO, B", "THREE, C"}) EXPECT_TRUE(run.shown(name)) << name;
  for (const auto& player : lg.records(player::FILENAME, player::SPEC, player::LENGTH)) {
    EXPECT_EQ(player[player::STATUS], "") << player[player::NAME];
  }
}

TEST(UnfinishedPickTest, NothingIsRepairedWhenFranDatRecordsWereLeftOut) {
  FixtureLeague lg;
  lg.add_player(kDrafted);
  std::string fran;
  for (int i = 1; i <= kFranCapacity + 1; ++i) {
    fran += fran_bytes({.NAME = "P" + std::to_string(10000 + i), .POS = "2RB", .FRANCHISE = "BLUE DEVILS"});
  }
  std::ofstream(lg.path(fran::FILENAME), std::ios::binary) << fran;
  RosterRun run(lg, "1");
  run.keys("{F10}{ESC}").go();  // past the box that says records were left out
  EXPECT_TRUE(run.shown("FRAN.DAT HOLDS MORE THAN 800 DRAFTED PLAYER RECORDS"));
  EXPECT_FALSE(run.shown(kBoxLine));
  EXPECT_EQ(lg.record(player::FILENAME, player::SPEC, player::LENGTH, 1)[player::STATUS], "N");
}

// A waiver claims run cut short in its pick of a player: he stays "N" until the
// run is finished (the menu program finishes it at its start), so that he is
// neither freed nor drafted twice; a claim the run has already passed, or one
// it lost, does not hold him.
TEST(UnfinishedPickTest, ThePlayerOfAClaimUnderWayIsLeftToTheClaimsRun) {
  struct Case {
    const char* what;
    std::size_t next;
    ClaimOutcome outcome;
    const char* status_after;
  } const cases[] = {
      {"the claim under way", 0, ClaimOutcome::won, "N"},
      {"a claim the run has passed", 1, ClaimOutcome::won, ""},
      {"a claim the run lost", 0, ClaimOutcome::lost, ""},
  };
  for (const Case& c : cases) {
    FixtureLeague lg;
    lg.add_player(kDrafted);
    ClaimsFile file;
    const Claim claim{1, 1, {1, kDrafted.NAME, kDrafted.POS, kDrafted.TEAM}, {}, 0};
    file.run = ClaimsRun{{{claim, c.outcome, c.outcome == ClaimOutcome::lost ? "outbid" : ""}}, c.next, 0, 0, 1, 0};
    std::ofstream(lg.path(claims::FILENAME), std::ios::binary) << claims_file_text(file);
    RosterRun run(lg, "1");
    run.keys("{F10}{ESC}").go();
    EXPECT_EQ(lg.record(player::FILENAME, player::SPEC, player::LENGTH, 1)[player::STATUS], c.status_after) << c.what;
  }
}

TEST(UnfinishedPickTest, WaiversRepairNothing) {
  FixtureLeague lg;
  lg.add_player(kDrafted);
  RosterRun run(lg, "4");
  run.keys("{ESC}").go();
  EXPECT_EQ(lg.record(player::FILENAME, player::SPEC, player::LENGTH, 1)[player::STATUS], "N");
}

}  // namespace
}  // namespace league
