// CLAIMS.DAT: what is written reads back the same, and each kind of faulty line
// is reported by its line and left out.
#include "data/claims.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace league {
namespace {

const ClaimPlayer kAdams{12, "ADAMS, AL", "1QB", "Chicago"};
const ClaimPlayer kCruz{3, "CRUZ, CY", "3WR", "Denver"};

// Fills every part of the file: an order, spending that includes a 0, a run with a won and a lost
// claim, and pending claims with and without a player to drop. The bid of 99999 fills its five
// columns.
ClaimsFile sample() {
  ClaimsFile file;
  file.rolling = {4, 3, 1, 2};
  file.spent = {{1, 10}, {3, 0}};
  file.run = ClaimsRun{{{{1, 1, kAdams, kCruz, 10}, ClaimOutcome::won, "from the waivers of GANG"},
                        {{3, 1, kAdams, {}, 5}, ClaimOutcome::lost, "outbid by BLUE DEVILS (10 to 5)"}},
                       2,
                       100,
                       100,
                       7,
                       0};
  file.pending = {{2, 1, kAdams, {}, 0}, {2, 2, {13, "BAKER, BO", "2RB", "Dallas"}, kCruz, 99999}};
  return file;
}

TEST(ClaimsFileTest, WhatIsWrittenReadsBackTheSame) {
  const ClaimsFile file = sample();
  const std::string text = claims_file_text(file);
  const ClaimsRead read = parse_claims(text);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(read.faults.empty()) << read.faults.front().message;
  EXPECT_EQ(read.file, file) << text;
  EXPECT_EQ(claims_file_text(ClaimsFile{}), "");
  // Every line ends in CR LF; a claim line is 99 characters.
  EXPECT_NE(text.find("\r\nCLAIM 2  1  0     12   ADAMS, AL            1QB Chicago    "), std::string::npos) << text;
}

struct FaultCase {
  std::string line;
  const char* says;  // part of the message
};

TEST(ClaimsFileTest, FaultyLinesAreReportedByLine) {
  const std::string good = claims_file_text(ClaimsFile{{}, {}, {{2, 1, kAdams, {}, 0}}, {}});
  // Takes off the CR LF, leaving the bare claim line for the cases to spoil.
  const std::string claim = good.substr(0, good.size() - 2);
  // Overwrites as many characters as the value has, so the later columns stay put and one field is
  // spoiled at a time. Counted from 0, the franchise is at 6, the rank at 9, the bid at 12, the
  // record number at 18, the name at 23 and the player to drop at 59.
  auto with = [&claim](std::size_t at, const std::string& value) {
    std::string line = claim;
    line.replace(at, value.size(), value);
    return line;
  };
  const std::vector<FaultCase> cases = {
      {"ORDER 1 2 2", "each once"},
      {"ORDER 1 x", "each once"},
      {"SPENT 17 5", "franchise number 1 to 16"},
      {"SPENT 1", "franchise number 1 to 16"},
      {with(6, "0 "), "franchise is not a number"},
      {with(9, "0 "), "rank"},
      {with(12, "-1   "), "bid"},
      {with(12, "1.5  "), "bid"},
      {with(18, "    "), "PLAYER.DAT record number"},
      {with(23, std::string(20, ' ')), "no name"},
      {with(59, "7   "), "the player to drop has no name"},
      {claim.substr(0, 60), "99 characters"},
      {"RUN 1 2", "RUN:"},
      {"WON   1 1 ", "before the RUN line"},
      {"KEEP 1", "not an ORDER"},
  };
  for (const FaultCase& c : cases) {
    const ClaimsRead read = parse_claims(good + c.line + "\r\n");
    ASSERT_EQ(read.faults.size(), 1U) << c.line;
    EXPECT_EQ(read.faults[0].line, 2) << c.line;
    EXPECT_NE(read.faults[0].message.find(c.says), std::string::npos) << c.line << ": " << read.faults[0].message;
    EXPECT_EQ(read.file.pending.size(), 1U) << c.line << ": the good line is kept";
  }
  const ClaimsRead twice = parse_claims(good + good);
  ASSERT_EQ(twice.faults.size(), 1U);
  EXPECT_NE(twice.faults[0].message.find("two claims of rank 1"), std::string::npos);
  // The missing line end is what marks a last line as cut short.
  const ClaimsRead cut = parse_claims(good + "ORDER 1");
  ASSERT_EQ(cut.faults.size(), 1U);
  EXPECT_NE(cut.faults[0].message.find("cut short"), std::string::npos);
}

TEST(ClaimsFileTest, AFileThatIsNoRegularFileIsRefused) {
  const ClaimsRead read = read_claims_file("/");
  EXPECT_FALSE(read.unreadable.empty());
  // A missing file is no error and reads as an empty one, unlike the directory above.
  EXPECT_EQ(read_claims_file("/nonexistent/CLAIMS.DAT").file, ClaimsFile{});
}

TEST(ClaimsFileTest, RankLetters) {
  EXPECT_EQ(rank_letter(1), "A");
  EXPECT_EQ(rank_letter(26), "Z");
  EXPECT_EQ(rank_letter(27), "27");
  ClaimsFile file;
  // Listed out of order on purpose: claims_of must pick franchise 1 and sort by rank, which puts
  // CRUZ, the last one listed, first.
  file.pending = {{1, 2, kAdams, {}, 0}, {2, 1, kAdams, {}, 0}, {1, 1, kCruz, {}, 0}};
  const std::vector<Claim> own = claims_of(file, 1);
  ASSERT_EQ(own.size(), 2U);
  EXPECT_EQ(own[0].add, kCruz);
  EXPECT_EQ(own[1].rank, 2);
}

}  // namespace
}  // namespace league
