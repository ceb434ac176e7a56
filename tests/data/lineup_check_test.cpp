/*
 * Runs the line-up check on small made-up leagues and compares its findings, joined into one text,
 * with the expected wording. Records from player and full_team go through check_lineups, and each
 * franchise it returns goes through lineup_lines, so counting and wording are tested together. A
 * record has to pass the roster rule for the week before it fills a slot or counts towards a
 * limit. That rule and the flag that switches the limits on have tests of their own at the end.
 */
#include "data/lineup_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/league.h"
#include "data/text.h"

namespace league {
namespace {

// The limits text as SYSTEMP.DAT holds it: draft limits QB 3, RB 4, K 2, start
// limits QB 1, RB 2, K 1; the positions the cases do not use have 0 for both.
const std::string kLimits = "3 4 0 0 2 0 0 0 0 1 2 0 0 1 0 0 0 0 ";

// The table holds a row per franchise, F1, F2 and so on, each a name in 20 columns with CR LF, and
// blanks fill it up to FRANNAME_BYTES. The rows must fit in that size, because the number of
// blanks is an unsigned difference.
League league_of(int franchises, const std::string& limits = kLimits) {
  League league;
  std::string table;
  for (int f = 1; f <= franchises; ++f) table += LJUST("F" + std::to_string(f), 20) + "\r\n";
  league.set_franchises(table + std::string(systemp::FRANNAME_BYTES - table.size(), ' '));
  league.set_limits(limits);
  return league;
}

// A record of franchise `f`: its STARTS marks from week 1 on ("NS": starts in
// week 2), WEEKIN, WEEKOUT, WEEKIDLE and STATUS.
LineupRecord player(const std::string& name, const std::string& pos, int f, const std::string& starts,
                    const std::string& in = "1", const std::string& out = "", const std::string& idle = "",
                    const std::string& status = "") {
  // Weeks that `starts` does not mention become N, so "SS" means starting in weeks 1 and 2 and in
  // none of the other 18. It may hold at most 20 marks.
  return {name, pos, status, "F" + std::to_string(f), starts + std::string(20 - starts.size(), 'N'), in, out, idle};
}

// A full starting team of franchise f for week 1: a QB, two RBs and a K.
std::vector<LineupRecord> full_team(int f) {
  // This fills the starting limits of kLimits exactly. In week 2 the same team starts nobody,
  // which is why cases for that week expect empty slots.
  const std::string n = std::to_string(f);
  return {player("Q" + n, "1QB", f, "S"), player("R" + n, "2RB", f, "S"), player("S" + n, "2RB", f, "S"),
          player("K" + n, "5K ", f, "S")};
}

// The first list is taken by value, so the call can be nested to join three lists.
std::vector<LineupRecord> with(std::vector<LineupRecord> records, const std::vector<LineupRecord>& more) {
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

// What the check says, one "FRANCHISE: finding; finding" per franchise, joined by " | ".
std::string said(const League& league, const std::vector<FranchiseLineup>& lineups) {
  // A franchise without findings would still show as "F1:", so an expected empty text also proves
  // that the check returned no franchise at all.
  std::string text;
  for (const FranchiseLineup& lineup : lineups) {
    if (!text.empty()) text += " | ";
    text += lineup.name + ":";
    const std::vector<std::string> lines = lineup_lines(league, lineup);
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? " " : "; ") + lines[i];
  }
  return text;
}

TEST(LineupCheckTest, SmallLeagues) {
  struct Case {
    std::string league;
    int franchises;
    bool rules_on;
    std::vector<LineupRecord> records;
    int week;
    std::string expected;
    // Stands last so that a case can leave it out and get kLimits.
    std::string limits = kLimits;
  };
  // In the trade case X's old record is marked for week 2 but left in week 2, so it does not fill
  // F1's kicker slot. F2 then has K2, Y and the new X, 3 kickers against 2 allowed. In the last
  // case the limits are two characters wide: the tenth is " 1" and the eleventh "2 ", so one
  // quarterback and two running backs may start, and the blank reappears in the message.
  const std::vector<Case> cases{
      {"every team full: nothing to say", 2, true, with(full_team(1), full_team(2)), 1, ""},
      {"no kicker started, one running back benched", 2, true,
       with(full_team(1), {player("Q2", "1QB", 2, "S"), player("R2", "2RB", 2, "S"), player("S2", "2RB", 2, "N"),
                           player("K2", "5K ", 2, "N")}),
       1, "F2: EMPTY STARTING SLOTS: RB 1, K 1"},
      {"a franchise with nobody: every slot empty", 2, true, full_team(1), 1,
       "F2: EMPTY STARTING SLOTS: QB 1, RB 2, K 1"},
      {"two quarterbacks started where one may start", 1, true, with(full_team(1), {player("P1", "1QB", 1, "S")}), 1,
       "F1: QB: STARTS 2, ONLY 1 CAN START"},
      {"starters on injured reserve, on waivers, traded away, claimed: their slots are empty",
       1,
       true,
       {player("Q1", "1QB", 1, "SS", "1", "", "2", "I"), player("R1", "2RB", 1, "SS", "1", "2", "", "W"),
        player("S1", "2RB", 1, "SS", "1", "2", "", "T"), player("K1", "5K ", 1, "SS", "1", "2", "", "C")},
       2,
       "F1: EMPTY STARTING SLOTS: QB 1, RB 2, K 1; Q1 QB: STARTING, BUT ON INJURED RESERVE; "
       "R1 RB: STARTING, BUT ON WAIVERS; S1 RB: STARTING, BUT TRADED AWAY; "
       "K1 K: STARTING, BUT WAIVED AND CLAIMED BY ANOTHER FRANCHISE"},
      {"the same players the week before they left: on the roster, nothing to say",
       1,
       true,
       {player("Q1", "1QB", 1, "SS", "1", "", "2", "I"), player("R1", "2RB", 1, "SS", "1", "2", "", "W"),
        player("S1", "2RB", 1, "SS", "1", "2", "", "T"), player("K1", "5K ", 1, "SS", "1", "2", "", "C")},
       1,
       ""},
      {"STATUS alone takes nobody off the roster: the weeks do", 1, true,
       with(full_team(1), {player("T1", "1QB", 1, "N", "1", "", "", "T")}), 1, ""},
      {"a trade leaves the receiving franchise over the roster limit; the old record starts nowhere", 2, true,
       with(with(full_team(1), full_team(2)), {player("X", "5K ", 1, "SN", "1", "2", "", "T"),
                                               player("X", "5K ", 2, "NN", "2"), player("Y", "5K ", 2, "NN")}),
       2,
       "F1: EMPTY STARTING SLOTS: QB 1, RB 2, K 1 | F2: EMPTY STARTING SLOTS: QB 1, RB 2, K 1; "
       "K: 3 ON THE ROSTER, ONLY 2 ALLOWED"},
      {"a player who joins next week counts for neither limit yet", 1, true,
       with(full_team(1), {player("L1", "5K ", 1, "N", "2"), player("M1", "5K ", 1, "N", "2")}), 1, ""},
      {"rule flag off: no limit is tested, a starter on injured reserve still is said",
       2,
       false,
       {player("Q1", "1QB", 1, "S", "1", "", "1", "I"), player("A1", "1QB", 1, "S"), player("B1", "1QB", 1, "S")},
       1,
       "F1: Q1 QB: STARTING, BUT ON INJURED RESERVE"},
      {"names outside the table count nowhere", 1, true,
       with(full_team(1), {LineupRecord{"Z", "1QB", "", "NOBODY", "S", "1", "", ""}}), 1, ""},
      {"a limit stored with a blank counts by its value and shows as stored",
       1,
       true,
       {player("Q1", "1QB", 1, "S"), player("P1", "1QB", 1, "S"), player("R1", "2RB", 1, "S")},
       1,
       "F1: EMPTY STARTING SLOTS: RB 1; QB: STARTS 2, ONLY  1 CAN START",
       "3 4 0 0 2 0 0 0 0  12 0 0 0 0 0 0 0 "},
  };
  for (const Case& c : cases) {
    const League league = league_of(c.franchises, c.limits);
    EXPECT_EQ(said(league, check_lineups(league, c.rules_on, c.records, c.week)), c.expected) << c.league;
  }
}

// WEEKIN is the first week on the roster, while WEEKOUT and WEEKIDLE are the first weeks off it.
// With WEEKOUT 7 a player is on in week 6 and off in week 7; with WEEKIDLE 5 he is off in week 5,
// with 6 still on. An empty field sets no bound.
TEST(LineupCheckTest, OnTheRosterIsRostersRule) {
  struct Case {
    std::string in, out, idle;
    int week;
    bool on;
  };
  const std::vector<Case> cases{{"2", "", "5", 5, false}, {"2", "", "6", 5, true}, {"1", "7", "", 6, true},
                                {"1", "7", "", 7, false}, {"3", "", "", 2, false}, {"", "", "", 1, true}};
  for (const Case& c : cases) {
    // STATUS stays empty throughout, so the weeks alone decide the answer.
    const LineupRecord record{"A", "1QB", "", "F1", "S", c.in, c.out, c.idle};
    EXPECT_EQ(on_roster_in_week(record, c.week), c.on)
        << "WEEKIN " << c.in << " WEEKOUT " << c.out << " WEEKIDLE " << c.idle << " week " << c.week;
  }
}

TEST(LineupCheckTest, RuleFlagTwoSwitchesTheLimitsOn) {
  // A flag that is empty or blank counts as off rather than as an error.
  const std::vector<std::pair<std::string, bool>> cases{
      {"2", true}, {"1", false}, {"", false}, {" ", false}, {"0", false}};
  for (const auto& [flag, on] : cases) EXPECT_EQ(rule_flag_on(flag), on) << "'" << flag << "'";
}

}  // namespace
}  // namespace league
