/*
 * Tests the fixture league itself: records added through it must read back from its files with the
 * expected fields, lengths and numbers. It then deletes a record, reads a file that does not
 * exist, rewrites the kickoff block, and checks that the directory goes away with the object.
 */
#include "tests/support/fixture_league.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace league {
namespace {

TEST(FixtureLeagueTest, BuildsRecordsAndReadsThemBack) {
  // Declared outside the block so that the path is still known after the league's destructor has
  // run.
  std::string dir;
  {
    FixtureLeague lg;
    dir = lg.dir();
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(lg.dir()))
        << "the league is the working directory";
    FranRecord kicker{.NAME = "DOE, JIM", .POS = "5K ", .TEAM = "Denver", .FRANCHISE = "BLUE DEVILS"};
    kicker.STARTPTS[3] = "-4";
    EXPECT_EQ(lg.add_fran(kicker), 1);
    EXPECT_EQ(lg.add_player({.NAME = "SMITH, JOHN", .POS = "1QB", .TEAM = "Chicago"}), 1);
    EXPECT_EQ(lg.add_player({.NAME = "ROE, RAY", .POS = "2RB", .STATUS = "N"}), 2);
    EXPECT_EQ(lg.add_play(5, {.JERSEY = "12", .NAME = "SMITH, JOHN", .PLAYTYPE = "1", .YARDS = "15"}), 1);

    const auto fran_record = lg.record(fran::FILENAME, fran::SPEC, fran::LENGTH, 1);
    ASSERT_EQ(fran_record.size(), 51u);
    EXPECT_EQ(fran_record[fran::POS], "5K");
    // The record above sets neither STARTS nor WEEKIN, so these two values are defaults.
    EXPECT_EQ(fran_record[fran::STARTS], std::string(20, 'N'));
    EXPECT_EQ(fran_record[fran::WEEKIN], "1");
    EXPECT_EQ(fran_record[fran::STARTPTS(3)], "-4");
    // Element 0 is the record's raw text, so padding shows here that the POS field above has lost.
    EXPECT_EQ(fran_record[0].substr(20, 3), "5K ");
    EXPECT_EQ(lg.bytes(fran::FILENAME).size(), 256u);
    EXPECT_EQ(lg.bytes("PLAY.5").size(), 96u);

    lg.delete_record(player::FILENAME, player::LENGTH, 2);
    const auto players = lg.records(player::FILENAME, player::SPEC, player::LENGTH);
    // A deleted record keeps its place: the count stays 2 and the record now begins with an
    // asterisk.
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[1][0].substr(0, 5), "*    ");
    EXPECT_EQ(lg.systemp_item(lg.block.PLAYERFREEPOS, 4), "2   ");
    EXPECT_TRUE(lg.records("PLAY.9", play::SPEC, play::LENGTH).empty());
    EXPECT_FALSE(std::filesystem::exists(lg.path("PLAY.9"))) << "reading creates nothing";

    lg.block.WEEK = "5 ";
    lg.write_kickoff_block();
    EXPECT_EQ(lg.read_kickoff_block().WEEK, "5 ");
    EXPECT_EQ(lg.read_kickoff_block().LEAGUENAME, "TEST LEAGUE");
  }
  EXPECT_FALSE(std::filesystem::exists(dir)) << "the league is removed";
}

}  // namespace
}  // namespace league
