// A file whose last record was cut short stays text of whole records when a record
// is written into or behind that record: the short record is completed with
// blanks and CR LF first, never left with NUL bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/records.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

constexpr int kFile = 3;

enum class Write { field_of_last_record, record_behind_it, last_record_freed };

struct ShortRecordCase {
  const char* file;
  long L;
  std::string spec;
  long whole_records;  // records before the short one
  long short_bytes;    // bytes of the short last record
  Write write;
};

void PrintTo(const ShortRecordCase& c, std::ostream* os) {
  const char* writes[] = {"a field of the last record", "a record behind it", "the last record freed"};
  *os << c.file << " of " << c.whole_records << " records and " << c.short_bytes << " bytes, then "
      << writes[static_cast<int>(c.write)];
}

// The record image n as the record layer writes it, with `name` as its first field.
std::string image(const ShortRecordCase& c, const std::string& name) {
  std::string text = name;
  text.resize(static_cast<std::size_t>(c.L - 2), ' ');
  return text + "\r\n";
}

class ShortLastRecordTest : public ::testing::TestWithParam<ShortRecordCase> {};

TEST_P(ShortLastRecordTest, IsMadeWholeBeforeAWriteIntoOrBehindIt) {
  const ShortRecordCase& c = GetParam();
  FixtureLeague lg;
  std::string bytes;
  for (long r = 1; r <= c.whole_records; ++r) bytes += image(c, "RECORD " + std::to_string(r));
  const std::string cut = image(c, "SHORT ONE").substr(0, static_cast<std::size_t>(c.short_bytes));
  bytes += cut;
  std::ofstream(lg.path(c.file), std::ios::binary) << bytes;

  Files files(lg.block);
  files.open(systemp::FILENAME, lg.block.SYSFILE);
  std::string offsets;
  files.OPENFILE(c.file, kFile, offsets, c.spec, kFieldWidthDigits);
  const long count = files.record_count(kFile, c.L);
  const bool counted = count > c.whole_records;  // the short record rounds up to one
  std::vector<std::string> fields{"", "NEW ONE"};
  switch (c.write) {
    case Write::field_of_last_record:
      files.PUTFIELD("7", kFile, c.L, count, field_count(c.spec, kFieldWidthDigits), offsets, c.spec,
                     kFieldWidthDigits);
      break;
    case Write::record_behind_it: files.PUTDATA(fields, kFile, c.L, count + 1, kFieldWidthDigits, c.spec); break;
    case Write::last_record_freed: files.FREEREC(kFile, count, c.L, lg.block.FRANFREEPOS); break;
  }
  files.close_all();

  const std::string after = lg.bytes(c.file);
  EXPECT_EQ(after.find('\0'), std::string::npos) << "NUL bytes in the file";
  ASSERT_EQ(after.size() % static_cast<std::size_t>(c.L), 0u) << "not whole records: " << after.size() << " bytes";
  for (std::size_t end = static_cast<std::size_t>(c.L); end <= after.size(); end += static_cast<std::size_t>(c.L)) {
    EXPECT_EQ(after.substr(end - 2, 2), "\r\n") << "record ending at byte " << end;
  }
  const std::size_t short_start = static_cast<std::size_t>(c.whole_records * c.L);
  if (counted) {
    // The short record keeps its bytes (the write changes only its own columns).
    const std::size_t kept = std::min<std::size_t>(cut.size(), 20);
    if (c.write != Write::last_record_freed) {
      EXPECT_EQ(after.substr(short_start, kept), cut.substr(0, kept));
    }
  } else {
    // Too short to count as a record: the record written at its place covers it.
    EXPECT_EQ(after.substr(short_start, 4), "NEW ");
  }
}

const ShortRecordCase kShortRecordCases[] = {
    // FRAN.DAT: a record cut by its line end, and one cut well into its points.
    {"FRAN.DAT", fran::LENGTH, fran::SPEC, 2, 254, Write::field_of_last_record},
    {"FRAN.DAT", fran::LENGTH, fran::SPEC, 2, 254, Write::record_behind_it},
    {"FRAN.DAT", fran::LENGTH, fran::SPEC, 2, 200, Write::field_of_last_record},
    {"FRAN.DAT", fran::LENGTH, fran::SPEC, 1, 255, Write::last_record_freed},
    {"FRAN.DAT", fran::LENGTH, fran::SPEC, 2, 128, Write::record_behind_it},
    {"FRAN.DAT", fran::LENGTH, fran::SPEC, 2, 100, Write::record_behind_it},  // rounds down
    // PLAYER.DAT
    {"PLAYER.DAT", player::LENGTH, player::SPEC, 3, 38, Write::field_of_last_record},
    {"PLAYER.DAT", player::LENGTH, player::SPEC, 3, 30, Write::record_behind_it},
    {"PLAYER.DAT", player::LENGTH, player::SPEC, 3, 21, Write::last_record_freed},
    {"PLAYER.DAT", player::LENGTH, player::SPEC, 3, 19, Write::record_behind_it},  // rounds down
    // A play file
    {"PLAY.3", play::LENGTH, play::SPEC, 4, 94, Write::field_of_last_record},
    {"PLAY.3", play::LENGTH, play::SPEC, 4, 60, Write::record_behind_it},
    {"PLAY.3", play::LENGTH, play::SPEC, 4, 48, Write::last_record_freed},
    {"PLAY.3", play::LENGTH, play::SPEC, 4, 10, Write::record_behind_it},  // rounds down
};

INSTANTIATE_TEST_SUITE_P(Files, ShortLastRecordTest, ::testing::ValuesIn(kShortRecordCases));

TEST(ShortLastRecordTest, AWriteBeforeTheShortRecordLeavesItAlone) {
  FixtureLeague lg;
  const std::string record(38, 'A');
  std::ofstream(lg.path("PLAYER.DAT"), std::ios::binary) << record + "\r\n" + record + "\r\n" + "SHORT";
  const std::string before = lg.bytes("PLAYER.DAT");
  Files files(lg.block);
  files.open(systemp::FILENAME, lg.block.SYSFILE);
  std::string offsets;
  files.OPENFILE("PLAYER.DAT", kFile, offsets, player::SPEC, kFieldWidthDigits);
  files.PUTFIELD("N", kFile, player::LENGTH, 1, player::STATUS, offsets, player::SPEC, kFieldWidthDigits);
  files.close_all();
  std::string expected = before;
  expected[23] = 'N';
  EXPECT_EQ(lg.bytes("PLAYER.DAT"), expected);
}

}  // namespace
}  // namespace league
