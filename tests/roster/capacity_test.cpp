// The fixed room of roster's indexes: a file holding more than fits is loaded up to
// the limit with one message, and a change that needs another entry is refused
// before anything is written.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/league.h"
#include "roster/program.h"
#include "tests/support/fixture_league.h"
#include "tests/support/roster_harness.h"

namespace league {
namespace {

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

PlayerRecord available(int i) {
  return {.NAME = "P" + std::to_string(10000 + i), .POS = "2RB", .TEAM = "Dallas", .JERSEY = std::to_string(i)};
}

// n drafted records of GRIDIRON GANG behind `first`.
std::string drafted_records(const FranRecord& first, int n) {
  std::string bytes = fran_bytes(first);
  for (int i = 2; i <= n; ++i) {
    bytes += fran_bytes({.NAME = "F" + std::to_string(10000 + i),
                         .POS = "2RB",
                         .TEAM = "Dallas",
                         .JERSEY = std::to_string(i),
                         .FRANCHISE = "GRIDIRON GANG"});
  }
  return bytes;
}

FranRecord runner_with_points() {
  FranRecord ray{.NAME = "RUNNER, RAY", .POS = "2RB", .TEAM = "Denver", .JERSEY = "33", .FRANCHISE = "BLUE DEVILS"};
  ray.STARTPTS[1] = "6";
  return ray;
}

TEST(RosterCapacityTest, MoreAvailablePlayersThanFitAreLeftOutWithOneMessage) {
  FixtureLeague lg;
  std::string players;
  for (int i = 1; i <= kPlayerCapacity + 2; ++i) players += player_bytes(available(i));
  write_file(lg.path(player::FILENAME), players);
  const std::string systemp = lg.bytes(systemp::FILENAME);
  RosterRun run(lg, "1");
  // The message; then a new player, refused: the form stays until ESC.
  run.keys("{F10}{ENTER}{INS}new{ENTER}one{ENTER}{ENTER}{ENTER}{ENTER}{END}{F10}{ESC}{ENTER}{ESC}{ESC}").go();
  EXPECT_TRUE(run.shown("PLAYER.DAT HOLDS MORE THAN 1100 AVAILABLE PLAYERS"));
  EXPECT_TRUE(run.shown("2 RECORDS WERE LEFT OUT AND STAY AS THEY ARE"));
  EXPECT_FALSE(run.shown("ECODE"));
  EXPECT_TRUE(run.shown("THE LEAGUE HOLDS AT MOST 1100 AVAILABLE PLAYERS"));
  EXPECT_EQ(lg.bytes(player::FILENAME), players);
}

TEST(RosterCapacityTest, MoreDraftedRecordsThanFitAreLeftOutWithOneMessage) {
  FixtureLeague lg;
  const std::string frans = drafted_records(runner_with_points(), kFranCapacity + 3);
  write_file(lg.path(fran::FILENAME), frans);
  RosterRun run(lg, "3");
  run.keys("{F10}{ESC}").go();
  EXPECT_TRUE(run.shown("FRAN.DAT HOLDS MORE THAN 800 DRAFTED PLAYER RECORDS"));
  EXPECT_TRUE(run.shown("3 RECORDS WERE LEFT OUT AND STAY AS THEY ARE"));
  EXPECT_FALSE(run.shown("ECODE"));
  EXPECT_EQ(lg.bytes(fran::FILENAME), frans);
}

// A trade keeps the traded record (it has points) as history: one entry more.
TEST(RosterCapacityTest, ATradeThatNeedsAnotherRecordIsRefusedWhenTheIndexIsFull) {
  FixtureLeague lg;
  lg.setup.week = 2;
  lg.write_systemp();
  lg.block.WEEK = "2 ";
  const std::string frans = drafted_records(runner_with_points(), kFranCapacity);
  write_file(lg.path(fran::FILENAME), frans);
  const std::string systemp = lg.bytes(systemp::FILENAME);
  RosterRun run(lg, "3");
  run.keys("{ENTER}{ENTER}")  // BLUE DEVILS and GRIDIRON GANG
      .keys("{ENTER}{F10}")   // RUNNER, RAY to GRIDIRON GANG: refused
      .keys("{ESC}{ESC}");
  run.go();
  EXPECT_TRUE(run.shown("THE LEAGUE HOLDS AT MOST 800 DRAFTED PLAYER RECORDS"));
  EXPECT_FALSE(run.shown("ECODE"));
  EXPECT_EQ(lg.bytes(fran::FILENAME), frans);
  EXPECT_EQ(lg.bytes(systemp::FILENAME), systemp);
}

TEST(RosterCapacityTest, APickThatNeedsAnotherRecordIsRefusedWhenTheIndexIsFull) {
  FixtureLeague lg;
  const std::string frans = drafted_records(runner_with_points(), kFranCapacity);
  write_file(lg.path(fran::FILENAME), frans);
  const std::string players = player_bytes(available(1));
  write_file(lg.path(player::FILENAME), players);
  const std::string systemp = lg.bytes(systemp::FILENAME);
  RosterRun run(lg, "1");
  run.keys("{ENTER}{ENTER}{ESC}{F10}")  // method 1; the imbalance box
      .keys("{ENTER}{F10}{ESC}{ESC}");  // the pick of the one available player: refused
  run.go();
  EXPECT_TRUE(run.shown("THE LEAGUE HOLDS AT MOST 800 DRAFTED PLAYER RECORDS"));
  EXPECT_FALSE(run.shown("ECODE"));
  EXPECT_EQ(lg.bytes(fran::FILENAME), frans);
  EXPECT_EQ(lg.bytes(player::FILENAME), players);
  EXPECT_EQ(lg.bytes(systemp::FILENAME), systemp);
}

}  // namespace
}  // namespace league
