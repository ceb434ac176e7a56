// CORRECT.JNL: the correction journal's lines, read and written back.
#include "data/correction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/records.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

// The name stands last on its line because it may hold blanks; week and points end at the first
// two blanks. The values are 21, a listed 0 and -4, so a franchise with no points must keep its
// line and a minus sign must survive both directions.
TEST(CorrectionJournalTest, WrittenLinesReadBackAsTheSameJournal) {
  const CorrectionJournal journal = {{3, {{"BLUE DEVILS", 21}, {"GRIDIRON GANG", 0}}}, {5, {{"MUDDY BOOTS", -4}}}};
  const std::string text = format_correction_journal(journal);
  EXPECT_EQ(text, "3 21 BLUE DEVILS\r\n3 0 GRIDIRON GANG\r\n5 -4 MUDDY BOOTS\r\n");
  const JournalRead read = parse_correction_journal(text);
  EXPECT_EQ(read.weeks, journal);
  EXPECT_TRUE(read.malformed.empty());
}

TEST(CorrectionJournalTest, MalformedLinesAreNamedAndSkipped) {
  struct Case {
    std::string line;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"21 1 BLUE DEVILS\r\n", "no week 1 to 20 before the first blank"},
      {"3 many BLUE DEVILS\r\n", "no points between the first and the second blank"},
      {"3 21\r\n", "expected \"WEEK POINTS FRANCHISE\""},
      {"3 21  BLUE DEVILS\r\n", "no franchise name after the points"},
      {"3 21 BLUE\x1b[2J\r\n", "the line holds a control character"},
      {"3 21 " + std::string(300, 'X') + "\r\n", "the line is longer than 200 characters"},
      {"3 7 OLD NAME\r\n3 8 OLD NAME\r\n", "franchise OLD NAME is listed twice for week 3"},
      {"3 21 BLUE DEVILS", "the last line has no line end (it was cut short)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The line for week 5 goes in front of each case, so a parser that drops the whole text at a
    // bad line fails below, where at() throws for a missing week.
    const JournalRead read = parse_correction_journal("5 1 LATE HITTERS\r\n" + c.line);
    // front() on an empty vector is undefined, hence the ASSERT.
    ASSERT_FALSE(read.malformed.empty());
    EXPECT_EQ(read.malformed.front().reason, c.reason);
    EXPECT_EQ(read.weeks.at(5).at("LATE HITTERS"), 1) << "the good line stays";
  }
}

TEST(CorrectionJournalTest, AnEmptyJournalRemovesTheFileAndOnlyARegularFileIsRead) {
  FixtureLeague lg;
  const std::string path = lg.path(kCorrectionJournal);
  Files files(lg.block);
  write_correction_journal(files, kCorrectionJournal, {{3, {{"BLUE DEVILS", 21}}}});
  EXPECT_EQ(read_correction_journal(path).weeks.at(3).at("BLUE DEVILS"), 21);
  write_correction_journal(files, kCorrectionJournal, {});
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(read_correction_journal(path).weeks.empty());
  // The empty journal above removed the file, so the name is free; create_symlink throws when
  // something is there. /dev/zero never ends, so a reader that followed the link without looking
  // at the file type would not return.
  std::filesystem::create_symlink("/dev/zero", path);
  EXPECT_EQ(read_correction_journal(path).unreadable, path + " is not a regular file");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace league
