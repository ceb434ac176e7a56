/*
 * Follows the end mark of a play file while plays are added. A scan yields the extent, and each
 * append writes at the mark, moves it one record on and updates the extent, which the caller
 * passes on to the next call.
 */
#include "data/playfile.h"

#include <gtest/gtest.h>

#include <string>

#include "data/league.h"
#include "data/records.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

std::string end_record() {
  // The padding leaves two bytes for the line end, so the mark fills exactly one record.
  std::string record = ENDMARK;
  record.resize(play::LENGTH - 2, ' ');
  return record + "\r\n";
}

TEST(DataPlayFileTest, AnAppendedPlayTakesTheEndMarksPlaceAndTheMarkMovesOn) {
  FixtureLeague lg;
  lg.add_play(1, {.NAME = "ONE"});
  lg.add_play(1, {.NAME = "TWO"});
  {
    // The inner scope closes this handle before the file is opened again below.
    Files files(lg.block);
    files.open("PLAY.1", 1);
    files.write_at(1, files.length(1), end_record() + "behind the mark, never loaded");
  }
  Files files(lg.block);
  files.open(systemp::FILENAME, lg.block.SYSFILE);
  std::string offsets;
  files.OPENFILE("PLAY.1", 1, offsets, play::SPEC, kFieldWidthDigits);
  PlayFileExtent extent = scan_play_file(files, 1);
  EXPECT_EQ(extent.records, 2);
  EXPECT_EQ(extent.end_record, 3);
  EXPECT_EQ(append_play_record(files, 1, extent), 3);
  EXPECT_EQ(extent.end_record, 4);
  EXPECT_EQ(files.read_at(1, 3 * play::LENGTH, play::LENGTH), end_record());
  // Through the free chain: a deleted record comes first.
  files.clear_chain(lg.block.PLAYFREEPOS);
  // Record 1 becomes the chain's head, so the next request returns 1 and leaves the extent alone.
  // The one after finds the chain empty, takes the mark's place at 4 and moves the mark to 5.
  files.FREEREC(1, 1, play::LENGTH, lg.block.PLAYFREEPOS);
  EXPECT_EQ(new_play_record(files, 1, lg.block.PLAYFREEPOS, extent), 1);
  EXPECT_EQ(new_play_record(files, 1, lg.block.PLAYFREEPOS, extent), 4);
  EXPECT_EQ(extent.end_record, 5);
}

}  // namespace
}  // namespace league
