/*
 * Checks the league log, a text file with one line of fixed columns for each change. The first
 * tests format and parse single lines, the next ones read whole logs with broken lines among them,
 * and AppendLogTest adds lines to a log on disk and reads them back. Nearly all entries start as a
 * copy of trade_entry() with a few fields changed, so a change to that sample reaches most of the
 * expected texts.
 */
#include "data/leaguelog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/records.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

LogEntry trade_entry() {
  return {.when = "2026-12-25 14:31:51",
          .week = 3,
          .program = "ROSTER",
          .kind = "TRADE",
          .player = "RUNNER, RAY",
          .position = "RB",
          .club = "Denver",
          .franchise = "BLUE DEVILS",
          .franchise2 = "GRIDIRON GANG",
          .detail = "points kept by BLUE DEVILS"};
}

TEST(LogLineTest, TheLineHasItsFixedColumns) {
  const std::string line = format_log_line(trade_entry());
  EXPECT_EQ(line,
            "2026-12-25 14:31:51  3 ROSTER   TRADE      RUNNER, RAY          RB Denver     BLUE DEVILS          "
            "GRIDIRON GANG        points kept by BLUE DEVILS");
  // The columns and the blanks between them fill the first 120 characters. The detail comes last
  // because it alone has no fixed width.
  EXPECT_EQ(line.substr(120), "points kept by BLUE DEVILS");
}

// Entries formatted and read back give every field again.
struct RoundTrip {
  const char* name;
  LogEntry entry;
  // Differs from entry where writing loses something, such as the end of a name that is too long.
  LogEntry expected;
};

TEST(LogLineTest, EveryFieldReadsBackAsWritten) {
  LogEntry no_week = trade_entry();
  // Week 0 stands for no week and must come back as 0, not as a malformed line.
  no_week.week = 0;
  no_week.player = no_week.position = no_week.club = no_week.franchise = no_week.franchise2 = no_week.detail = "";
  LogEntry too_long = trade_entry();
  // The player column holds 20 characters and the kind column 10, so the name ends after IND and
  // the kind loses its final S.
  too_long.player = "A VERY LONG NAME INDEED, X";
  too_long.kind = "ELEVENCHARS";
  LogEntry cut = too_long;
  cut.player = "A VERY LONG NAME IND";
  cut.kind = "ELEVENCHAR";
  LogEntry controls = trade_entry();
  controls.detail = "two\r\nlines\tand a tab";
  LogEntry cleaned = controls;
  // Each control character becomes one blank, so CR LF leaves two. Kept as it was, it would split
  // the entry into two lines.
  cleaned.detail = "two  lines and a tab";
  LogEntry week20 = trade_entry();
  week20.week = 20;
  const std::vector<RoundTrip> cases = {
      {"a trade", trade_entry(), trade_entry()},
      {"no week and no player", no_week, no_week},
      {"values cut to their columns", too_long, cut},
      {"control characters blanked", controls, cleaned},
      {"week 20", week20, week20},
  };
  for (const RoundTrip& c : cases) {
    std::string why;
    const auto read = parse_log_line(format_log_line(c.entry), &why);
    // Stops here when the line was refused, because read is dereferenced below.
    ASSERT_TRUE(read) << c.name << ": " << why;
    EXPECT_EQ(read->when, c.expected.when) << c.name;
    EXPECT_EQ(read->week, c.expected.week) << c.name;
    EXPECT_EQ(read->program, c.expected.program) << c.name;
    EXPECT_EQ(read->kind, c.expected.kind) << c.name;
    EXPECT_EQ(read->player, c.expected.player) << c.name;
    EXPECT_EQ(read->position, c.expected.position) << c.name;
    EXPECT_EQ(read->club, c.expected.club) << c.name;
    EXPECT_EQ(read->franchise, c.expected.franchise) << c.name;
    EXPECT_EQ(read->franchise2, c.expected.franchise2) << c.name;
    EXPECT_EQ(read->detail, c.expected.detail) << c.name;
  }
}

struct BadLine {
  std::string line;
  std::string reason;
};

TEST(LogLineTest, AMalformedLineIsRefusedWithItsReason) {
  const std::string good = format_log_line(trade_entry());
  // Overwrites bytes in place, so the length stays the same and the length check cannot answer
  // first. The offset counts from 0 and the messages from 1: offset 19 is column 20.
  auto with = [&](std::size_t at, std::string bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
  // The week is set to the right of its two columns, so "3 " is refused where " 3" is read. The
  // date case has a letter O in place of the zero, and offset 130 lies within the detail, which is
  // checked as well.
  const std::vector<BadLine> cases = {
      {"", "the line has 0 characters, fewer than the 120 of its columns"},
      {good.substr(0, 119), "the line has 119 characters, fewer than the 120 of its columns"},
      {with(4, "/"), "no date and time \"YYYY-MM-DD HH:MM:SS\" in columns 1-19"},
      {with(0, "2O26"), "no date and time \"YYYY-MM-DD HH:MM:SS\" in columns 1-19"},
      {with(19, "X"), "column 20 is not blank"},
      {with(119, "X"), "column 120 is not blank"},
      {with(20, "3 "), "no week number in columns 21-22"},
      {with(20, "-3"), "no week number in columns 21-22"},
      {with(23, "        "), "no program in columns 24-31"},
      {with(32, "          "), "no kind of change in columns 33-42"},
      {with(130, "\x01"), "the line holds a control character"},
  };
  for (const BadLine& c : cases) {
    std::string why;
    EXPECT_FALSE(parse_log_line(c.line, &why)) << "[" << c.line << "]";
    EXPECT_EQ(why, c.reason) << "[" << c.line << "]";
  }
}

TEST(LogReaderTest, MalformedLinesAreReportedByNumberAndSkipped) {
  LogEntry second = trade_entry();
  second.kind = "WAIVE";
  // The last piece is both too short and without a line end. The missing line end is the reason
  // expected for it, as that tells a write cut short from a line of rubbish.
  const std::string bytes = format_log_line(trade_entry()) + "\r\n" + "garbage\r\n" + format_log_line(second) + "\r\n" +
                            format_log_line(second).substr(0, 40);
  const LogRead read = parse_league_log(bytes);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[0].kind, "TRADE");
  EXPECT_EQ(read.entries[0].line, 1);
  EXPECT_EQ(read.entries[1].kind, "WAIVE");
  EXPECT_EQ(read.entries[1].line, 3);
  ASSERT_EQ(read.malformed.size(), 2u);
  EXPECT_EQ(read.malformed[0].line, 2);
  EXPECT_EQ(read.malformed[0].reason, "the line has 7 characters, fewer than the 120 of its columns");
  EXPECT_EQ(read.malformed[1].line, 4);
  EXPECT_EQ(read.malformed[1].reason, "the last line has no line end (it was cut short)");
}

TEST(LogReaderTest, LinesEndingInABareLineFeedReadToo) {
  const LogRead read = parse_league_log(format_log_line(trade_entry()) + "\n");
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_TRUE(read.malformed.empty());
  EXPECT_EQ(read.entries[0].detail, "points kept by BLUE DEVILS");
}

TEST(LogReaderTest, AnAbsentLogIsAnEmptyHistory) {
  FixtureLeague lg;
  const LogRead read = read_league_log(lg.dir() + "/" + leaguelog::FILENAME);
  EXPECT_TRUE(read.entries.empty());
  EXPECT_TRUE(read.malformed.empty());
  EXPECT_TRUE(read.unreadable.empty());
}

TEST(LogPositionTest, TheAbbreviationOfAPosField) {
  // The leading code and the padding are dropped. An empty field has no first character to drop
  // and must give an empty result.
  EXPECT_EQ(log_position("1QB"), "QB");
  EXPECT_EQ(log_position("5K "), "K");
  EXPECT_EQ(log_position(""), "");
}

TEST(LogTimeTest, TheTimeNowHasTheLayoutOfTheColumn) {
  LogEntry entry = trade_entry();
  // The current time cannot be predicted, so the parser's check of the date column serves as the
  // test of its layout.
  entry.when = log_time_now();
  EXPECT_TRUE(parse_log_line(format_log_line(entry))) << entry.when;
}

class AppendLogTest : public ::testing::Test {
 protected:
  std::string log_bytes() { return lg.bytes(leaguelog::FILENAME); }
  void write_log(const std::string& bytes) {
    std::ofstream(lg.dir() + "/" + leaguelog::FILENAME, std::ios::binary) << bytes;
  }
  FixtureLeague lg;
  // Must stay below lg: members are built in the order they are declared, and this one is built
  // from lg.block.
  Files files{lg.block};
};

TEST_F(AppendLogTest, TheFirstAppendCreatesTheLogAndLinesFollowInOrder) {
  EXPECT_FALSE(files.exists(leaguelog::FILENAME));
  append_log(files, lg.block.DATAPATH, trade_entry());
  LogEntry second = trade_entry();
  // An entry without a time is given one by append_log, so the second line cannot be compared byte
  // for byte and is read back instead.
  second.when = "";
  second.kind = "WAIVE";
  append_log(files, lg.block.DATAPATH, second);
  const std::string bytes = log_bytes();
  const std::string first_line = format_log_line(trade_entry()) + "\r\n";
  EXPECT_EQ(bytes.substr(0, first_line.size()), first_line);
  const LogRead read = read_league_log(lg.dir() + "/" + leaguelog::FILENAME);
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[1].kind, "WAIVE");
  EXPECT_FALSE(read.entries[1].when.empty());
  EXPECT_TRUE(read.malformed.empty());
}

TEST_F(AppendLogTest, AnExistingLogIsKeptAndAppendedTo) {
  const std::string old = format_log_line(trade_entry()) + "\r\n";
  write_log(old);
  append_log(files, lg.block.DATAPATH, trade_entry());
  EXPECT_EQ(log_bytes(), old + old);
}

TEST_F(AppendLogTest, ALineCutShortStaysALineOfItsOwn) {
  const std::string whole = format_log_line(trade_entry());
  write_log(whole + "\r\n" + whole.substr(0, 50));
  append_log(files, lg.block.DATAPATH, trade_entry());
  const LogRead read = parse_league_log(log_bytes());
  ASSERT_EQ(read.entries.size(), 2u);
  EXPECT_EQ(read.entries[1].line, 3);
  ASSERT_EQ(read.malformed.size(), 1u);
  EXPECT_EQ(read.malformed[0].line, 2);
}

TEST_F(AppendLogTest, AFailingAppendEndsTheProgramNamingTheLog) {
  // Makes the first write stop after 30 bytes with the error for a full disk.
  files.set_write_fault(WriteFault{1, ENOSPC, 30});
  try {
    append_log(files, lg.block.DATAPATH, trade_entry());
    FAIL() << "the append did not end the program";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "write LEAGUE.LOG: No space left on device");
  }
  // The bytes written before the error stay in the log. They form a line cut short, which the next
  // append handles as in the test above.
  EXPECT_EQ(log_bytes(), format_log_line(trade_entry()).substr(0, 30));
}

}  // namespace
}  // namespace league
