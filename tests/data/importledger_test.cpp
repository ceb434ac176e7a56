/*
 * Exercises the text form of the ledger that remembers which plays an import has written, and the
 * one-line summary of an import run. A LedgerLine is formatted, parsed back and added to a
 * LedgerIndex, which then tells whether a play about to be imported is already there. Id checks
 * run on a line before it is written, and the crash test goes through a Files object to the file
 * itself. The table tests stream the case into the failure message, so a failing row names itself.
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
  // The key is the line without its record number, so the place where a play was stored does not
  // change its name.
  EXPECT_EQ(back->key(), "2023_01_DET_KC 100 3 scorer");
  EXPECT_EQ(back->record, 12);
  // The prefix is joined as it stands, with no separator added: "B:" and 7 give "B:PLAYIMP.7".
  EXPECT_EQ(ledger_file_name("B:", 7), "B:PLAYIMP.7");
}

TEST(ImportLedgerTest, EveryIdAnImportMayMeetReadsBackAsItWas) {
  struct Case {
    std::string game_id;
    std::string play_id;
    std::string line;  // as written
  };
  // Blanks, percent signs, control bytes, 0x7F and bytes above it are written as % and two
  // upper-case hex digits, so an id cannot break the line into extra items. The percent sign must
  // be encoded too: "%41" becomes "%2541" and decodes once to "%41", where a bare "%41" would come
  // back as "A". The "yards:" row is a game id that looks like a kind prefix; with five items on
  // the line it is still read as the id.
  const std::vector<Case> cases{
      {"2023_01_DET_KC", "100", "2023_01_DET_KC 100 3 scorer 12"},
      {"2023_01_DET_KC", "100.0", "2023_01_DET_KC 100.0 3 scorer 12"},
      {"2023_01_DET_KC", "abc", "2023_01_DET_KC abc 3 scorer 12"},
      {"2023_01_DET_KC", "-7", "2023_01_DET_KC -7 3 scorer 12"},
      {"2023_01_DET_KC", "1e3", "2023_01_DET_KC 1e3 3 scorer 12"},
      {"2023_01_DET_KC", "12345678901234", "2023_01_DET_KC 12345678901234 3 scorer 12"},
      {"2023 01 DET KC", "100", "2023%2001%20DET%20KC 100 3 scorer 12"},
      {" lead", "100 ", "%20lead 100%20 3 scorer 12"},
      {"50%", "%41", "50%25 %2541 3 scorer 12"},
      {"tab\there", "cr\rlf\n", "tab%09here cr%0Dlf%0A 3 scorer 12"},
      {"Jos\xC3\xA9", "\x7F", "Jos%C3%A9 %7F 3 scorer 12"},
      {"yards:", "1", "yards: 1 3 scorer 12"},
  };
  for (const Case& c : cases) {
    const LedgerLine line{c.game_id, c.play_id, 3, "scorer", 12};
    EXPECT_EQ(ledger_line_problem(line), "") << c.line;
    EXPECT_EQ(format_ledger_line(line), c.line);
    std::string why;
    const std::optional<LedgerLine> back = parse_ledger_line(format_ledger_line(line), &why);
    ASSERT_TRUE(back) << c.line << ": " << why;
    EXPECT_EQ(back->game_id, c.game_id) << c.line;
    EXPECT_EQ(back->play_id, c.play_id) << c.line;
    EXPECT_EQ(back->key(), line.key()) << c.line;
  }
}

// These ids would leave an empty item or an overlong one in the line. The whole-line check must
// give the same reason as the id check, so a caller may use either.
TEST(ImportLedgerTest, IdsThatCannotNameAPlayAreRefusedBeforeWriting) {
  struct Case {
    std::string game_id;
    std::string play_id;
    std::string problem;
  };
  const std::vector<Case> cases{
      {"", "100", "the row has no game id"},
      {"2023_01_DET_KC", "", "the row has no play id"},
      {std::string(65, 'G'), "100", "the game id is longer than 64 bytes"},
      {"2023_01_DET_KC", std::string(65, '9'), "the play id is longer than 64 bytes"},
  };
  for (const Case& c : cases) {
    const LedgerLine line{c.game_id, c.play_id, 3, "scorer", 12};
    EXPECT_EQ(ledger_id_problem(line), c.problem) << c.game_id << " " << c.play_id;
    EXPECT_EQ(ledger_line_problem(line), c.problem) << c.game_id << " " << c.play_id;
  }
  // Exactly 64 bytes is still accepted. The record is 0 here, which the parser refuses in a
  // written line, so the id check can run before a record number is known.
  EXPECT_EQ(ledger_id_problem({std::string(64, 'G'), std::string(64, '9'), 3, "scorer", 0}), "");
}

TEST(ImportLedgerTest, LinesOfEarlierImportsNameTheirPlaysAsBefore) {
  struct Case {
    std::string line;  // as an import before ids were encoded wrote it
    std::string game_id;
    std::string play_id;
  };
  // Ids stand here as raw bytes. The second row would be written today as "Jos%C3%A9", and both
  // spellings have to lead to the same play, or a repeated import would write it twice.
  const std::vector<Case> cases{
      {"2023_01_DET_KC 100 3 scorer 12", "2023_01_DET_KC", "100"},
      {"Jos\xC3\xA9 100 3 scorer 12", "Jos\xC3\xA9", "100"},
      {"G%41 100 3 scorer 12", "G%41", "100"},  // the id then, not "GA"
  };
  for (const Case& c : cases) {
    const std::optional<LedgerLine> read = parse_ledger_line(c.line);
    ASSERT_TRUE(read) << c.line;
    LedgerIndex index;
    index.add(*read);
    // The query carries record 0 while the line holds 12: the record takes no part in the lookup.
    // Part and kind do, as the next two checks show.
    EXPECT_TRUE(index.has({c.game_id, c.play_id, 3, "scorer", 0})) << c.line;
    EXPECT_FALSE(index.has({c.game_id, c.play_id, 3, "passer", 0})) << c.line;
    EXPECT_FALSE(index.has({c.game_id, c.play_id, 3, "scorer", 0, "yards"})) << c.line;
  }
}

// The type is no part of a play's identity: an earlier import that gave the play
// another type imported it all the same.
TEST(ImportLedgerTest, APlayOfTheSameIdsAndPartIsImportedWhateverItsType) {
  struct Case {
    std::string line;  // in the ledger
    LedgerLine play;   // to import
    bool imported;
  };
  // The rows expected to be false each differ in the part, the play id, the game id or the kind.
  // Play 391 against 3911 shows that ids are compared whole and not by their beginning.
  const std::vector<Case> cases{
      {"2023_01_DAL_ARI 3911 8 scorer 5", {"2023_01_DAL_ARI", "3911", 6, "scorer", 0}, true},
      {"2023_01_DAL_ARI 3911 6 scorer 5", {"2023_01_DAL_ARI", "3911", 6, "scorer", 0}, true},
      {"2023_01_DAL_ARI 3911 8 scorer 5", {"2023_01_DAL_ARI", "3911", 6, "team", 0}, false},
      {"2023_01_DAL_ARI 3911 8 scorer 5", {"2023_01_DAL_ARI", "391", 8, "scorer", 0}, false},
      {"2023_01_DAL_ARI 3911 8 scorer 5", {"2023_01_DET_KC", "3911", 8, "scorer", 0}, false},
      {"2023_01_DAL_ARI 3911 8 scorer 5", {"2023_01_DAL_ARI", "3911", 8, "scorer", 0, "yards"}, false},
      {"yards: G 7 1 rusher 4", {"G", "7", 3, "rusher", 0, "yards"}, true},
      {"Jos\xC3\xA9 100 2 passer 12", {"Jos\xC3\xA9", "100", 14, "passer", 0}, true},  // ids as once written
  };
  for (const Case& c : cases) {
    const std::optional<LedgerLine> read = parse_ledger_line(c.line);
    ASSERT_TRUE(read) << c.line;
    LedgerIndex index;
    index.add(*read);
    EXPECT_EQ(index.has(c.play), c.imported) << c.line << " / " << c.play.key();
  }
}

TEST(ImportLedgerTest, ALineOfAnotherKindOfImportBeginsWithItsName) {
  // The sixth member is the kind. Left out, it writes no prefix, so a play-by-play line has five
  // items and a line of another kind has six.
  const LedgerLine line{"2023_01_DET_KC", "7", 1, "rusher", 4, "yards"};
  EXPECT_EQ(format_ledger_line(line), "yards: 2023_01_DET_KC 7 1 rusher 4");
  const std::optional<LedgerLine> back = parse_ledger_line(format_ledger_line(line));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind, "yards");
  EXPECT_EQ(back->key(), "yards: 2023_01_DET_KC 7 1 rusher");
  LedgerIndex index;
  index.add(*back);
  EXPECT_FALSE(index.has({"2023_01_DET_KC", "7", 1, "rusher", 0})) << "a play-by-play play of the same ids";
}

TEST(ImportLedgerTest, MalformedLinesAreNamedWithTheirReason) {
  struct Case {
    std::string line;
    std::string reason;
  };
  // Items are split at every single blank. Two blanks in a row or one at the end make an empty
  // item, which turns five items into six. A percent sign needs two hex digits after it, so "1%2"
  // and "100%" fail. The kind is matched with its case, so "Yards:" is not "yards:".
  const std::vector<Case> cases{
      {"2023_01_DET_KC 100 3 scorer", "4 items where a line has 5"},
      {"2023_01_DET_KC 1%2 3 scorer 1", "play id \"1%2\" is not written as the ledger writes ids"},
      {"2023_01_DET_KC 100% 3 scorer 1", "play id \"100%\" is not written as the ledger writes ids"},
      {"%zz 100 3 scorer 1", "game id \"%zz\" is not written as the ledger writes ids"},
      {"2023_01_DET_KC  100 3 scorer 1", "6 items where a line has 5"},
      {"2023_01_DET_KC 100 3 scorer 1 ", "6 items where a line has 5"},
      {"Yards: G 1 3 scorer 1", "\"Yards:\" is no kind of imported play"},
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
    // This Files ends with the inner scope, as if the program had stopped, before the bytes are
    // read and a second Files appends.
    Files files(lg.block);
    append_ledger_line(files, "PLAYIMP.1", {"G1", "1", 1, "scorer", 1});
    // Written at the current end and without a line feed, so the tail is unterminated. The append
    // before it is needed, since it leaves the ledger open under kLedgerFileNo.
    files.write_at(kLedgerFileNo, files.length(kLedgerFileNo), "G1 2 2 pas");  // a crash mid-line
  }
  const LedgerRead torn = parse_ledger(lg.bytes("PLAYIMP.1"));
  ASSERT_EQ(torn.malformed.size(), 1u);
  EXPECT_EQ(torn.malformed[0].line, 2);
  Files files(lg.block);
  // The append must drop the torn tail first. Joined to it, the new line would read "G1 2 2 pasG1
  // 3 5 kicker 2" and the play would be lost to the next import.
  append_ledger_line(files, "PLAYIMP.1", {"G1", "3", 5, "kicker", 2});
  const LedgerRead read = read_ledger(files, "PLAYIMP.1");
  ASSERT_EQ(read.lines.size(), 2u);
  EXPECT_EQ(read.lines[1].key(), "G1 3 5 kicker");
  EXPECT_TRUE(read.malformed.empty());
  EXPECT_EQ(lg.bytes("PLAYIMP.1"), "G1 1 1 scorer 1\nG1 3 5 kicker 2\n");
}

TEST(ImportRunLineTest, TheDetailNamesFileWeekAndCountsAndGivesTheFileBack) {
  struct Case {
    PlayImportRun run;
    std::string detail;
    std::string file;  // what import_run_file reads back
  };
  // The run's members are file, week, season, then the counts written, imported before and not
  // placed. In the second row the file name itself holds "; week 9", so cutting at the first ";
  // week " would give just "odd".
  const std::vector<Case> cases{
      {{"pbp_2023.csv.gz", 3, 2023, 42, 3, 2},
       "pbp_2023.csv.gz; week 3 of season 2023; 42 plays written, 3 imported before, 2 not placed",
       "pbp_2023.csv.gz"},
      {{"odd; week 9 name.csv", 20, 2024, 0, 0, 0},
       "odd; week 9 name.csv; week 20 of season 2024; 0 plays written, 0 imported before, 0 not placed",
       "odd; week 9 name.csv"},
      {{"", 1, 2023, 5, 0, 0}, "; week 1 of season 2023; 5 plays written, 0 imported before, 0 not placed", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(import_run_detail(c.run), c.detail) << c.run.file;
    EXPECT_EQ(import_run_file(c.detail), c.file) << c.detail;
  }
  // A detail of another form gives an empty name, the same answer as a run whose file name was
  // empty, so the caller cannot tell the two apart.
  EXPECT_EQ(import_run_file("play type 2, 12 yards: passing touchdown, game G play 1"), "");
}

}  // namespace
}  // namespace league
