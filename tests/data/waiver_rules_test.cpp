// The WAIVERS rule line: its three forms, and the faults of the family's check.
#include "data/waiver_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/text.h"

namespace league {
namespace {

// Runs tables of WAIVERS rule lines through the waiver functions and compares what comes back. A
// value goes through parse_waiver_value to a rule or a reason, and an accepted rule is turned back
// into text by waiver_value. Lists of RuleLine go through check_waiver_rules, which reports faults
// by line number, and through waiver_rule_of, which gives the order in force.
struct ValueCase {
  const char* value;
  std::optional<WaiverRule> rule;  // nothing: refused
};

TEST(WaiverRules, ValuesAndTheRuleTheyGive) {
  // The budget amount runs from 0 to 99999, so 100000 is one past the end. Both PRIORITY forms
  // carry the amount 0.
  const std::vector<ValueCase> cases = {
      {"PRIORITY REVERSE STANDINGS", WaiverRule{WaiverOrder::reverse_standings, 0}},
      {"PRIORITY ROLLING", WaiverRule{WaiverOrder::rolling, 0}},
      {"BUDGET 100", WaiverRule{WaiverOrder::budget, 100}},
      {"BUDGET 0", WaiverRule{WaiverOrder::budget, 0}},
      {"BUDGET 99999", WaiverRule{WaiverOrder::budget, 99999}},
      {"BUDGET 100000", std::nullopt},
      {"BUDGET -5", std::nullopt},
      {"BUDGET 10.5", std::nullopt},
      {"BUDGET", std::nullopt},
      {"BUDGET ", std::nullopt},
      {"PRIORITY", std::nullopt},
      {"PRIORITY STANDINGS", std::nullopt},
      {"FIRST COME", std::nullopt},
      {"priority rolling", WaiverRule{WaiverOrder::rolling, 0}},
      {"Budget 25", WaiverRule{WaiverOrder::budget, 25}},
      {"budget ten", std::nullopt},
  };
  for (const ValueCase& c : cases) {
    std::string why;
    const std::optional<WaiverRule> rule = parse_waiver_value(c.value, &why);
    EXPECT_EQ(rule, c.rule) << c.value;
    // A reason is set exactly when the value is refused. The string is new for each case, so no
    // earlier reason can linger.
    EXPECT_EQ(why.empty(), c.rule.has_value()) << c.value << ": " << why;
    if (rule) {
      // The text is written in capitals, so "Budget 25" comes back as "BUDGET 25".
      EXPECT_EQ(waiver_value(*rule), upper(c.value)) << "the value written back";
    } else {
      // A search back from position 0 can match only at the start, so this tests the prefix.
      EXPECT_EQ(why.rfind("WAIVERS: ", 0), 0U) << c.value << ": " << why;
    }
  }
}

struct CheckCase {
  const char* what;
  std::vector<RuleLine> lines;
  std::vector<int> fault_lines;
};

TEST(WaiverRules, TheFamilysCheckNamesEachFaultyLine) {
  const std::vector<CheckCase> cases = {
      {"no line", {}, {}},
      {"one sound line", {{3, "WAIVERS", "BUDGET 100"}}, {}},
      {"a value of no form", {{4, "WAIVERS", "BY LOT"}}, {4}},
      {"two lines", {{2, "WAIVERS", "PRIORITY ROLLING"}, {5, "WAIVERS", "BUDGET 10"}}, {5}},
      {"another family's line is not looked at", {{2, "PLAYOFFS", "4 TEAMS WEEKS 15-16"}}, {}},
  };
  for (const CheckCase& c : cases) {
    std::vector<RuleFault> faults;
    check_waiver_rules(c.lines, RuleContext{4, 1, nullptr}, faults);
    std::vector<int> got;
    for (const RuleFault& fault : faults) got.push_back(fault.line);
    EXPECT_EQ(got, c.fault_lines) << c.what;
  }
}

TEST(WaiverRules, WithoutALineTheLeagueHasNoClaims) {
  EXPECT_EQ(waiver_rule_of({}).order, WaiverOrder::none);
  const std::vector<RuleLine> rolling = {{1, "WAIVERS", "PRIORITY ROLLING"}};
  EXPECT_EQ(waiver_rule_of(rolling).order, WaiverOrder::rolling);
  EXPECT_TRUE(owns_waiver_keyword("WAIVERS"));
  EXPECT_FALSE(owns_waiver_keyword("WAIVER"));
}

}  // namespace
}  // namespace league
