/*
 * Drives CsvReader with text from memory, and once from a real file, to pin down how it splits
 * rows, numbers lines and reports bad input. A test builds a source, calls read_header first, then
 * next for each row, and looks at fields, line and problem for the row just read. Apart from the
 * end, the results of next are outcomes of single rows: after a wrong field count or an overlong
 * field or row, reading goes on with the following row.
 */
#include "exchange/csv.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/csv_cases.h"

namespace league {
namespace {

// A source handing out `text` in pieces of `piece` bytes, so that every field,
// quote and line end also falls across a chunk boundary somewhere.
CsvSource pieces_of(std::string text, std::size_t piece) {
  // Shared, so that copies of the returned callable advance one position; it also lets the lambda
  // change the position without being mutable.
  auto pos = std::make_shared<std::size_t>(0);
  return [text = std::move(text), piece, pos](char* buffer, std::size_t capacity) {
    // Ten bytes in pieces of 3 come out as 3, 3, 3, 1 and then 0, which marks the end however
    // often it is asked again.
    const std::size_t n = std::min({piece, capacity, text.size() - *pos});
    std::memcpy(buffer, text.data() + *pos, n);
    *pos += n;
    return n;
  };
}

std::vector<std::vector<std::string>> data_rows(CsvReader& csv) {
  std::vector<std::vector<std::string>> rows;
  for (CsvRow r = csv.next(); r != CsvRow::end; r = csv.next()) {
    // Does not stop the test: a bad row is recorded as a failure, still collected, and the loop
    // runs on to the end.
    EXPECT_EQ(r, CsvRow::row) << csv.problem();
    std::vector<std::string> row;
    // Takes the raw field, because field() would turn a written NA into an empty string.
    for (std::size_t i = 0; i < csv.field_count(); ++i) row.emplace_back(csv.raw_field(i));
    rows.push_back(row);
  }
  return rows;
}

TEST(CsvReaderTest, ReadsEveryCaseOfTheTableInAnyChunkSize) {
  for (const auto& c : csv_cases::all()) {
    for (std::size_t piece : {1u, 2u, 3u, 7u, 1000u}) {
      CsvReader csv(pieces_of(c.input, piece), 16);
      ASSERT_TRUE(csv.read_header()) << c.name;
      EXPECT_EQ(csv.header(), (std::vector<std::string>{"a", "b", "c"})) << c.name << ", pieces of " << piece;
      EXPECT_EQ(data_rows(csv), c.rows) << c.name << ", pieces of " << piece;
    }
  }
}

TEST(CsvReaderTest, FindsColumnsByHeaderName) {
  CsvReader csv(pieces_of("season,team,full_name\n2024,CHI,\"Smith, John\"\n", 100));
  ASSERT_TRUE(csv.read_header());
  EXPECT_EQ(csv.column("full_name"), 2u);
  EXPECT_EQ(csv.column("team"), 1u);
  EXPECT_EQ(csv.column("jersey_number"), std::nullopt);
  ASSERT_EQ(csv.next(), CsvRow::row);
  // The comma inside the quotes does not split the field, or the row would have four.
  EXPECT_EQ(csv.field(*csv.column("full_name")), "Smith, John");
}

TEST(CsvReaderTest, NaAndEmptyAreMissing) {
  CsvReader csv(pieces_of("a,b,c\nNA,,x\n", 100));
  ASSERT_TRUE(csv.read_header());
  ASSERT_EQ(csv.next(), CsvRow::row);
  EXPECT_TRUE(csv.missing(0));
  EXPECT_EQ(csv.field(0), "");
  EXPECT_EQ(csv.raw_field(0), "NA");
  EXPECT_TRUE(csv.missing(1));
  EXPECT_FALSE(csv.missing(2));
  EXPECT_TRUE(csv.missing(7)) << "a column the row lacks";
}

TEST(CsvReaderTest, RowOfWrongFieldCountIsReportedWithItsLineAndReadingGoesOn) {
  // The quoted line end puts the second data row on line 4.
  CsvReader csv(pieces_of("a,b,c\r\n\"x\r\ny\",2,3\r\n4,5\r\n6,7,8,9\r\n10,11,12\r\n", 5));
  ASSERT_TRUE(csv.read_header());
  EXPECT_EQ(csv.line(), 1);
  ASSERT_EQ(csv.next(), CsvRow::row);
  EXPECT_EQ(csv.line(), 2);
  ASSERT_EQ(csv.next(), CsvRow::bad_field_count);
  EXPECT_EQ(csv.line(), 4);
  EXPECT_EQ(csv.problem(), "2 fields where the header has 3");
  ASSERT_EQ(csv.next(), CsvRow::bad_field_count);
  EXPECT_EQ(csv.line(), 5);
  EXPECT_EQ(csv.problem(), "4 fields where the header has 3");
  ASSERT_EQ(csv.next(), CsvRow::row);
  EXPECT_EQ(csv.line(), 6);
  EXPECT_EQ(csv.field(2), "12");
  EXPECT_EQ(csv.next(), CsvRow::end);
}

TEST(CsvReaderTest, LineNumbersCountSkippedBlankLines) {
  CsvReader csv(pieces_of("a,b,c\n\n\n1,2,3\n", 3));
  ASSERT_TRUE(csv.read_header());
  ASSERT_EQ(csv.next(), CsvRow::row);
  EXPECT_EQ(csv.line(), 4);
}

TEST(CsvReaderTest, UnclosedQuoteIsAnErrorNotARow) {
  CsvReader csv(pieces_of("a,b,c\n1,\"open,3\n4,5,6\n", 4));
  ASSERT_TRUE(csv.read_header());
  // The open quote takes in everything up to the end of the input, so 4,5,6 is part of the broken
  // row and the next call finds the end.
  EXPECT_EQ(csv.next(), CsvRow::unterminated);
  EXPECT_EQ(csv.line(), 2);
  EXPECT_NE(csv.problem().find("not closed"), std::string::npos);
  EXPECT_EQ(csv.next(), CsvRow::end);
}

TEST(CsvReaderTest, OverlongRowIsRefusedAndTheNextRowRead) {
  // Fields each within their own limit that together pass the row's.
  std::string text = "a,b,c\n1,2";
  // Adds one field more than the row limit holds whole ones, so the row is too long while no
  // single field is.
  for (std::size_t held = 0; held <= CsvReader::max_row_bytes; held += CsvReader::max_field_bytes)
    text += "," + std::string(CsvReader::max_field_bytes, 'x');
  text += "\n4,5,6\n";
  CsvReader csv(pieces_of(text, 1 << 16));
  ASSERT_TRUE(csv.read_header());
  EXPECT_EQ(csv.next(), CsvRow::too_long);
  // The rest of the refused row must be skipped up to its line end, or its tail would be read as a
  // row here.
  ASSERT_EQ(csv.next(), CsvRow::row);
  EXPECT_EQ(csv.line(), 3);
  EXPECT_EQ(csv.field(0), "4");
}

TEST(CsvReaderTest, AFieldLongerThanTheLimitIsRefusedWithItsLineAndColumn) {
  constexpr std::size_t most = CsvReader::max_field_bytes;
  struct Case {
    const char* what;
    std::string field;  // the third field of line 3, as written
    bool refused;
  };
  // The limit applies to the field's value, not its written form: the enclosing quotes don't count
  // and a doubled quote counts once. The doubled-quote case holds 65535 + 2 = 65537 bytes, the
  // mixed one 2 + 65535 = 65537, both one over.
  const std::vector<Case> cases{
      {"a plain field of the limit", std::string(most, 'x'), false},
      {"a plain field one byte over", std::string(most + 1, 'x'), true},
      {"a quoted field of the limit", "\"" + std::string(most, 'x') + "\"", false},
      {"a quoted field one byte over", "\"" + std::string(most + 1, 'x') + "\"", true},
      {"doubled quotes past the limit", "\"" + std::string(most - 1, 'x') + "\"\"\"\"\"", true},
      {"quoted text, then plain text past the limit", "\"ab\"" + std::string(most - 1, 'x'), true},
  };
  for (const Case& c : cases) {
    // Pieces of 4096 bytes spread a field of the limit over at least 16 reads, so its length has
    // to be summed across them.
    for (const std::size_t chunk : {std::size_t{4096}, std::size_t{1} << 16}) {
      CsvReader csv(pieces_of("a,b,desc\n1,2,3\n4,5," + c.field + "\n6,7,8\n", chunk));
      ASSERT_TRUE(csv.read_header());
      ASSERT_EQ(csv.next(), CsvRow::row);
      const CsvRow row = csv.next();
      EXPECT_EQ(csv.line(), 3) << c.what;
      if (c.refused) {
        EXPECT_EQ(row, CsvRow::field_too_long) << c.what << ", chunk " << chunk;
        // The message counts fields from 1, while field() counts from 0.
        EXPECT_EQ(csv.problem(), "field 3 (desc) is longer than 65536 bytes") << c.what;
      } else {
        ASSERT_EQ(row, CsvRow::row) << c.what << ", chunk " << chunk;
        EXPECT_EQ(csv.field(2).size(), most) << c.what;
      }
      ASSERT_EQ(csv.next(), CsvRow::row) << c.what << ", chunk " << chunk;
      EXPECT_EQ(csv.field(0), "6") << c.what;
    }
  }
}

TEST(CsvReaderTest, EmptyFileHasNoHeader) {
  // A byte order mark alone or blank lines alone make no header; pieces of one byte also split the
  // three-byte mark.
  for (const char* text : {"", "\xEF\xBB\xBF", "\n\r\n"}) {
    CsvReader csv(pieces_of(text, 1));
    EXPECT_FALSE(csv.read_header()) << "input: " << text;
  }
}

TEST(CsvReaderTest, ReadsAFileThroughTheFileSource) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("csv-test-" + std::to_string(::getpid()))).string();
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFseason,team\r\n2024,CHI\r\n";
  CsvFileSource file(path);
  ASSERT_TRUE(file.is_open());
  // Passed by reference, so that failed() below speaks of the very object the reader read from.
  CsvReader csv(std::ref(file));
  ASSERT_TRUE(csv.read_header());
  // Found only if the byte order mark was dropped; otherwise it would be part of the first
  // column's name.
  EXPECT_EQ(csv.column("season"), 0u);
  ASSERT_EQ(csv.next(), CsvRow::row);
  EXPECT_EQ(csv.field(1), "CHI");
  EXPECT_EQ(csv.next(), CsvRow::end);
  // Asked after the end, to tell a file read to its end from one that stopped on a read error.
  EXPECT_FALSE(file.failed());
  std::remove(path.c_str());
  // A missing file shows in is_open() here, not as an exception.
  EXPECT_FALSE(CsvFileSource(path).is_open());
}

}  // namespace
}  // namespace league
