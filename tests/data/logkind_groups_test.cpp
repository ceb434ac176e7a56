// The groups of the log's kinds: every kind the programs write in exactly one,
// so a kind added to logkind::ALL fails here until it joins a group.
#include "data/logkind_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "data/leaguelog.h"

namespace league {
namespace {

TEST(LogKindGroupsTest, EveryKindIsInExactlyOneGroup) {
  for (const std::string_view kind : logkind::ALL) {
    long groups = 0;
    for (const LogKindGroup& group : log_kind_groups()) {
      groups += std::count(group.kinds.begin(), group.kinds.end(), kind);
    }
    EXPECT_EQ(groups, 1) << kind;
  }
}

TEST(LogKindGroupsTest, GroupsHoldOnlyKindsTheProgramsWriteUnderNamesOfTheirOwn) {
  std::set<std::string_view> names;
  for (const LogKindGroup& group : log_kind_groups()) {
    EXPECT_FALSE(group.kinds.empty()) << group.name;
    EXPECT_TRUE(names.insert(group.name).second) << "twice: " << group.name;
    // The filter's menu lists the group as "ALL " + its name, inside its box.
    EXPECT_LE(group.name.size(), 30u) << group.name;
    for (const std::string_view kind : group.kinds) {
      EXPECT_NE(std::find(logkind::ALL.begin(), logkind::ALL.end(), kind), logkind::ALL.end())
          << group.name << ": " << kind;
      EXPECT_EQ(names.count(kind), 0u) << "a kind named like a group: " << kind;
    }
  }
}

TEST(LogKindGroupsTest, AKindFindsItsGroup) {
  struct Case {
    std::string_view kind, group;
  };
  const Case cases[] = {
      {logkind::PICK, "TRANSACTIONS"},
      {logkind::TRADE, "TRANSACTIONS"},
      {logkind::INJURED, "TRANSACTIONS"},
      {logkind::START, "LINE-UPS"},
      {logkind::PLAYERCHG, "PLAYERS"},
      {logkind::PLAYNAME, "SCORING PLAYS"},
      {logkind::IMPORT, "IMPORTS"},
      {logkind::WEEK, "WEEKLY UPDATES"},
      {logkind::CORRECTION, "CORRECTIONS"},
      {logkind::SCHEDULE, "SET-UP"},
      {"NEWKIND", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(log_kind_group(c.kind), c.group) << "kind " << c.kind;
}

}  // namespace
}  // namespace league
