/*
 * Exercises the fixed-length record files on real files in a temporary league directory, comparing
 * exact bytes. A record is a run of padded fields closed by a carriage return and line feed, and
 * it is reached by number through an open file number. Deleted records form a chain: each holds a
 * mark and the number of the next one, and the head of the chain is kept in SYSTEMP.DAT, so both
 * files must be open before records are freed or reused. Later tests rebuild that chain while
 * loading and force system errors, which must surface as FatalError.
 */
#include "data/records.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/league.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

constexpr int kW = 2;
constexpr int kFile = 2;
// Read kW digits at a time this gives the widths 20, 3, 1, 10 and 4. They add up to 38 characters,
// and the two closing bytes make the 40 of kL; changing one constant means changing the others.
const std::string kSpec = "2003011004";  // the available-player layout
constexpr long kL = 40;

// A league directory with SYSTEMP.DAT open under SYSFILE and a record file under kFile.
class RecordsTest : public ::testing::Test {
 protected:
  // SYSTEMP.DAT is opened as well because FREEREC, NEWREC and clear_chain work on the chain head
  // through SYSFILE. OPENFILE fills in the offset table that the single-field calls take later.
  void SetUp() override {
    files.open(systemp::FILENAME, lg.block.SYSFILE);
    files.OPENFILE("PLAYER.DAT", kFile, offsets, kSpec, kW);
  }

  // Element 0 is the place of the raw record, so field n stands at index n. It is filled with
  // "raw" so that a test can see PUTDATA clear it.
  std::vector<std::string> fields(std::vector<std::string> values) {
    values.insert(values.begin(), "raw");
    return values;
  }
  // Writes records 1..n with names R1..Rn.
  void write_records(int n) {
    for (int r = 1; r <= n; ++r) {
      auto f = fields({"PLAYER NO " + std::to_string(r), "2RB", "", "Miami", "2" + std::to_string(r)});
      files.PUTDATA(f, kFile, kL, r, kW, kSpec);
    }
  }
  // Reads the chain head as its four characters, padding included: record 7 is "7   ", and an
  // empty chain is blank.
  std::string head() const { return lg.systemp_item(lg.block.PLAYERFREEPOS, 4); }

  // The league is declared before the files because members are built in this order and files is
  // constructed from its block.
  FixtureLeague lg;
  Files files{lg.block};
  std::string offsets;
};

// Each entry takes four characters and holds the first column of a field, counted from 1: 1, then
// 1+20=21, 21+3=24, 24+1=25 and 25+10=35. The franchise table of 200 characters therefore covers
// 50 fields.
TEST_F(RecordsTest, OpenfileBuildsTheOffsetTableAndCreatesAnEmptyFile) {
  EXPECT_EQ(offsets, "1   21  24  25  35  ");
  EXPECT_EQ(files.record_count(kFile, kL), 0);
  EXPECT_EQ(lg.bytes("PLAYER.DAT"), "");
  EXPECT_TRUE(files.exists("PLAYER.DAT"));
  EXPECT_FALSE(files.exists("FRAN.DAT"));
  EXPECT_EQ(offset_table(fran::SPEC, kW).substr(0, 44), "1   21  24  25  35  39  59  79  81  83  85  ");
  EXPECT_EQ(offset_table(fran::SPEC, kW).size(), 200u);
}

TEST_F(RecordsTest, PutdataWritesTheWholeImageAndClearsElementZero) {
  auto f = fields({"SMITH, JOHN", "1QB", "", "Chicago", "12"});
  files.PUTDATA(f, kFile, kL, 1, kW, kSpec);
  EXPECT_EQ(lg.bytes("PLAYER.DAT"), "SMITH, JOHN         1QB Chicago   12  \r\n");
  EXPECT_EQ(f[0], "");
  EXPECT_EQ(f[1], "SMITH, JOHN") << "the field values stay";

  // Each value is longer than its field and must be cut to the width: 20 characters of the name,
  // "5K ", "N", "Kansas Cit" and "1234". Without the cut the later fields would shift.
  auto longer = fields({"A NAME OF TWENTY-FIVE CHR", "5K  EXTRA", "NO", "Kansas City", "12345"});
  files.PUTDATA(longer, kFile, kL, 3, kW, kSpec);
  const std::string all = lg.bytes("PLAYER.DAT");
  ASSERT_EQ(all.size(), 120u) << "writing record 3 grows the file";
  EXPECT_EQ(all.substr(80), "A NAME OF TWENTY-FIV5K NKansas Cit1234\r\n");
}

// The two fields ask for 60 characters, but only 38 fit before the line end. So the second one is
// cut to 8, and record 2 must keep its first bytes.
TEST_F(RecordsTest, PutdataNeverReachesIntoTheNextRecord) {
  write_records(2);
  std::vector<std::string> wide{"", std::string(30, 'X'), std::string(30, 'Y')};
  files.PUTDATA(wide, kFile, kL, 1, kW, "3030");  // 60 characters in a 40-byte record
  const std::string all = lg.bytes("PLAYER.DAT");
  EXPECT_EQ(all.substr(0, 40), std::string(30, 'X') + std::string(8, 'Y') + "\r\n");
  EXPECT_EQ(all.substr(40, 11), "PLAYER NO 2");
}

// Only trailing blanks are dropped; the leading ones belong to the value. The raw record in
// element 0 keeps its blanks and line end.
TEST_F(RecordsTest, GetdataReadsFieldsWithoutTrailingBlanks) {
  const std::string image = std::string("  LEADING BLANKS    ") + "1QB" + " " + "          " + "7   " + "\r\n";
  files.write_at(kFile, 0, image);
  std::vector<std::string> f;  // too small: grows
  files.GETDATA(f, kFile, kL, 1, kW, kSpec);
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0], image);
  EXPECT_EQ(f[1], "  LEADING BLANKS");
  EXPECT_EQ(f[2], "1QB");
  EXPECT_EQ(f[3], "");
  EXPECT_EQ(f[4], "");
  EXPECT_EQ(f[5], "7");

  std::vector<std::string> beyond;
  // The file has one record, so record 5 lies past its end. The result is still six elements, each
  // empty, and not an error.
  files.GETDATA(beyond, kFile, kL, 5, kW, kSpec);
  EXPECT_EQ(beyond, std::vector<std::string>(6)) << "a record behind the end reads empty";
}

TEST_F(RecordsTest, PutfieldChangesOnlyTheBytesOfItsField) {
  write_records(3);
  const std::string before = lg.bytes("PLAYER.DAT");
  files.PUTFIELD("Green Bay Packers", kFile, kL, 2, 4, offsets, kSpec, kW);
  files.PUTFIELD("N", kFile, kL, 3, 3, offsets, kSpec, kW);
  std::string expected = before;
  // Record 2 starts at byte 40 and field 4 at column 25, which is byte 24 of the record. The value
  // is cut to ten characters, so "Green Bay Packers" leaves "Green Bay " with its blank.
  expected.replace(40 + 24, 10, "Green Bay ");
  expected.replace(80 + 23, 1, "N");
  EXPECT_EQ(lg.bytes("PLAYER.DAT"), expected);
  EXPECT_EQ(files.GETFIELD(kFile, kL, 2, 4, offsets, kSpec, kW), "Green Bay");
  EXPECT_EQ(files.GETFIELD(kFile, kL, 1, 4, offsets, kSpec, kW), "Miami");
  EXPECT_EQ(files.GETFIELD(kFile, kL, 1, 3, offsets, kSpec, kW), "");
}

// The same field rules apply to a string without a file. A record too short to reach the field and
// a field number outside the layout both give an empty string.
TEST(RecfieldTest, PicksAFieldOfARecordInMemory) {
  const std::string spec = "2003011004";
  const std::string offsets = offset_table(spec, kW);
  const std::string record = "SMITH, JOHN         1QBNChicago   12  \r\n";
  EXPECT_EQ(RECFIELD(record, offsets, spec, kW, 1), "SMITH, JOHN");
  EXPECT_EQ(RECFIELD(record, offsets, spec, kW, 3), "N");
  EXPECT_EQ(RECFIELD(record, offsets, spec, kW, 5), "12");
  EXPECT_EQ(RECFIELD("SHORT", offsets, spec, kW, 4), "");
  EXPECT_EQ(RECFIELD(record, offsets, spec, kW, 9), "");
}

TEST_F(RecordsTest, RecordCountIsTheLengthInRecordsRoundedToNearest) {
  struct Case {
    long length;
    long count;
  };
  // A length of 78 lacks only the last line end and still counts as 2. Exactly half a record
  // rounds up, so 60 gives 2, while 19 falls just short and gives 0.
  const std::vector<Case> cases = {{0, 0}, {40, 1}, {80, 2}, {78, 2}, {38, 1}, {19, 0}, {60, 2}, {101, 3}};
  for (const Case& c : cases) {
    ASSERT_EQ(::truncate(lg.path("PLAYER.DAT").c_str(), c.length), 0);
    EXPECT_EQ(files.record_count(kFile, kL), c.count) << "length " << c.length;
  }
}

// Freeing pushes a record on the chain: record 7 takes the old head 3 as its link and becomes the
// head. NEWREC pops it and puts the link back as head. With an empty chain it returns the number
// after the given count, 25 giving 26.
TEST_F(RecordsTest, FreerecAndNewrecWorkTheChainThroughSystemp) {
  write_records(10);
  files.write_at(lg.block.SYSFILE, lg.block.PLAYERFREEPOS, "3   ");
  files.FREEREC(kFile, 7, kL, lg.block.PLAYERFREEPOS);
  EXPECT_EQ(lg.bytes("PLAYER.DAT").substr(6 * 40, 8), "*3   R N") << "mark and old head in columns 1 to 5 only";
  EXPECT_EQ(head(), "7   ");

  EXPECT_EQ(files.NEWREC(kFile, kL, lg.block.PLAYERFREEPOS, 10), 7);
  EXPECT_EQ(head(), "3   ");

  files.clear_chain(lg.block.PLAYERFREEPOS);
  const std::string systemp_before = lg.bytes(systemp::FILENAME);
  EXPECT_EQ(files.NEWREC(kFile, kL, lg.block.PLAYERFREEPOS, 25), 26);
  EXPECT_EQ(lg.bytes(systemp::FILENAME), systemp_before) << "an empty chain stays as it is";
}

TEST_F(RecordsTest, ChainRebuiltAtLoadListsDeletedRecordsFromTheHighestDown) {
  write_records(10);
  files.write_at(kFile, 3 * kL, "*8   ");                            // record 4, with a stale link
  files.write_at(kFile, 8 * kL, "*    ");                            // record 9
  files.write_at(lg.block.SYSFILE, lg.block.PLAYERFREEPOS, "2   ");  // wrong head

  // The chain is emptied first, or the first deleted record found would link to the wrong head 2.
  // Going upward, record 4 is freed with a blank link and record 9 then links to 4, so reuse runs
  // 9, 4 and then 11.
  files.clear_chain(lg.block.PLAYERFREEPOS);
  std::vector<long> loaded;
  std::vector<std::string> f;
  for (long r = 1; r <= files.record_count(kFile, kL); ++r) {
    files.GETDATA(f, kFile, kL, r, kW, kSpec);
    if (files.is_deleted(f[0])) {
      files.FREEREC(kFile, r, kL, lg.block.PLAYERFREEPOS);
    } else {
      loaded.push_back(r);
    }
  }
  EXPECT_EQ(loaded, (std::vector<long>{1, 2, 3, 5, 6, 7, 8, 10}));
  EXPECT_EQ(head(), "9   ");
  EXPECT_EQ(lg.bytes("PLAYER.DAT").substr(8 * 40, 5), "*4   ");
  EXPECT_EQ(lg.bytes("PLAYER.DAT").substr(3 * 40, 5), "*    ");
  EXPECT_EQ(files.NEWREC(kFile, kL, lg.block.PLAYERFREEPOS, 10), 9);
  EXPECT_EQ(files.NEWREC(kFile, kL, lg.block.PLAYERFREEPOS, 10), 4);
  EXPECT_EQ(files.NEWREC(kFile, kL, lg.block.PLAYERFREEPOS, 10), 11);
}

// Only the first character of the mark is compared, so with the mark "*#" a record beginning with
// "#" is still live.
TEST(RecordIsDeletedTest, ColumnOneHoldsTheMarkAndAnEmptyMarkMarksNothing) {
  struct Case {
    std::string raw, mark;
    bool deleted;
  };
  const std::vector<Case> cases = {
      {"*3   PLAYER", "*", true}, {"PLAYER", "*", false},   {"", "*", false},       {" PLAYER", "*", false},
      {"* ", "*", true},          {" PLAYER", "", false},   {"*PLAYER", "", false}, {"", "", false},
      {"*PLAYER", "*#", true},    {"#PLAYER", "*#", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record_is_deleted(c.raw, c.mark), c.deleted) << "raw \"" << c.raw << "\" mark \"" << c.mark << "\"";
  }
}

// Loading stops at the first wanted record without room. With room for three, record 4 is still
// put on the chain, record 5 finds no room, and the live records 5, 6, 7, 8 and 10 count as left
// out. Record 9 lies behind the stop and stays off the chain, so the head is 4.
TEST_F(RecordsTest, LoadRecordsRebuildsTheChainAndLeavesOutWhatFindsNoRoom) {
  struct Case {
    std::string name;
    int capacity;      // wanted records the caller holds at the most; 0: no limit
    bool even_wanted;  // only even record numbers count against the room
    long end_mark;     // the record at which reading stops; 0: none
    bool rebuild_chain;
    std::vector<long> taken;
    long left_out;
    std::string head;
  };
  const std::vector<Case> cases = {
      {"every live record", 0, false, 0, true, {1, 2, 3, 5, 6, 7, 8, 10}, 0, "9   "},
      {"room for three", 3, false, 0, true, {1, 2, 3}, 5, "4   "},
      {"room for two wanted", 2, true, 0, true, {1, 2, 3, 5, 6, 7}, 2, "4   "},
      {"end mark at 6", 0, false, 6, true, {1, 2, 3, 5}, 0, "4   "},
      {"chain left alone", 0, false, 0, false, {1, 2, 3, 5, 6, 7, 8, 10}, 0, "2   "},
  };
  for (const Case& c : cases) {
    // Each case writes the ten records anew, which wipes the marks and links that the case before
    // left in them.
    write_records(10);
    files.write_at(kFile, 3 * kL, "*8   ");                            // record 4, with a stale link
    files.write_at(kFile, 8 * kL, "*    ");                            // record 9
    files.write_at(lg.block.SYSFILE, lg.block.PLAYERFREEPOS, "2   ");  // wrong head
    std::vector<long> taken;
    int wanted_taken = 0;
    std::vector<std::string> f;
    RecordLoad load(kFile, kL, lg.block.PLAYERFREEPOS, files.record_count(kFile, kL));
    load.rebuild_chain = c.rebuild_chain;
    // An empty optional ends the reading, as the end mark does. The callbacks capture locals by
    // reference, so those must live until load_records returns.
    load.read = [&](long r) -> std::optional<std::string> {
      if (r == c.end_mark) return std::nullopt;
      files.GETDATA(f, kFile, kL, r, kW, kSpec);
      return f[0];
    };
    const auto wanted = [&](long r) { return !c.even_wanted || r % 2 == 0; };
    load.take = [&](long r) {
      taken.push_back(r);
      if (wanted(r)) ++wanted_taken;
    };
    // Without a limit the callback stays unset. Records that are not wanted use no room: with room
    // for two even numbers, 2 and 6 fill it, 7 is still taken, and 8 ends the load.
    if (c.capacity > 0) load.room = [&] { return wanted_taken < c.capacity; };
    load.wanted = wanted;
    EXPECT_EQ(load_records(files, load), c.left_out) << c.name;
    EXPECT_EQ(taken, c.taken) << c.name;
    EXPECT_EQ(head(), c.head) << c.name;
    const std::string stale_link = c.rebuild_chain ? "*    " : "*8   ";
    EXPECT_EQ(lg.bytes("PLAYER.DAT").substr(3 * 40, 5), stale_link) << c.name << ": the last record on the chain";
  }
}

TEST_F(RecordsTest, ShortSystempEndsTheProgramNamingTheFile) {
  ASSERT_EQ(::truncate(lg.path(systemp::FILENAME).c_str(), 10), 0);
  try {
    files.NEWREC(kFile, kL, lg.block.PLAYERFREEPOS, 0);
    FAIL() << "no fatal error";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("SYSTEMP.DAT"), std::string::npos) << error.what();
  }
}

TEST_F(RecordsTest, InjectedWriteFaultEndsTheProgramAfterThePartialBytes) {
  write_records(1);
  // The fault hits the second write from here on, after 10 bytes have gone out. Record 3 starts at
  // byte 80, so the file ends at 90, and the repeated write completes it to 120.
  files.set_write_fault(WriteFault{2, ENOSPC, 10});
  auto f = fields({"SECOND", "3WR", "", "Dallas", "80"});
  files.PUTDATA(f, kFile, kL, 2, kW, kSpec);  // the first write still succeeds
  try {
    files.PUTDATA(f, kFile, kL, 3, kW, kSpec);
    FAIL() << "no fatal error";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()), std::string("write PLAYER.DAT: ") + std::strerror(ENOSPC));
  }
  EXPECT_EQ(lg.bytes("PLAYER.DAT").size(), 90u);
  EXPECT_EQ(lg.bytes("PLAYER.DAT").substr(80), "SECOND    ");
  files.PUTDATA(f, kFile, kL, 3, kW, kSpec);  // the fault fired once
  EXPECT_EQ(lg.bytes("PLAYER.DAT").size(), 120u);
}

TEST(FilesFatalTest, RefusedSystemCallsEndTheProgramNamingOperationAndFile) {
  Files files(10, "*");
  EXPECT_THROW(files.open("/nonexistent-directory/FRAN.DAT", 1), FatalError);
  FixtureLeague lg;
  files.open(lg.path("FRAN.DAT"), 1);
  files.set_write_fault(WriteFault{1, ENOSPC, 0, 0});
  try {
    files.write_at(1, 0, "X");
    FAIL() << "no fatal error";
  } catch (const FatalError& error) {
    EXPECT_EQ(std::string(error.what()), "write " + lg.path("FRAN.DAT") + ": " + std::strerror(ENOSPC));
  }
  try {
    // File number 3 was never opened, so there is no name to report and the message must give the
    // number.
    files.read_at(3, 0, 4);
    FAIL() << "no fatal error";
  } catch (const FatalError& error) {
    EXPECT_NE(std::string(error.what()).find("file number 3"), std::string::npos) << error.what();
  }
}

TEST(FilesDescriptorTest, DataFilesNeverTakeTheStandardDescriptors) {
  FixtureLeague lg;
  // Descriptor 0 is saved so that the test can close it and put it back. A plain open takes the
  // lowest free descriptor, which would then be 0.
  const int saved = ::dup(STDIN_FILENO);
  ASSERT_GE(saved, 0);
  ::close(STDIN_FILENO);
  {
    Files files(lg.block);
    files.open("FRAN.DAT", 1);
    // F_GETFD fails on a closed descriptor, so -1 shows that the data file went elsewhere. An
    // EXPECT lets the test run on to restore standard input even when this fails.
    EXPECT_EQ(::fcntl(STDIN_FILENO, F_GETFD), -1) << "descriptor 0 stays free";
    files.write_at(1, 0, "OK");
  }
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  EXPECT_EQ(lg.bytes("FRAN.DAT"), "OK");
}

}  // namespace
}  // namespace league
