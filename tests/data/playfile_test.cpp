/*
 * Tests how plays are added to a week's play file and how play files named with a leading zero are
 * renamed. In the first test the extent found by scan_play_file is passed on to each call that
 * adds a record, which moves its end mark on whenever the file grows. The second runs the renaming
 * on one fresh league per case and compares the files left, the messages and the log entries.
 */
#include "data/playfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/league.h"
#include "data/leaguelog.h"
#include "data/records.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

// Two bytes are left for CR LF, so the mark fills exactly one record.
std::string end_record() {
  std::string record = ENDMARK;
  record.resize(play::LENGTH - 2, ' ');
  return record + "\r\n";
}

TEST(DataPlayFileTest, AnAppendedPlayTakesTheEndMarksPlaceAndTheMarkMovesOn) {
  FixtureLeague lg;
  lg.add_play(1, {.NAME = "ONE"});
  lg.add_play(1, {.NAME = "TWO"});
  {
    Files files(lg.block);
    files.open("PLAY.1", 1);
    // Writing at the file's length puts the mark behind the two plays, as record 3. The text after
    // it shows that the scan stops at the mark.
    files.write_at(1, files.length(1), end_record() + "behind the mark, never loaded");
  }
  Files files(lg.block);
  files.open(systemp::FILENAME, lg.block.SYSFILE);
  std::string offsets;
  files.OPENFILE("PLAY.1", 1, offsets, play::SPEC, kFieldWidthDigits);
  PlayFileExtent extent = scan_play_file(files, 1);
  EXPECT_EQ(extent.records, 2);
  EXPECT_EQ(extent.end_record, 3);
  // The call returns the number of the record it took, the mark's old place.
  EXPECT_EQ(append_play_record(files, 1, extent), 3);
  EXPECT_EQ(extent.end_record, 4);
  // Offsets count from 0 and records from 1, so record 4 begins at three record lengths.
  EXPECT_EQ(files.read_at(1, 3 * play::LENGTH, play::LENGTH), end_record());
  // Through the free chain: a deleted record comes first.
  files.clear_chain(lg.block.PLAYFREEPOS);
  // With record 1 on the chain, the first new play reuses it and leaves the end mark alone. The
  // chain is then empty, so the second takes the mark's place, 4, and the mark moves to 5.
  files.FREEREC(1, 1, play::LENGTH, lg.block.PLAYFREEPOS);
  EXPECT_EQ(new_play_record(files, 1, lg.block.PLAYFREEPOS, extent), 1);
  EXPECT_EQ(new_play_record(files, 1, lg.block.PLAYFREEPOS, extent), 4);
  EXPECT_EQ(extent.end_record, 5);
}

// Week n's plays in PLAY.0n move to PLAY.n, logged; with both files there nothing
// is renamed and the message names both.
TEST(DataPlayFileTest, PlayFilesNamedWithALeadingZeroAreRenamedUnlessBothNamesExist) {
  struct Case {
    std::vector<std::string> files;  // each holds its own name as text
    std::vector<std::string> after;  // name: content, of every PLAY.* file afterwards
    std::vector<std::string> said;   // what the program says, or the fatal message
  };
  // In the last case PLAY.01 keeps its name although nothing conflicts with it: one doubled week
  // stops all renaming.
  const Case cases[] = {
      {{}, {}, {}},
      {{"PLAY.2"}, {"PLAY.2: PLAY.2"}, {}},
      {{"PLAY.02"}, {"PLAY.2: PLAY.02"}, {"PLAY.02 RENAMED PLAY.2"}},
      {{"PLAY.01", "PLAY.09", "PLAY.3"},
       {"PLAY.1: PLAY.01", "PLAY.3: PLAY.3", "PLAY.9: PLAY.09"},
       {"PLAY.01 RENAMED PLAY.1", "PLAY.09 RENAMED PLAY.9"}},
      {{"PLAY.010", "PLAY.00"}, {"PLAY.00: PLAY.00", "PLAY.010: PLAY.010"}, {}},  // no week 0n
      {{"PLAY.01", "PLAY.02", "PLAY.2"},
       {"PLAY.01: PLAY.01", "PLAY.02: PLAY.02", "PLAY.2: PLAY.2"},
       {"PLAY.02 and PLAY.2 both hold week 2's plays; the programs read only PLAY.2: keep one of the two and start "
        "again"}},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& name : c.files) what += name + " ";
    FixtureLeague lg;
    // The name as content shows afterwards which file a renamed one came from.
    for (const std::string& name : c.files) std::ofstream(lg.path(name), std::ios::binary) << name;
    std::vector<std::string> said;
    {
      Files files(lg.block);
      try {
        said = rename_zero_named_play_files(files, "", "UPDATE");
      } catch (const FatalError& error) {
        said = {error.message};
      }
    }
    EXPECT_EQ(said, c.said) << what;
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::directory_iterator(lg.dir())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("PLAY.", 0) == 0) after.push_back(name + ": " + lg.bytes(name));
    }
    // A directory is listed in no fixed order.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, c.after) << what;
    std::vector<std::string> logged;
    for (const LogEntry& entry : read_league_log(lg.path(leaguelog::FILENAME)).entries)
      logged.push_back(std::to_string(entry.week) + " " + entry.program + " " + entry.kind + " " + entry.detail);
    std::vector<std::string> expected_log;
    // The expected log is worked out from the messages. "PLAY.02 RENAMED PLAY.2" gives its first
    // and last words as the two names, and the text from position 5 of the new one, "2", as the
    // week. After a fatal message no entry is expected.
    if (c.said.empty() || c.said[0].find("RENAMED") != std::string::npos) {
      for (const std::string& line : c.said) {
        const std::string old_name = line.substr(0, line.find(' '));
        const std::string new_name = line.substr(line.rfind(' ') + 1);
        expected_log.push_back(new_name.substr(5) + " UPDATE PLAY-NAME " + old_name + " renamed " + new_name +
                               " (weeks are named without a leading zero)");
      }
    }
    EXPECT_EQ(logged, expected_log) << what;
  }
}

}  // namespace
}  // namespace league
