/*
 * Checks the import ledger, a text file with one line of five blank-separated items for each
 * record: the first four make up the key, the fifth is the record number. Single lines go through
 * formatting and parsing in memory, and the last test follows a ledger on disk through a write cut
 * short and the append after it.
 */
#include "data/importledger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/records.h"
#include "tests/support/fixture_league.h"

namespace league {
namespace {

TEST(ImportLedgerTest, ALineReadsBackAsWritten) {
  const LedgerLine line{"2023_01_DET_KC", "100", 3, "scorer", 12};
  EXPECT_EQ(format_ledger_line(line), "2023_01_DET_KC 100 3 scorer 12");
  const std::optional<LedgerLine> back = parse_ledger_line(format_ledger_line(line));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->key(), "2023_01_DET_KC 100 3 scorer");
  EXPECT_EQ(back->record, 12);
  EXPECT_EQ(ledger_file_name("B:", 7), "B:PLAYIMP.7");
}

TEST(ImportLedgerTest, MalformedLinesAreNamedWithTheirReason) {
  struct Case {
    std::string line;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"2023_01_DET_KC 100 3 scorer", "4 items where a line has 5"},
      {"2023_01_DET_KC x 3 scorer 1", "play id \"x\" is not a number"},
      {"2023_01_DET_KC 100 15 scorer 1", "play type \"15\" is not 1 to 14"},
      {"2023_01_DET_KC 100 3 coach 1", "unknown part \"coach\""},
      {"2023_01_DET_KC 100 3 scorer 0", "record \"0\" is not a number"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(parse_ledger_line(c.line, &why)) << c.line;
    EXPECT_EQ(why, c.reason) << c.line;
  }
}

TEST(ImportLedgerTest, ALineCutShortIsMalformedAndTheNextAppendTakesItsPlace) {
  FixtureLeague lg;
  {
    // The braces end this Files before the ledger's bytes are read and a second Files takes over.
    Files files(lg.block);
    append_ledger_line(files, "PLAYIMP.1", {"G1", "1", 1, "scorer", 1});
    // Writing at the current length adds to the end. The piece has no line end, which marks it as
    // unfinished.
    files.write_at(kLedgerFileNo, files.length(kLedgerFileNo), "G1 2 2 pas");  // a crash mid-line
  }
  const LedgerRead torn = parse_ledger(lg.bytes("PLAYIMP.1"));
  ASSERT_EQ(torn.malformed.size(), 1u);
  EXPECT_EQ(torn.malformed[0].line, 2);
  Files files(lg.block);
  append_ledger_line(files, "PLAYIMP.1", {"G1", "3", 5, "kicker", 2});
  const LedgerRead read = read_ledger(files, "PLAYIMP.1");
  ASSERT_EQ(read.lines.size(), 2u);
  EXPECT_EQ(read.lines[1].key(), "G1 3 5 kicker");
  EXPECT_TRUE(read.malformed.empty());
  EXPECT_EQ(lg.bytes("PLAYIMP.1"), "G1 1 1 scorer 1\nG1 3 5 kicker 2\n");
}

}  // namespace
}  // namespace league
