// The league rules and the shared roster operations.
#include "roster/rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/league.h"
#include "data/text.h"
#include "roster/players.h"
#include "roster/program.h"
#include "tests/support/fixture_league.h"
#include "toolkit/virtual_console.h"
#include "toolkit/windows.h"

namespace league {
namespace {

// These tests pin down how the league's limits and flags turn into warnings, index keys, counts
// and prompts. Each fixture test adjusts the fixture league, calls start, and then pokes the
// running program's tables or calls one operation directly. What start reads from the league, such
// as the week, the limits and the records, must therefore be in place beforehand, while POSCOUNT,
// DRAFTLIMIT or RULEFLAG can be overwritten afterwards. The league and console are declared ahead
// of the context built from them, so that the context is destroyed first. HASPOINTS needs only a
// list of fields and is tested without a program.
class RulesTest : public ::testing::Test {
 protected:
  // The program started for `option` over the fixture league.
  RosterProgram& start(const std::string& option) {
    lg.block.OPTION = option;
    // Calling start a second time in a test would destroy the previous context and leave the
    // reference returned earlier dangling.
    context = std::make_unique<RosterContext>(console, lg.block);
    // An ASSERT macro can't be used here, because it returns without a value and this function
    // returns a reference; a failed start is recorded and the test runs on.
    EXPECT_TRUE(start_roster(context->program));
    return context->program;
  }

  FixtureLeague lg;
  VirtualConsole console;
  std::unique_ptr<RosterContext> context;
};

TEST_F(RulesTest, LimitsAreReadAsStoredTexts) {
  // Index 0 is a placeholder, so that the index equals the position code: 3 at index 1 comes back
  // as DRAFTLIMIT[1], and 1 at index 9 as DRAFTLIMIT[9].
  lg.setup.draft_limit = {0, 3, 4, 4, 2, 2, 2, 2, 2, 1};
  // The 12 is the only limit with two digits and shows that neither digit is lost on the way
  // through the file.
  lg.setup.start_limit = {0, 1, 12, 2, 1, 1, 1, 1, 1, 1};
  lg.write_systemp();
  RosterProgram& program = start("3");
  EXPECT_EQ(program.league.DRAFTLIMIT[1], "3");
  EXPECT_EQ(program.league.DRAFTLIMIT[9], "1");
  EXPECT_EQ(program.league.STARTLIMIT[2], "12");
  EXPECT_EQ(program.league.STARTLIMIT[9], "1");
  // 36 is two characters for each of nine positions in two tables, draft and start.
  EXPECT_EQ(program.block.LIMITTEXT.size(), 36u);
  EXPECT_EQ(program.block.RULEFLAG, "2");
}

TEST_F(RulesTest, WarningTextsShowTheStoredLimitAndTheExcess) {
  RosterProgram& program = start("3");
  struct Case {
    bool draft;
    int position, count;
    std::string limit, expected;
  };
  // The excess counts the player about to be added: count + 1 - limit. Three drafted with a limit
  // of 3 gives 1, four gives 2. An empty limit counts as 0, so a count of 0 still gives 1. The
  // limit is printed just as stored, which is why "" and " 1" each leave two blanks after ONLY.
  const std::vector<Case> cases = {
      {true, 2, 3, "3",
       "ONLY 3 RUNNING BACK CAN BE DRAFTED IN ACCORDANCE TO LEAGUE RULES!YOU HAVE DRAFTED 1 RUNNING BACK(s) MORE "
       "THAN ALLOWED"},
      {true, 2, 4, "3",
       "ONLY 3 RUNNING BACK CAN BE DRAFTED IN ACCORDANCE TO LEAGUE RULES!YOU HAVE DRAFTED 2 RUNNING BACK(s) MORE "
       "THAN ALLOWED"},
      {false, 1, 2, "2",
       "ONLY 2 QUARTERBACK CAN START IN ACCORDANCE TO LEAGUE RULES!YOU HAVE STARTED 1 QUARTERBACK(s) MORE THAN "
       "ALLOWED"},
      {false, 5, 0, "",
       "ONLY  KICKER CAN START IN ACCORDANCE TO LEAGUE RULES!YOU HAVE STARTED 1 KICKER(s) MORE THAN ALLOWED"},
      {true, 9, 1, " 1",
       "ONLY  1 DEFENSIVE TEAM CAN BE DRAFTED IN ACCORDANCE TO LEAGUE RULES!YOU HAVE DRAFTED 1 DEFENSIVE TEAM(s) "
       "MORE THAN ALLOWED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    program.league.POSCOUNT[static_cast<std::size_t>(c.position)][2] = c.count;
    // A reference, not a copy: the next line has to change the program's own table for the warning
    // to see it.
    auto& limits = c.draft ? program.league.DRAFTLIMIT : program.league.STARTLIMIT;
    limits[static_cast<std::size_t>(c.position)] = c.limit;
    EXPECT_EQ(c.draft ? DRAFTWARN(program, c.position, 2) : STARTWARN(program, c.position, 2), c.expected);
  }
}

TEST_F(RulesTest, OnlyRuleFlagTwoTestsTheLimits) {
  RosterProgram& program = start("3");
  program.league.DRAFTLIMIT[2] = "3";
  // The count equals the limit of 3, so one more player would be too many and the answer depends
  // on the flag alone.
  program.league.POSCOUNT[2][1] = 3;
  for (const auto& [flag, on] :
       std::vector<std::pair<std::string, bool>>{{"2", true}, {"1", false}, {" ", false}, {"0", false}, {"", false}}) {
    program.block.RULEFLAG = flag;
    EXPECT_EQ(over_draft_limit(program, 2, 1), on) << "flag '" << flag << "'";
  }
  // The loop ended with an empty flag, which would make the next two checks pass whatever the
  // counts were.
  program.block.RULEFLAG = "2";
  // With two of three places taken one more player still fits: 2 + 1 does not exceed 3.
  program.league.POSCOUNT[2][1] = 2;
  EXPECT_FALSE(over_draft_limit(program, 2, 1));
  EXPECT_FALSE(over_draft_limit(program, 0, 1));  // no position: nothing to test
}

// Covers both point groups, a negative score and a fraction. ".5" would be missed if the text were
// cut to a whole number, and a filled WEEKIN must not be mistaken for points.
TEST(HasPointsTest, AnyNonZeroPointFieldCounts) {
  struct Case {
    int field;
    std::string value;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{{0, "", false},
                                         {fran::BENCHPTS(7), "-2", true},
                                         {fran::STARTPTS(1), "6", true},
                                         {fran::STARTPTS(20), "0", false},
                                         {fran::BENCHPTS(20), ".5", true},
                                         {fran::WEEKIN, "3", false}}) {
    // Field numbers start at 1, so the list has a spare slot 0; a case with field 0 leaves the
    // whole list empty.
    std::vector<std::string> list(fran::FIELDS + 1);
    if (c.field != 0) list[static_cast<std::size_t>(c.field)] = c.value;
    EXPECT_EQ(HASPOINTS(list), c.expected) << "field " << c.field << " = '" << c.value << "'";
  }
  EXPECT_FALSE(HASPOINTS(std::vector<std::string>(fran::FIELDS + 1, "0")));
}

// With week 5 current, the flag is blank from WEEKIN up to but not including WEEKOUT, and 'N'
// otherwise: in 5 is on the roster, in 6 is not yet, out 6 is still on, out 5 is gone. An idle
// week of 5 also gives 'N'.
TEST_F(RulesTest, StartingTeamKeysCarryTheRosterFlagOfTheWeek) {
  lg.block.WEEK = "5 ";
  RosterProgram& program = start("2");
  struct Case {
    std::string weekin, weekout, weekidle;
    char flag;
  };
  for (const Case& c : std::vector<Case>{{"6", "", "", 'N'},
                                         {"3", "", "", ' '},
                                         {"3", "", "5", 'N'},
                                         {"3", "6", "", ' '},
                                         {"5", "", "", ' '},
                                         {"1", "5", "", 'N'}}) {
    std::vector<std::string> list(fran::FIELDS + 1);
    list[fran::NAME] = "SMITH, John";
    list[fran::POS] = "1QB";
    list[fran::FRANCHISE] = "BLUE DEVILS";
    // One letter for each week, counted from 1: the S in fifth place is what puts the "S" into the
    // key for week 5.
    list[fran::STARTS] = "NNNNSNNNNNNNNNNNNNNN";
    list[fran::WEEKIN] = c.weekin;
    list[fran::WEEKOUT] = c.weekout;
    list[fran::WEEKIDLE] = c.weekidle;
    // The head is 1 + 1 + 20 = 22 characters. It appears twice in the entry, first ahead of name
    // and position, then ahead of position and name, so that one entry serves both orders. With
    // the four-character record number the whole is 22 + 20 + 1 + 22 + 1 + 20 + 4 = 90.
    const std::string head = std::string(1, c.flag) + "S" + LJUST("BLUE DEVILS", 20);
    EXPECT_EQ(fran_entry(program, list, 17),
              head + LJUST("SMITH, JOHN", 20) + "1" + head + "1" + LJUST("SMITH, JOHN", 20) + "17  ")
        << "in " << c.weekin << " out " << c.weekout << " idle " << c.weekidle;
  }
}

TEST_F(RulesTest, StartCountCountsTheFranchisesStartersOnTheRosterOnly) {
  lg.block.WEEK = "4 ";
  auto add = [&](const std::string& name, const std::string& pos, const std::string& starts,
                 const std::string& weekidle, const std::string& franchise) {
    lg.add_fran({.NAME = name, .POS = pos, .FRANCHISE = franchise, .STARTS = starts, .WEEKIDLE = weekidle});
  };
  // The S stands in fourth place, matching the current week 4.
  const std::string starting = "NNNSNNNNNNNNNNNNNNNN";
  add("A", "1QB", starting, "", "BLUE DEVILS");
  add("B", "2RB", starting, "", "BLUE DEVILS");
  add("C", "2RB", starting, "", "BLUE DEVILS");
  add("D", "2RB", starting, "4", "BLUE DEVILS");             // on injured reserve since week 4
  add("E", "2RB", std::string(20, 'N'), "", "BLUE DEVILS");  // on the bench
  add("F", "2RB", starting, "", "GRIDIRON GANG");
  RosterProgram& program = start("2");
  STARTCOUNT(program, 1);
  EXPECT_EQ(program.league.POSCOUNT[1][1], 1);
  // B and C count. D is idle from week 4, E has no S for the week and F belongs to another
  // franchise, so each of these three would raise the 2 if its test were dropped.
  EXPECT_EQ(program.league.POSCOUNT[2][1], 2);
  EXPECT_EQ(program.league.POSCOUNT[3][1], 0);
}

// A zero in ROWREC ends the list even when a later row holds a record: row 4 has record 17 but
// must stay as it was, because row 3 is 0.
TEST_F(RulesTest, LineFillStopsAtTheFirstEmptyRow) {
  for (int i = 1; i <= 40; ++i) {
    lg.add_player({.NAME = "PLAYER " + std::to_string(i), .POS = "5K ", .TEAM = "Miami"});
  }
  RosterProgram& program = start("1");
  WINOPEN(program.screen, kListWindowLeft, 8, 4, 21, 38, 1, {{2, Align::Left}, {26, Align::Left}}, 2, 3, 1);
  Window& win = window_entry(program.screen, kListWindowLeft);
  win.ROWREC[1] = 12;
  win.ROWREC[2] = 40;
  win.ROWREC[3] = 0;
  win.ROWREC[4] = 17;
  // Taken after the window is opened and before the fill, so that a difference can come only from
  // LINEFILL.
  const std::string untouched = win.LISTBUF;
  program.LINEFILL({kPlayerFile, player::LENGTH, program.playeroffsets, player::SPEC, "", 2, kLayoutPlayers}, 1, 4,
                   kListWindowLeft);
  // LISTBUF holds the rows back to back, WINWIDTH characters each, and r counts from 1: row 2
  // starts at offset WINWIDTH.
  const auto row = [&](int r) {
    return win.LISTBUF.substr(static_cast<std::size_t>((r - 1) * win.WINWIDTH), static_cast<std::size_t>(win.WINWIDTH));
  };
  EXPECT_NE(row(1).find("K   PLAYER 12 ,Miami"), std::string::npos) << row(1);
  EXPECT_NE(row(2).find("K   PLAYER 40 ,Miami"), std::string::npos) << row(2);
  // The offset of two widths is the start of row 3, so the comparison covers the empty row and
  // everything behind it.
  EXPECT_EQ(win.LISTBUF.substr(2 * static_cast<std::size_t>(win.WINWIDTH)),
            untouched.substr(2 * static_cast<std::size_t>(win.WINWIDTH)));
}

TEST_F(RulesTest, QuickGotoWithoutAPromptReturnsNothingAtOnce) {
  RosterProgram& program = start("1");
  // Read after the start, so that screens shown while loading don't count; an unchanged number at
  // the end means that no prompt was drawn.
  const int presents = console.presents();
  for (const auto& [kind, order] :
       std::vector<std::pair<int, int>>{{kGotoFranchise, 3}, {kGotoNone, 1}, {kGotoNone, 2}, {kGotoNone, 3}}) {
    EXPECT_EQ(program.QUICKGOTO(kind, order), "") << "kind " << kind << " order " << order;
  }
  EXPECT_EQ(console.presents(), presents);
}

TEST_F(RulesTest, QuickGotoAsksAsTheKindAndOrderSay) {
  RosterProgram& program = start("1");
  struct Case {
    int kind, order;
    const char* keys;
    std::string expected;
  };
  // Order 2 for players returns a menu entry's number, so two DOWNs from the first entry give "3"
  // and ESC gives "0"; the other cancelled menus give an empty text. A club comes back as its
  // first five letters, the width it has in the index keys.
  for (const Case& c : std::vector<Case>{{kGotoPlayers, 1, "SMI{ENTER}", "SMI"},
                                         {kGotoPlayers, 2, "{DOWN}{DOWN}{ENTER}", "3"},
                                         {kGotoPlayers, 2, "{ESC}", "0"},
                                         {kGotoPlayers, 3, "{DOWN}{DOWN}{ENTER}", "Chica"},
                                         {kGotoPlayers, 3, "{ESC}", ""},
                                         {kGotoDrafted, 1, "{DOWN}{ENTER}", "GRIDIRON GANG"},
                                         {kGotoDrafted, 2, "{ESC}", ""},
                                         {kGotoDrafted, 3, "JO{ENTER}", "JO"},
                                         // typed names take the key form, case folded
                                         {kGotoPlayers, 1, "smi{ENTER}", "SMI"},
                                         {kGotoPlayers, 1, "smith, jo{ENTER}", "SMITH, JO"},
                                         {kGotoDrafted, 3, "smith,JO{ENTER}", "SMITH, JO"},
                                         {kGotoFranchise, 1, "chase, Ja'M{ENTER}", "CHASE, JA'M"}}) {
    console.queue_script(c.keys);
    EXPECT_EQ(program.QUICKGOTO(c.kind, c.order), c.expected) << c.kind << "/" << c.order << " " << c.keys;
    // A key left over would be read by the next case's prompt, since all cases share one console.
    EXPECT_EQ(console.keys_left(), 0u);
  }
}

// Each result is 14 characters wide, the length of "DEFENSIVE TEAM"; an empty, zero or non-numeric
// code gives as many blanks.
TEST_F(RulesTest, FormShowsBlanksForAPositionOutsideOneToNine) {
  RosterProgram& program = start("1");
  for (const auto& [code, name] : std::vector<std::pair<std::string, std::string>>{{"5", "KICKER        "},
                                                                                   {"9", "DEFENSIVE TEAM"},
                                                                                   {"0", std::string(14, ' ')},
                                                                                   {"", std::string(14, ' ')},
                                                                                   {"X", std::string(14, ' ')}}) {
    EXPECT_EQ(form_position_name(program, code), name) << "'" << code << "'";
  }
}

}  // namespace
}  // namespace league
