// Rule lines of RULES.DAT: read by line with every fault named, written in
// canonical form grouped by family, each family's check given its own lines.
#include "data/league_rules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "data/fatal.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_rule_families.h"

namespace league {
namespace {

// Flattens a read into one string, lines first and faults after them, so a single comparison
// covers both. The brackets make an empty value or a stray blank visible.
std::string shown(const RulesRead& read) {
  std::string text;
  for (const RuleLine& line : read.lines)
    text += std::to_string(line.line) + " [" + line.keyword + "] [" + line.value + "]\n";
  for (const RuleFault& fault : read.faults) text += std::to_string(fault.line) + ": " + fault.message + "\n";
  return text;
}

struct ParseCase {
  std::string text;
  std::string expected;  // shown(): the lines, then the faults
};

TEST(ParseRulesTest, LinesOfTheFamiliesAreReadCanonicalAndEveryOtherLineIsAFaultOnItsLine) {
  // The end of the unknown-keyword message lists the families in table order, so a change to
  // testrules::kFamilies changes this text as well.
  const std::string known = "RULES.DAT holds PACE, EXTRA lines";
  // Blank lines and comments yield nothing but still count in the numbering. Tabs pass as blanks;
  // other control characters are faults. "PACE: " takes 6 characters, so 194 nines make the
  // longest line allowed, 200, and 195 make 201. The "\x01" literal is split from the "5" because
  // a hex escape would otherwise take the digit in. The last row has no line end and is read all
  // the same.
  const ParseCase cases[] = {
      {"", ""},
      {"\r\n# a comment\r\n   \r\n", ""},
      {"PACE: 5\r\nEXTRA: OFF\r\n", "1 [PACE] [5]\n2 [EXTRA] [OFF]\n"},
      {"  pace   note :  two   words  \n", "1 [PACE NOTE] [two words]\n"},
      {"PACE:\r\n", "1 [PACE] []\n"},
      {"PACE: 1\nWAIVERS: NONE\n", "1 [PACE] [1]\n2: \"WAIVERS\" is no rule line: " + known + "\n"},
      {"PACE 5\n", "1: expected \"KEYWORD: value\", found \"PACE 5\"\n"},
      {"PACE: \x01"
       "5\n",
       "1: a control character in the line; rule lines hold none\n"},
      {"PACE: 5\x7f\n", "1: a control character in the line; rule lines hold none\n"},
      {"\tEXTRA:\tON\t\n", "1 [EXTRA] [ON]\n"},
      {"PACE: " + std::string(195, '9') + "\n", "1: the line holds 201 characters; a rule line holds at most 200\n"},
      {"PACE: " + std::string(194, '9') + "\n", "1 [PACE] [" + std::string(194, '9') + "]\n"},
      {"EXTRA: ON\r\nSCHEDULE: ROUND ROBIN", "1 [EXTRA] [ON]\n2: \"SCHEDULE\" is no rule line: " + known + "\n"},
  };
  for (const ParseCase& c : cases) {
    EXPECT_EQ(shown(parse_rules(c.text, testrules::kFamilies)), c.expected) << c.text;
  }
}

TEST(ParseRulesTest, WithNoFamilyInTheTableEveryRuleLineIsRefused) {
  // Guards the premise: the calls below use the suite's own table, and a PACE family added there
  // would make the expected fault wrong.
  ASSERT_TRUE(rule_families().empty() || family_of("PACE") == nullptr);
  const RulesRead read = parse_rules("# none\r\nPACE: 5\r\n");
  EXPECT_TRUE(read.lines.empty());
  ASSERT_EQ(read.faults.size(), 1u);
  EXPECT_EQ(read.faults[0].line, 2);
  // Just the start of the message is compared, because the rest depends on which families the
  // suite's table holds.
  EXPECT_NE(read.faults[0].message.find("\"PACE\" is no rule line: "), std::string::npos) << read.faults[0].message;
}

TEST(RulesFileTextTest, LinesAreWrittenCanonicalByFamilyInTableOrderAndReadBackTheSame) {
  // PACE stands before EXTRA in the table, so its lines move to the front, while lines within a
  // family keep their given order and PACE NOTE stays ahead of PACE. An empty value is written as
  // "PACE:" with no blank after the colon.
  const std::vector<RuleLine> lines{
      {1, "EXTRA", "ON"}, {2, "PACE NOTE", "late  start"}, {3, "PACE", "7"}, {4, "extra", "OFF"}, {5, "PACE", ""}};
  const std::string text = rules_file_text(lines, testrules::kFamilies);
  EXPECT_EQ(text, "PACE NOTE: late start\r\nPACE: 7\r\nPACE:\r\nEXTRA: ON\r\nEXTRA: OFF\r\n");
  const RulesRead read = parse_rules(text, testrules::kFamilies);
  EXPECT_TRUE(read.faults.empty()) << shown(read);
  // Writing what was read must give the same text again, or a file would change each time it is
  // saved. The line numbers are those of the new file: "EXTRA: ON" came in as 1 and reads back as
  // 4.
  EXPECT_EQ(rules_file_text(read.lines, testrules::kFamilies), text);
  EXPECT_EQ(shown(read), "1 [PACE NOTE] [late start]\n2 [PACE] [7]\n3 [PACE] []\n4 [EXTRA] [ON]\n5 [EXTRA] [OFF]\n");
  EXPECT_EQ(rules_file_text({}, testrules::kFamilies), "");
}

TEST(LinesOfFamilyTest, EachFamilyGetsItsOwnLinesInTheirOrder) {
  const std::vector<RuleLine> lines{{1, "PACE", "3"}, {2, "EXTRA", "ON"}, {3, "PACE NOTE", "x"}};
  const auto keywords = [](const std::vector<RuleLine>& owned) {
    std::string text;
    for (const RuleLine& line : owned) text += std::to_string(line.line) + line.keyword + ";";
    return text;
  };
  // PACE NOTE belongs to the PACE family. Lines keep their original numbers, here 1 and 3, so a
  // fault found later still points at the right line of the file.
  EXPECT_EQ(keywords(lines_of_family(lines, "PACE", testrules::kFamilies)), "1PACE;3PACE NOTE;");
  EXPECT_EQ(keywords(lines_of_family(lines, "EXTRA", testrules::kFamilies)), "2EXTRA;");
  EXPECT_EQ(keywords(lines_of_family(lines, "WAIVERS", testrules::kFamilies)), "");
  EXPECT_EQ(keywords(lines_of_family(lines, "PACE")), "") << "the suite's table has no PACE family";
}

TEST(RemovesFamilyTest, OnlyASingleNoneLineRemovesAFamily) {
  const struct {
    std::vector<RuleLine> lines;
    bool removes;
  } cases[] = {
      {{{1, "EXTRA", "NONE"}}, true},
      {{{1, "EXTRA", "none"}}, true},
      {{{1, "EXTRA", "NONE"}, {2, "EXTRA", "ON"}}, false},
      {{{1, "EXTRA", "ON"}}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(removes_family(c.lines), c.removes) << c.lines.size();
}

TEST(CheckRulesTest, EachFamilyChecksItsLinesAgainstTheLeague) {
  Schedule schedule;
  // One pairing in week 1 is enough of a schedule for EXTRA: ON to pass; the cases with nullptr
  // have none.
  schedule.weeks[1] = {{1, 2}};
  const struct {
    std::vector<RuleLine> lines;
    int current_week;
    const Schedule* schedule;
    std::string faults;
  } cases[] = {
      {{{1, "PACE", "5"}, {2, "EXTRA", "ON"}}, 3, &schedule, ""},
      {{{1, "PACE", "2"}}, 3, nullptr, "1: week 2 has been played\n"},
      {{{1, "PACE", "9"}, {2, "PACE", "x"}},
       1,
       nullptr,
       "2: a second PACE line\n2: PACE takes a week 1 to 20, not \"x\"\n"},
      {{{4, "EXTRA", "ON"}, {5, "PACE NOTE", "n"}},
       1,
       nullptr,
       "5: PACE NOTE goes with a PACE line\n4: EXTRA: ON needs a head-to-head schedule\n"},
      {{}, 1, nullptr, ""},
  };
  for (const auto& c : cases) {
    std::vector<RuleFault> faults;
    check_rules(c.lines, {4, c.current_week, c.schedule}, testrules::kFamilies, faults);
    std::string text;
    for (const RuleFault& fault : faults) text += std::to_string(fault.line) + ": " + fault.message + "\n";
    EXPECT_EQ(text, c.faults) << c.lines.size() << " lines, week " << c.current_week;
  }
}

TEST(ReadRulesTest, NoFileIsNoRuleAndAFileIsReadByLine) {
  TempDirectory dir;
  EXPECT_EQ(shown(read_rules(dir.path(), testrules::kFamilies)), "");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read.
  std::ofstream(dir.path() / "RULES.DAT", std::ios::binary) << "PACE: 4\r\nEXTRA ON\r\n";
  EXPECT_EQ(shown(read_rules(dir.path(), testrules::kFamilies)),
            "1 [PACE] [4]\n2: expected \"KEYWORD: value\", found \"EXTRA ON\"\n");
}

TEST(ReadRulesTest, AFileThatIsNoRegularFileOrTooLargeIsRefusedUnread) {
  TempDirectory dir;
  const std::filesystem::path path = dir.path() / "RULES.DAT";
  // Opening a FIFO for reading waits for a writer. The file type has to be checked before the
  // open, or this test would hang instead of fail.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_THROW(read_rules(dir.path(), testrules::kFamilies), FatalError);
  std::filesystem::remove(path);
  // One byte above the limit. It is all one comment, so the size alone is what can be refused.
  std::ofstream(path, std::ios::binary) << std::string(kMostRulesFileBytes + 1, '#');
  try {
    read_rules(dir.path(), testrules::kFamilies);
    ADD_FAILURE() << "a file above 64 KiB was read";
  } catch (const FatalError& refused) {
    EXPECT_NE(refused.message.find("RULES.DAT"), std::string::npos) << refused.message;
  }
  // Exactly at the limit the file is read. The comment is far longer than 200 characters and still
  // no fault, since that limit is for rule lines.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(kMostRulesFileBytes, '#');
  EXPECT_EQ(shown(read_rules(dir.path(), testrules::kFamilies)), "");
}

}  // namespace
}  // namespace league
