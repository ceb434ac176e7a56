// TRADE PLAYERS driven through the virtual console; FRAN.DAT and the free-record
// chain are compared byte for byte afterwards.
#include <gtest/gtest.h>

#include "data/league.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_consistency.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

FranRecord player(const std::string& name, const std::string& franchise) {
  FranRecord record;
  record.NAME = name;
  record.POS = "2RB";
  record.TEAM = "Denver";
  record.JERSEY = "33";
  record.FRANCHISE = franchise;
  record.STARTS = "SSSSSSSSSSSSSSSSSSSS";
  return record;
}

// The drafted player of a FRAN.DAT record, so that the files are consistent.
void add_drafted(FixtureLeague& lg, const FranRecord& r) {
  lg.add_fran(r);
  lg.add_player({.NAME = r.NAME, .POS = r.POS, .STATUS = "N", .TEAM = r.TEAM, .JERSEY = r.JERSEY});
}

// The receiving franchise's fresh record of a player in a week.
FranRecord fresh(FranRecord r, const std::string& franchise, int week) {
  FranRecord record;
  record.NAME = r.NAME;
  record.POS = r.POS;
  record.TEAM = r.TEAM;
  record.JERSEY = r.JERSEY;
  record.WEEKIDLE = r.WEEKIDLE;
  record.FRANCHISE = franchise;
  record.WEEKIN = std::to_string(week);
  return record;
}

// The old record kept as history: traded away in `week`, out from `weekout`.
FranRecord traded(FranRecord r, int week, const std::string& weekout) {
  r.STATUS = "T";
  r.STARTS[static_cast<std::size_t>(week - 1)] = 'N';
  r.WEEKOUT = weekout;
  return r;
}

void expect_consistent(const FixtureLeague& lg) {
  const RosterConsistency report = check_roster_files(lg);
  EXPECT_TRUE(report.ok()) << report.text();
}

// The only player of BLUE DEVILS goes to GRIDIRON GANG (first menu entry 1, second
// menu entry 1). Without points his record keeps its number; with points it stays
// as a "T" record, out from the later of the week he joined and the current week,
// and the new record goes behind the file or onto the head of the free chain.
TEST(TradesTest, ATradeGivesUpOrKeepsTheOldRecord) {
  struct Case {
    const char* what;
    int week;
    std::string weekin;
    bool points;
    bool deleted_record;  // the file holds a deleted record 2, the free chain's head
    std::string weekout;  // of the "T" record
  };
  const std::vector<Case> cases = {
      {"no points", 3, "1", false, false, ""},
      {"no points, free chain", 3, "1", false, true, ""},
      {"points", 3, "1", true, false, "3"},
      {"points, free chain", 3, "1", true, true, "3"},
      {"joined in week 9, traded in week 12", 12, "9", true, false, "12"},
      {"joined after the current week", 4, "5", true, false, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureLeague lg;
    lg.set_week(c.week);
    FranRecord ray = player("RUNNER, RAY", "BLUE DEVILS");
    ray.WEEKIN = c.weekin;
    ray.WEEKIDLE = "";
    if (c.points) ray.STARTPTS[2] = "6";
    add_drafted(lg, ray);
    const FranRecord gone = player("GONE, GUS", "MUDDY BOOTS");
    if (c.deleted_record) {
      lg.add_fran(gone);
      lg.delete_record(fran::FILENAME, fran::LENGTH, 2);
    }
    RosterRun run(lg, "3");
    run.keys("{ENTER}{ENTER}{ENTER}{ESC}{ESC}").go();

    const std::string moved = fran_bytes(fresh(ray, "GRIDIRON GANG", c.week));
    std::string expected;
    if (!c.points) {
      expected = moved + (c.deleted_record ? deleted_bytes(fran_bytes(gone), 0) : "");
    } else {
      expected = fran_bytes(traded(ray, c.week, c.weekout)) + moved;
    }
    EXPECT_EQ(lg.bytes(fran::FILENAME), expected);
    EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), c.deleted_record && !c.points ? "2   " : "    ");
    expect_consistent(lg);
  }
}

// The second menu lists every franchise but the first one chosen: entry e is
// franchise e before A, e + 1 from A on.
TEST(TradesTest, TheSecondMenuLeavesOutTheFirstFranchise) {
  const std::vector<std::string> names = {"BLUE DEVILS", "GRIDIRON GANG", "MUDDY BOOTS", "LATE HITTERS"};
  struct Case {
    int A, e;
    std::string B;
  };
  const std::vector<Case> cases = {
      {1, 2, "MUDDY BOOTS"}, {4, 3, "MUDDY BOOTS"}, {2, 1, "BLUE DEVILS"}, {3, 3, "LATE HITTERS"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("A " + std::to_string(c.A) + ", entry " + std::to_string(c.e));
    FixtureLeague lg;
    lg.set_week(2);
    std::vector<FranRecord> records;
    for (const std::string& name : names) {
      records.push_back(player("PLAYER OF " + name, name));
      add_drafted(lg, records.back());
    }
    std::string keys;
    for (int i = 1; i < c.A; ++i) keys += "{DOWN}";
    keys += "{ENTER}";
    for (int i = 1; i < c.e; ++i) keys += "{DOWN}";
    keys += "{ENTER}{ENTER}{ESC}{ESC}";
    RosterRun run(lg, "3");
    run.keys(keys).go();

    std::string expected;
    for (int f = 1; f <= 4; ++f) {
      const FranRecord& r = records[static_cast<std::size_t>(f - 1)];
      expected += fran_bytes(f == c.A ? fresh(r, c.B, 2) : r);
    }
    EXPECT_EQ(lg.bytes(fran::FILENAME), expected);
    expect_consistent(lg);
  }
}

// After a trade from the left window the right window is the active one: ENTER
// there trades the player (at the top of B's roster) back. The record he got from
// B is given up, since he scored nothing for B.
TEST(TradesTest, TheReceivingWindowIsActiveAndTradesBack) {
  for (const bool points : {false, true}) {
    SCOPED_TRACE(points ? "with points" : "without points");
    FixtureLeague lg;
    lg.set_week(3);
    FranRecord ray = player("RUNNER, RAY", "BLUE DEVILS");
    if (points) ray.BENCHPTS[1] = "-2";
    add_drafted(lg, ray);
    const FranRecord zed = player("ZULU, ZED", "GRIDIRON GANG");
    add_drafted(lg, zed);
    RosterRun run(lg, "3");
    run.keys("{ENTER}{ENTER}{ENTER}{ENTER}{ESC}{ESC}").go();

    const std::string back = fran_bytes(fresh(ray, "BLUE DEVILS", 3));
    const std::string expected =
        points ? fran_bytes(traded(ray, 3, "3")) + fran_bytes(zed) + back : back + fran_bytes(zed);
    EXPECT_EQ(lg.bytes(fran::FILENAME), expected);
    EXPECT_EQ(lg.systemp_item(lg.block.FRANFREEPOS, 4), "    ");
    EXPECT_TRUE(run.shown("FRAN:GRIDIRON GANG"));  // the right window's title after a trade from it
    EXPECT_TRUE(run.shown("SELECT SECOND FRANCHISE"));
    EXPECT_TRUE(run.shown("ESC=SELECT-FRANCHISES"));
    EXPECT_TRUE(run.shown("=TRADE PLAYER"));
    EXPECT_TRUE(run.shown("=NEXT-FRANCHISE"));
    expect_consistent(lg);
  }
}

// F9 in the left window orders both windows by position; the right window then
// starts from the top of B's roster in the new order (more players than it has
// rows), so ENTER there trades B's quarterback.
TEST(TradesTest, AfterAnOrderChangeTheOtherWindowStartsAtTheTop) {
  FixtureLeague lg;
  lg.set_week(2);
  const FranRecord ray = player("RUNNER, RAY", "BLUE DEVILS");
  add_drafted(lg, ray);
  std::vector<FranRecord> gang;
  for (int i = 1; i <= 12; ++i) gang.push_back(player("BACK" + std::to_string(10 + i) + ", B", "GRIDIRON GANG"));
  FranRecord quinn = player("QUINN, Q", "GRIDIRON GANG");
  quinn.POS = "1QB";
  gang.push_back(quinn);
  for (const FranRecord& r : gang) add_drafted(lg, r);
  RosterRun run(lg, "3");
  run.keys("{ENTER}{ENTER}")      // BLUE DEVILS and GRIDIRON GANG
      .keys("{F9}{DOWN}{ENTER}")  // by position
      .keys("{RIGHT}{ENTER}")     // the right window: QUINN comes first
      .keys("{ESC}{ESC}");
  run.go();

  std::string expected = fran_bytes(ray);
  for (std::size_t i = 0; i + 1 < gang.size(); ++i) expected += fran_bytes(gang[i]);
  expected += fran_bytes(fresh(quinn, "BLUE DEVILS", 2));
  EXPECT_EQ(lg.bytes(fran::FILENAME), expected);
  expect_consistent(lg);
}

TEST(TradesTest, OneFranchiseCannotTrade) {
  FixtureLeague lg;
  lg.setup.franchises = {};
  lg.setup.franchises[0] = "LONE RANGERS";
  lg.write_systemp();
  const FranRecord ray = player("RUNNER, RAY", "LONE RANGERS");
  add_drafted(lg, ray);
  RosterRun run(lg, "3");
  run.keys("{ENTER}{ESC}{F10}{ESC}").go();  // the box waits for F10, then the first menu again

  EXPECT_TRUE(run.shown("TRADES NEED AT LEAST TWO FRANCHISES"));
  EXPECT_EQ(lg.bytes(fran::FILENAME), fran_bytes(ray));
  EXPECT_EQ(run.block.CALLER, "ROSTR");
}

}  // namespace
}  // namespace league
