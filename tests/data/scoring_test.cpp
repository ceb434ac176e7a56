#include "data/scoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace league {
namespace {

std::string cell(int value) {
  std::string text = std::to_string(value);
  text.resize(3, ' ');
  return text;
}

// A scoring-table item in which every range line k (1-based) of a run of six covers
// the yards (k - 1) * 10 .. (k - 1) * 10 + 9 and scores (g - 1) * 24 + its line
// number, so each result names the group and the line that gave it. Single values
// are 900 + g, and 950 for group 5's second one.
std::string numbered_item() {
  std::string item;
  for (int g = 1; g <= 5; ++g) {
    for (int line = 1; line <= kScoreRangeLines[static_cast<std::size_t>(g)]; ++line) {
      const int k = (line - 1) % 6 + 1;
      item += cell((k - 1) * 10) + cell((k - 1) * 10 + 9) + cell((g - 1) * 24 + line) + "\r\n";
    }
    item += cell(900 + g);
    if (g == 5) item += cell(950);
    item += "\r\n";
  }
  return item;
}

TEST(ScoringTableTest, ItemOfTheStandardLayoutFillsEveryValue) {
  const std::string item = numbered_item();
  ASSERT_EQ(item.size(), static_cast<std::size_t>(kScoringTableBytes));
  const ScoringTable table = parse_scoring_table(item);
  EXPECT_EQ(table.group[4].ranges.size(), 12u);
  EXPECT_EQ(table.group[5].ranges[23].points, "120");
  EXPECT_EQ(table.group[5].ranges[23].high, "59");  // trailing blank removed
  EXPECT_EQ(table.group[5].singles[1], "950");
  EXPECT_EQ(table.group[3].singles[0], "903");
}

TEST(ScoringTableTest, MissingLinesLeaveEmptyValuesThatScoreZero) {
  // Only the first two lines of group 1 are there.
  const ScoringTable table = parse_scoring_table("0  9  6  \r\n10 99 12 \r\n");
  EXPECT_EQ(table.group[1].ranges[1].points, "12");
  EXPECT_EQ(table.group[1].ranges[2].points, "");
  EXPECT_EQ(table.group[5].singles[1], "");
  EXPECT_EQ(point_rule(table, "1QB", 1, 15), 12);
  EXPECT_EQ(point_rule(table, "1QB", 1, 150), 0);
  EXPECT_EQ(point_rule(table, "7LB", 10, 0), 0);  // empty second single value
  EXPECT_EQ(point_rule(table, "1QB", 4, 0), 0);   // empty single value
}

struct RuleCase {
  const char* pos;
  int type;
  double yards;
  int points;
};

std::ostream& operator<<(std::ostream& out, const RuleCase& c) {
  return out << "POS '" << c.pos << "' type " << c.type << " yards " << c.yards;
}

class PointRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(PointRuleTest, GivesTheLineOrValueOfItsBranch) {
  static const ScoringTable table = parse_scoring_table(numbered_item());
  const RuleCase& c = GetParam();
  EXPECT_EQ(point_rule(table, c.pos, c.type, c.yards), c.points) << c;
}

// Line L of group g scores (g - 1) * 24 + L; run lines cover 0-9, 10-19, ... 50-59.
INSTANTIATE_TEST_SUITE_P(Branches, PointRuleTest,
                         testing::Values(
                             // groups 1 to 3: RUN lines 1-6, PASS 7-12, RECPTION 13-18, types 4-10 the single value
                             RuleCase{"1QB", 1, 0, 1}, RuleCase{"1QB", 1, 9, 1}, RuleCase{"1QB", 1, 10, 2},
                             RuleCase{"1QB", 1, 59, 6}, RuleCase{"1QB", 1, 60, 0}, RuleCase{"1QB", 1, -1, 0},
                             RuleCase{"1QB", 2, 25, 9}, RuleCase{"1QB", 3, 55, 18}, RuleCase{"1QB", 4, 0, 901},
                             RuleCase{"1QB", 10, 30, 901}, RuleCase{"2RB", 1, 15, 26}, RuleCase{"2RB", 7, 5, 902},
                             RuleCase{"3WR", 3, 0, 61}, RuleCase{"4TE", 2, 45, 59}, RuleCase{"4TE", 9, 0, 903},
                             // group 4: POINT AFTER TD the single value, FIELD GOAL lines 1-6, others lines 7-12
                             RuleCase{"5K ", 4, 40, 904}, RuleCase{"5K ", 5, 42, 77}, RuleCase{"5K ", 1, 0, 79},
                             RuleCase{"5K ", 10, 59, 84}, RuleCase{"5K ", 5, 60, 0},
                             // group 5: SAFETY the second value, returns by lines, types 1-5 the first value
                             RuleCase{"7LB", 10, 0, 950}, RuleCase{"7LB", 1, 15, 905}, RuleCase{"7LB", 5, 0, 905},
                             RuleCase{"6ST", 6, 5, 97}, RuleCase{"8DB", 7, 15, 104}, RuleCase{"9DT", 8, 59, 114},
                             RuleCase{"7LB", 9, 20, 117}, RuleCase{"7LB", 9, 99, 0},
                             // types without table entries, and no type at all
                             RuleCase{"1QB", 11, 0, 0}, RuleCase{"1QB", 12, 5, 0}, RuleCase{"7LB", 13, 0, 0},
                             RuleCase{"5K ", 14, 0, 0}, RuleCase{"1QB", 0, 5, 0}, RuleCase{"7LB", -3, 5, 0},
                             // a position without a valid code digit scores as group 1
                             RuleCase{"", 1, 15, 2}, RuleCase{" QB", 2, 5, 7}, RuleCase{"XQB", 4, 0, 901},
                             RuleCase{"0  ", 3, 0, 13}));

struct TextCase {
  const char* pos;
  const char* type;
  const char* yards;
  int points;
};

TEST(PointRuleTest, FieldTextsCountByTheirNumericValue) {
  const ScoringTable table = parse_scoring_table(numbered_item());
  const TextCase cases[] = {
      {"1QB", "1", "15", 2},   {"1QB", "1", "15X", 2},    {"1QB", "1", "ABC", 1},  // garbage yards -> 0
      {"1QB", "", "15", 0},    {"1QB", "X", "15", 0},     {"1QB", "2", "-7", 0},
      {"5K ", "5", " 42", 77}, {"5K ", "5 ", "42.4", 77},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(point_rule(table, c.pos, c.type, c.yards), c.points)
        << "POS '" << c.pos << "' type '" << c.type << "' yards '" << c.yards << "'";
  }
}

TEST(PointRuleTest, MatchedValueIsRoundedToAWholeNumber) {
  // A range line worth 2.5 points and a single value of 1.5.
  std::string item = "0  99 2.5\r\n";
  item.resize(18 * 11, ' ');
  item += "1.5\r\n";
  const ScoringTable table = parse_scoring_table(item);
  EXPECT_EQ(point_rule(table, "1QB", 1, 5), 2);  // halves go to the even neighbour
  EXPECT_EQ(point_rule(table, "1QB", 4, 0), 2);
}

// Every play of the catalogue lies inside its group's layout, and every layout
// line and value belongs to exactly one play, so the description fills the whole
// table and the point rule reads nothing outside it.
TEST(ScoringCatalogueTest, PlaysCoverEachGroupsLinesAndValuesOnce) {
  for (int g = 1; g <= kScoringGroups; ++g) {
    std::vector<int> line_owners(static_cast<std::size_t>(kScoreRangeLines[static_cast<std::size_t>(g)]), 0);
    std::vector<int> value_owners(static_cast<std::size_t>(kScoreSingleValues[static_cast<std::size_t>(g)]), 0);
    for (const ScoringTablePlay& play : scoring_table_plays(g)) {
      if (!play.ranged) {
        ASSERT_LT(static_cast<std::size_t>(play.index), value_owners.size()) << "group " << g << " " << play.name;
        ++value_owners[static_cast<std::size_t>(play.index)];
        continue;
      }
      for (int k = 0; k < kRangesPerPlay; ++k) {
        const auto line = static_cast<std::size_t>(play.index * kRangesPerPlay + k);
        ASSERT_LT(line, line_owners.size()) << "group " << g << " " << play.name;
        ++line_owners[line];
      }
    }
    EXPECT_EQ(line_owners, std::vector<int>(line_owners.size(), 1)) << "group " << g;
    EXPECT_EQ(value_owners, std::vector<int>(value_owners.size(), 1)) << "group " << g;
  }
}

}  // namespace
}  // namespace league
