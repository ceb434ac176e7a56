#include "tools/leaguesetup_description.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_rule_families.h"

namespace league {
namespace {

// A complete small description; the cases below change or add single lines.
const std::vector<std::string> kBase{
    "# two franchises",           // 1
    "LEAGUE: SUNDAY SCRIBBLERS",  // 2
    "FRANCHISE: BLUE DEVILS",     // 3
    "FRANCHISE: MUDDY BOOTS",     // 4
    "LIMIT: QB 3 1",              // 5
    "LIMIT: RB 4 2",              // 6
    "LIMIT: WR 4 2",              // 7
    "LIMIT: TE 2 1",              // 8
    "LIMIT: K  2 1",              // 9
    "LIMIT: ST 2 1",              // 10
    "LIMIT: LB 2 1",              // 11
    "LIMIT: DB 2 1",              // 12
    "LIMIT: DT 1 1",              // 13
};

// Ends each line with a line feed, so a test that wants CR LF puts the carriage return at the end
// of its own line.
std::string text_of(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The base with line `replace` (1-based; 0 = none) replaced and `extra` appended.
std::string varied(int replace, const std::string& replacement, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> lines = kBase;
  // The number must lie within the base, 1 to 13, as nothing checks it. To take a line out, tests
  // replace it with a comment, which keeps the numbers of the lines behind it.
  if (replace > 0) lines[static_cast<std::size_t>(replace - 1)] = replacement;
  lines.insert(lines.end(), extra.begin(), extra.end());
  return text_of(lines);
}

// The base with several lines replaced (line numbers 1-based).
std::string with_lines(const std::vector<std::pair<int, std::string>>& replacements) {
  std::vector<std::string> lines = kBase;
  // For faults that need two lines changed at once, such as a description without any franchise;
  // here there is no 0 for "none".
  for (const auto& [line, text] : replacements) lines[static_cast<std::size_t>(line - 1)] = text;
  return text_of(lines);
}

// An accepted description gives an empty string, so comparing with "" also proves that there are
// no errors.
std::string errors_of(const DescriptionResult& result) {
  std::string text;
  for (const DescriptionError& error : result.errors) text += format_error("D", error) + "\n";
  return text;
}

TEST(DescriptionTest, BaseDescriptionGivesItsValues) {
  const DescriptionResult result = parse_description(text_of(kBase));
  ASSERT_TRUE(result.ok()) << errors_of(result);
  const LeagueSetupValues& setup = result.description.setup;
  EXPECT_EQ(setup.league_name, "SUNDAY SCRIBBLERS");
  EXPECT_EQ(setup.franchises[0], "BLUE DEVILS");
  EXPECT_EQ(setup.franchises[1], "MUDDY BOOTS");
  // Franchises fill the slots in the order of their lines, and a slot without a franchise holds an
  // empty name.
  EXPECT_EQ(setup.franchises[2], "");
  // The index is the position number, 1 for QB to 9 for DT in the order of the LIMIT lines, and
  // entry 0 is unused. "LIMIT: QB 3 1" therefore puts 3 at index 1 here and 1 at index 1 of the
  // start limits.
  EXPECT_EQ(setup.draft_limit, (std::array<int, 10>{0, 3, 4, 4, 2, 2, 2, 2, 2, 1}));
  EXPECT_EQ(setup.start_limit, (std::array<int, 10>{0, 1, 2, 2, 1, 1, 1, 1, 1, 1}));
  // Absent items: serpentine draft, limit checks on, the standard scoring table.
  EXPECT_EQ(result.description.draft_order, "2");
  // 2 means that limit checks are on; the next test turns them off and gets 1.
  EXPECT_EQ(setup.rule_flag, 2);
  // Compared as formatted text, which also makes a difference readable when the test fails.
  EXPECT_EQ(format_scoring_table(setup.scoring), format_scoring_table(default_scoring_values()));
  EXPECT_TRUE(result.description.players.empty());
}

TEST(DescriptionTest, OptionalItemsAndSpellings) {
  // Keywords in any case and spacing, CR LF line ends, a UTF-8 franchise name.
  const std::string text =
      varied(3, "franchise:   Les Bleus Étoilés", {"Draft  Order: straight\r", "limit checks: OFF\r"});
  const DescriptionResult result = parse_description(text);
  ASSERT_TRUE(result.ok()) << errors_of(result);
  // The name is stored in code page 437, where É is 90 and é is 82, one byte each in place of two
  // in UTF-8.
  EXPECT_EQ(result.description.setup.franchises[0], "Les Bleus \x90toil\x82s");
  EXPECT_EQ(result.description.draft_order, "1");
  EXPECT_EQ(result.description.setup.rule_flag, 1);
}

// A single SCORE line is enough to drop the standard table: what is not given then scores nothing.
// The lines also try loose spellings, "RECPTION" for RECEPTION and a group name with blanks around
// its slashes.
TEST(DescriptionTest, ScoreLinesMakeTheWholeTable) {
  const DescriptionResult result = parse_description(varied(0, "",
                                                            {
                                                                "SCORE QB: RUN 0-9 6",
                                                                "SCORE QB: RUN 10-99 12",
                                                                "SCORE QB: RECPTION 0-99 8",
                                                                "SCORE QB: OTHER PLAYS -2",
                                                                "SCORE K: FIELD GOAL 0-39 3",
                                                                "SCORE K: POINT AFTER TD 1",
                                                                "SCORE ST / LB / DB / DT: SAFETY 2",
                                                                "SCORE ST/LB/DB/DT: BLOCKED PUNT 0-120 6",
                                                                "SCORE RB: RUN -9-0 -2",
                                                            }));
  ASSERT_TRUE(result.ok()) << errors_of(result);
  const ScoringTableValues& table = result.description.setup.scoring;
  const ScoreGroupValues& qb = table.group[1];
  // Each play has fixed places in its group's list, and the list reaches as far as the last place
  // used. A RECEPTION range therefore makes it 13 long although only three ranges are given, and
  // the places between are filled with zeros.
  ASSERT_EQ(qb.ranges.size(), 13u);  // RUN lines 1-2, RECEPTION line 13
  EXPECT_EQ(qb.ranges[0].high, 9);
  EXPECT_EQ(qb.ranges[1].points, 12);
  EXPECT_EQ(qb.ranges[6].points, 0);  // PASS was not given: it scores nothing
  EXPECT_EQ(qb.ranges[12].points, 8);
  EXPECT_EQ(qb.singles, std::vector<int>{-2});
  // Only the first RUN place is used, so the list has one entry. In "-9-0" the first minus is a
  // sign and the second separates low from high, giving -9 to 0.
  ASSERT_EQ(table.group[2].ranges.size(), 1u);  // a run for a loss
  EXPECT_EQ(table.group[2].ranges[0].low, -9);
  EXPECT_EQ(table.group[2].ranges[0].high, 0);
  EXPECT_EQ(table.group[2].ranges[0].points, -2);
  EXPECT_TRUE(table.group[3].ranges.empty());  // WR/TE not given at all
  EXPECT_EQ(table.group[4].ranges.size(), 1u);
  EXPECT_EQ(table.group[4].singles, std::vector<int>{1});
  const ScoreGroupValues& defence = table.group[5];
  // The one BLOCKED PUNT range sits in place 19, index 18, so 18 empty places come before it.
  ASSERT_EQ(defence.ranges.size(), 19u);  // blocked punts from line 19
  EXPECT_EQ(defence.ranges[18].high, 120);
  // Plays that take points without a yardage range have a list of their own. SAFETY is second in
  // it, so OTHER PLAYS, which was not given, holds 0 ahead of it.
  EXPECT_EQ(defence.singles, (std::vector<int>{0, 2}));  // OTHER PLAYS, SAFETY
}

// Clubs and positions match in any case, and the club is stored as the table spells it, cut to 10
// characters: "kansas city" becomes "Kansas Cit". The first name may be empty and the jersey left
// out.
TEST(DescriptionTest, PlayersTakeClubsOfTheTable) {
  const DescriptionResult result = parse_description(varied(0, "",
                                                            {
                                                                "PLAYER: SMITH, JOHN, QB, Chicago, 12",
                                                                "PLAYER: KICKER, , k, kansas city, 3",
                                                                "PLAYER: CHICAGO DEFENCE, , DT, CHICAGO",
                                                            }));
  ASSERT_TRUE(result.ok()) << errors_of(result);
  const std::vector<DescribedPlayer>& players = result.description.players;
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[0].last_name, "SMITH");
  EXPECT_EQ(players[0].first_name, "JOHN");
  EXPECT_EQ(players[0].position, 1);
  EXPECT_EQ(players[1].position, 5);
  EXPECT_EQ(players[1].club, "Kansas Cit");
  EXPECT_EQ(players[2].club, "Chicago");
  EXPECT_EQ(players[2].jersey, "");
  // The player keeps the number of its line: 13 base lines and the third one added.
  EXPECT_EQ(players[2].line, 16);
}

TEST(DescriptionClubsTest, WithoutAClubsLineTheClassicTableStaysAndNoFileIsWritten) {
  const DescriptionResult result = parse_description(varied(0, "", {"PLAYER: A, B, QB, Phoenix, 1"}));
  ASSERT_TRUE(result.ok()) << errors_of(result);
  EXPECT_EQ(result.description.clubs, clubs::classic());
  // The flag tells a table chosen by the description from the default one; it stays false here
  // although the classic table is in use.
  EXPECT_FALSE(result.description.own_club_table);
}

// A club cannot be judged when its player line is read, because the CLUBS line that settles the
// table may come later. Both clubs here are missing from the classic table, so checking them at
// once would refuse them.
TEST(DescriptionClubsTest, CurrentClubsAreTakenEvenByPlayerLinesBeforeTheClubsLine) {
  const DescriptionResult result = parse_description(varied(0, "",
                                                            {
                                                                "PLAYER: A, B, QB, Jacksonville, 1",  // 14
                                                                "PLAYER: C, D, RB, LA Chargers, 2",   // 15
                                                                "clubs: current",                     // 16
                                                            }));
  ASSERT_TRUE(result.ok()) << errors_of(result);
  EXPECT_EQ(result.description.clubs, clubs::current());
  EXPECT_TRUE(result.description.own_club_table);
  ASSERT_EQ(result.description.players.size(), 2u);
  // Names are cut to 10 characters here too: "LA Chargers" has 11 and loses its last letter.
  EXPECT_EQ(result.description.players[0].club, "Jacksonvil");
  EXPECT_EQ(result.description.players[1].club, "LA Charger");
}

TEST(DescriptionClubsTest, ClubLinesMakeATableOfTheirOwn) {
  const DescriptionResult result = parse_description(varied(0, "",
                                                            {
                                                                "CLUB: Gotham",
                                                                "CLUB: Metropolis, Metro",
                                                                "PLAYER: A, B, QB, metropolis, 1",
                                                            }));
  ASSERT_TRUE(result.ok()) << errors_of(result);
  // A club line without a shorter form uses its name for both.
  EXPECT_EQ(result.description.clubs, (ClubTable{{"Gotham", "Gotham"}, {"Metropolis", "Metro"}}));
  EXPECT_TRUE(result.description.own_club_table);
  EXPECT_EQ(result.description.players[0].club, "Metropolis");
}

TEST(DescriptionClubsTest, ClubOfTheOtherBuiltInTableNamesTheClubsLineThatTakesIt) {
  struct Case {
    std::vector<std::string> extra;
    std::string errors;
  };
  // The hint depends on the table in use. A club known to the other built-in table leads to the
  // CLUBS line that would accept it, while an unknown one gets the list of valid clubs. The length
  // limit holds for the name and for the shorter form, which is why "Gotham Town" is refused
  // behind a valid "Gotham". In the last row the errors come in line order, even though clubs wait
  // for the whole text.
  const Case cases[] = {
      {{"PLAYER: A, B, QB, Jacksonville, 1"},
       "D:14: unknown club \"Jacksonville\"; Jacksonville is a club of CLUBS: CURRENT\n"},
      {{"CLUBS: CURRENT", "PLAYER: A, B, QB, Phoenix, 1"},
       "D:15: unknown club \"Phoenix\"; Phoenix is a club of CLUBS: CLASSIC\n"},
      {{"CLUB: Gotham", "PLAYER: A, B, QB, Atlantis, 1"}, "D:15: unknown club \"Atlantis\"; the clubs are Gotham\n"},
      {{"CLUBS: TODAY"},
       "D:14: CLUBS is CURRENT (the 32 clubs of today) or CLASSIC (the 28 of old), not \"TODAY\"; "
       "a table of your own is given by CLUB lines\n"},
      {{"CLUBS: CURRENT", "CLUB: Gotham"},
       "D:14: CLUB lines make a table of their own; give either them or a CLUBS line\n"},
      {{"CLUB: Gotham", "CLUB: GOTHAM, G"}, "D:15: the club \"GOTHAM\" is already on line 14\n"},
      {{"CLUB: Gotham City", "CLUB: Gotham, Gotham Town"},
       "D:14: the club \"Gotham City\" has 11 characters; at most 10 fit\n"
       "D:15: the club \"Gotham Town\" has 11 characters; at most 10 fit\n"},
      {{"CLUB: A, B, C"},
       "D:14: a CLUB line is the club's name (up to 10 characters) and, after a comma, a shorter form\n"},
      {{"PLAYER: A, B, QB, Nowhere, 1", "FRANCHISE:"},
       "D:14: unknown club \"Nowhere\"; the clubs are Atlanta, Buffalo, Chicago, Cincinnati, Cleveland, Dallas, "
       "Denver, Detroit, Green Bay, Houston, Indianapol, Kansas Cit, LA Raiders, LA Rams, Miami, Minnesota, New "
       "Englan, New Orlean, NY Giants, NY Jets, Philadelph, Phoenix, Pittsburgh, San Diego, San Franci, Seattle, "
       "Tampa Bay, Washington\n"
       "D:15: the franchise needs a name\n"},
  };
  for (const Case& c : cases) {
    const DescriptionResult result = parse_description(varied(0, "", c.extra));
    EXPECT_EQ(errors_of(result), c.errors) << "input: " << text_of(c.extra);
  }
}

TEST(DescriptionClubsTest, TheClubTableHoldsAtMostNinetyNineClubs) {
  std::vector<std::string> lines;
  // One line more than fits. The names are distinct and at most 10 characters long, so no other
  // error can join the one expected.
  for (int i = 1; i <= kMaxClubs + 1; ++i) lines.push_back("CLUB: Club " + std::to_string(i));
  const DescriptionResult result = parse_description(varied(0, "", lines));
  ASSERT_EQ(result.errors.size(), 1u) << errors_of(result);
  EXPECT_EQ(result.errors[0].line, 14 + kMaxClubs);
  EXPECT_NE(result.errors[0].message.find("more than 99 clubs"), std::string::npos);
}

// Without the line the flag is off, and "lb" shows that the value may be in any case.
TEST(DescriptionClubsTest, DefensiveLinemenAreLinebackersOnlyWhenSaid) {
  EXPECT_FALSE(parse_description(text_of(kBase)).description.defensive_linemen_as_linebackers);
  EXPECT_TRUE(parse_description(varied(0, "", {"DEFENSIVE LINEMEN: lb"})).description.defensive_linemen_as_linebackers);
  EXPECT_EQ(errors_of(parse_description(varied(0, "", {"DEFENSIVE LINEMEN: DL"}))),
            "D:14: DEFENSIVE LINEMEN is LB (imported as linebackers) or NONE (left out), not \"DL\"\n");
}

struct BadCase {
  std::string text;
  int line;              // the line the error names (0: the whole description)
  std::string fragment;  // part of its message
};

// Each text must give exactly one error. That also covers what must not be said: a malformed LIMIT
// line for QB must not bring up a missing QB limit, and a refused franchise name must not lead to
// "no FRANCHISE line".
TEST(DescriptionTest, EveryBadDescriptionNamesItsLine) {
  // One character more than a franchise name may have.
  const std::string too_long(21, 'X');
  const std::vector<BadCase> cases{
      {varied(3, "FRANCHISE BLUE DEVILS"), 3, "expected \"KEYWORD: value\""},
      {varied(2, "LEAGUE: " + std::string(31, 'L')), 2, "at most 30"},
      {varied(0, "", {"LEAGUE: AGAIN"}), 14, "the first is line 2"},
      {varied(0, "", {"TEAM: RED"}), 14, "unknown item \"TEAM\""},
      {varied(0, "", {"DRAFT ORDER: RANDOM"}), 14, "SERPENTINE or STRAIGHT"},
      {varied(0, "", {"LIMIT CHECKS: MAYBE"}), 14, "ON or OFF"},
      {varied(4, "FRANCHISE: " + too_long), 4, "at most 20"},
      {varied(4, "FRANCHISE: BLUE DEVILS"), 4, "already on line 3"},
      {varied(4, "FRANCHISE: GO!GO"), 4, "\"!\""},
      {varied(0, "", {"LIMIT: QX 3 1"}), 14, "unknown position \"QX\""},
      {varied(0, "", {"LIMIT: QB 3"}), 14, "draft limit and its start limit"},
      {varied(5, "LIMIT: QB 3"), 5, "draft limit and its start limit"},  // QB is not missing
      {varied(5, "LIMIT: QB 100 1"), 5, "the draft limit must be a whole number from 0 to 99"},
      {varied(0, "", {"LIMIT: QB 3 1"}), 14, "second LIMIT line for QB (the first is line 5)"},
      {varied(0, "", {"SCORE: RUN 0-9 6"}), 14, "needs its group"},
      {varied(0, "", {"SCORE WR: RUN 0-9 6"}), 14, "write SCORE WR/TE"},
      {varied(0, "", {"SCORE LB: SAFETY 2"}), 14, "write SCORE ST/LB/DB/DT"},
      {varied(0, "", {"SCORE OL: RUN 0-9 6"}), 14, "unknown scoring group"},
      {varied(0, "", {"SCORE QB: SAFETY 2"}), 14, "has no play \"SAFETY\""},
      {varied(0, "", {"SCORE QB: RUN 6"}), 14, "needs a yardage range"},
      {varied(0, "", {"SCORE QB: RUN 10 6"}), 14, "the yardage range \"10\" of RUN is not written LOW-HIGH"},
      {varied(0, "", {"SCORE WR/TE: recption 10- 6"}), 14,
       "the yardage range \"10-\" of RECEPTION is not written LOW-HIGH"},
      {varied(0, "", {"SCORE K: POINT AFTER TD 0-9 1"}), 14, "takes points only"},
      {varied(0, "", {"SCORE RB: RUN 20-10 6"}), 14, "runs backwards"},
      {varied(0, "", {"SCORE RB: RUN 0-1000 6"}), 14, "highest yardage"},
      {varied(0, "", {"SCORE RB: RUN -100-0 6"}), 14, "lowest yardage"},
      {varied(0, "", {"SCORE RB: RUN 0-9 1000"}), 14, "the points must be a whole number from -99 to 999"},
      {varied(0, "", {"SCORE K: POINT AFTER TD 1", "SCORE K: POINT AFTER TD 2"}), 15, "the first is line 14"},
      {varied(0, "", {"SCORE DT/DB/LB/ST: SAFETY 2"}), 14, "unknown scoring group"},
      {varied(0, "", {"PLAYER: SMITH, JOHN, QB"}), 14, "separated by commas"},
      {varied(0, "", {"PLAYER: , JOHN, QB, Chicago, 1"}), 14, "needs a last name"},
      {varied(0, "", {"PLAYER: *STAR, JOHN, QB, Chicago, 1"}), 14,
       "cannot begin with \"*\", the mark of a deleted record"},
      {varied(0, "", {"PLAYER: SMITH, JOHN, QQ, Chicago, 1"}), 14, "unknown position \"QQ\""},
      {varied(0, "", {"PLAYER: SMITH, JOHN, QB, Gotham, 1"}), 14, "unknown club \"Gotham\""},
      {varied(0, "", {"PLAYER: SMITH, JOHN, QB, Chicago, 12345"}), 14, "up to 4 digits"},
      {varied(0, "", {"PLAYER: SMITH, JOHN, QB, Chicago, 1A"}), 14, "up to 4 digits"},
      {varied(0, "", {"PLAYER: SMITH, JOHN, QB, Chicago, 1", "PLAYER: SMITH, JOHN, QB, Chicago, 2"}), 15,
       "the same player as line 14"},
      {varied(0, "",
              {"PLAYER: FEATHERSTONEHAUGH, BARTHOLOMEW, QB, Chicago, 1",
               "PLAYER: FEATHERSTONEHAUGH, BARTHOLOMAEUS, QB, Chicago, 2"}),
       15, "line 14 (names are kept to their first 20 characters: \"FEATHERSTONEHAUGH, B\")"},
      {varied(0, "", {"PLAYER: SMITH, JOHN, QB, Chicago, 7", "PLAYER: JONES, JIM, RB, Denver, 7"}), 15,
       "jersey 7 is already worn on line 14"},
      {varied(3, "FRANCHISE: \xE2\x82\xAC"), 3, "not in the PC character set"},
      {varied(2, "# no league"), 0, "no LEAGUE line"},
      {with_lines({{3, "# no franchises"}, {4, "# at all"}}), 0, "no FRANCHISE line"},
      {with_lines({{3, "# one franchise"}, {4, "FRANCHISE: GO!GO"}}), 4, "\"!\""},
      {varied(13, "# no defensive teams"), 0, "no LIMIT line for DT"},
  };
  for (const BadCase& bad : cases) {
    const DescriptionResult result = parse_description(bad.text);
    // An assertion, since the lines below read the first error; it also ends the loop at the first
    // bad row, so later rows are not tried until that one is right.
    ASSERT_EQ(result.errors.size(), 1u) << bad.text << errors_of(result);
    EXPECT_EQ(result.errors[0].line, bad.line) << bad.text << errors_of(result);
    EXPECT_NE(result.errors[0].message.find(bad.fragment), std::string::npos) << bad.text << errors_of(result);
  }
}

// Parsing goes on after a fault, so one run shows every line to correct, here one replaced line
// and two added ones.
TEST(DescriptionTest, AllErrorsAreReportedAtOnce) {
  const DescriptionResult result =
      parse_description(varied(5, "LIMIT: QB x 1", {"FRANCHISE:", "PLAYER: A, B, QB, Nowhere, 1"}));
  ASSERT_EQ(result.errors.size(), 3u) << errors_of(result);
  EXPECT_EQ(errors_of(result),
            "D:5: the draft limit must be a whole number from 0 to 99, not \"x\"\n"
            "D:14: the franchise needs a name\n"
            "D:15: unknown club \"Nowhere\"; the clubs are Atlanta, Buffalo, Chicago, Cincinnati, Cleveland, "
            "Dallas, Denver, Detroit, Green Bay, Houston, Indianapol, Kansas Cit, LA Raiders, LA Rams, Miami, "
            "Minnesota, New Englan, New Orlean, NY Giants, NY Jets, Philadelph, Phoenix, Pittsburgh, San Diego, "
            "San Franci, Seattle, Tampa Bay, Washington\n");
}

TEST(DescriptionTest, FranchiseAndPlayerCountsAreBounded) {
  std::vector<std::string> franchises;
  for (int i = 1; i <= 17; ++i) franchises.push_back("FRANCHISE: TEAM " + std::to_string(i));
  DescriptionResult result = parse_description(varied(4, "# only BLUE DEVILS", franchises));
  ASSERT_EQ(result.errors.size(), 2u) << errors_of(result);  // the 16th and 17th added lines
  EXPECT_EQ(result.errors[0].line, 29);
  EXPECT_NE(result.errors[0].message.find("more than 16 franchises"), std::string::npos);

  std::vector<std::string> players;
  for (int i = 1; i <= kMaxDescribedPlayers + 1; ++i) {
    // The jersey is left empty because a repeated number would be an error of its own; empty ones
    // do not clash. The number in the last name keeps the players distinct.
    players.push_back("PLAYER: PLAYER " + std::to_string(i) + ", , QB, Chicago,");
  }
  result = parse_description(varied(0, "", players));
  ASSERT_EQ(result.errors.size(), 1u) << errors_of(result);
  // The last line, the first player over the limit, is the one refused.
  EXPECT_EQ(result.errors[0].line, 13 + kMaxDescribedPlayers + 1);
}

// Lines a family of rule lines owns go to it, canonical and grouped by family in
// table order; its check's faults are errors on their lines. The base has 13 lines.
TEST(DescriptionTest, RuleLinesGoToTheirFamiliesChecks) {
  // The rows cover the way from loose spelling to canonical text. "extra :  OFF" ahead of the pace
  // lines comes out last as "EXTRA: OFF", since its family stands later in the table, while PACE
  // NOTE and PACE keep their given order within theirs. EXTRA: ON passes only with a schedule
  // beside it, and EXTRA: NONE leaves no line behind. An error names the line in the description,
  // not its place among the rule lines.
  const struct {
    std::vector<std::string> extra;
    std::string rules;   // RULES.DAT's text
    std::string errors;  // errors_of
  } cases[] = {
      {{}, "", ""},
      {{"PACE: 5", "EXTRA: OFF"}, "PACE: 5\r\nEXTRA: OFF\r\n", ""},
      {{"extra :  OFF", "pace  note: a   b", "PACE: 3"}, "PACE NOTE: a b\r\nPACE: 3\r\nEXTRA: OFF\r\n", ""},
      {{"PACE: 0"}, "", "D:14: PACE takes a week 1 to 20, not \"0\"\n"},
      {{"EXTRA: ON", "PACE: 2", "PACE: 4"},
       "",
       "D:14: EXTRA: ON needs a head-to-head schedule\nD:16: a second PACE line\n"},
      {{"EXTRA: ON", "SCHEDULE: ROUND ROBIN"}, "EXTRA: ON\r\n", ""},
      {{"EXTRA: NONE", "PACE: 6"}, "PACE: 6\r\n", ""},
      {{"WAIVERS: 3"},
       "",
       "D:14: unknown item \"WAIVERS\"; the items are LEAGUE, DRAFT ORDER, LIMIT CHECKS, FRANCHISE, LIMIT, SCORE, "
       "CLUBS, CLUB, DEFENSIVE LINEMEN, PLAYER, ENCODING, SCHEDULE, WEEK and the rule lines PACE, EXTRA\n"},
  };
  for (const auto& c : cases) {
    // The test's own families are passed in, so these rows do not depend on which families the
    // program has.
    const DescriptionResult result = parse_description(varied(0, "", c.extra), testrules::kFamilies);
    const std::string trace = text_of(c.extra);
    EXPECT_EQ(errors_of(result), c.errors) << trace;
    // Rules are compared only for an accepted description; in the rows with errors the rules field
    // is just a filler.
    if (result.ok()) {
      EXPECT_EQ(rules_file_text(result.description.rules, testrules::kFamilies), c.rules) << trace;
    }
  }
}

TEST(DescriptionTest, WithTheSuitesTableALineOfNoFamilyIsAnUnknownItem) {
  // The test needs a keyword that no family owns. Should the suite's table gain a PACE family, the
  // line would be valid, so the test steps aside rather than fail.
  if (family_of("PACE") != nullptr) GTEST_SKIP() << "the suite's table holds a PACE family";
  // No table is passed here, so the suite's own families apply.
  const DescriptionResult result = parse_description(varied(0, "", {"PACE: 5"}));
  // The end of the message is built from the same table, so a new family does not break the test,
  // whereas a new ordinary item has to be added to the literal text.
  EXPECT_EQ(errors_of(result),
            "D:14: unknown item \"PACE\"; the items are LEAGUE, DRAFT ORDER, LIMIT CHECKS, FRANCHISE, LIMIT, SCORE, "
            "CLUBS, CLUB, DEFENSIVE LINEMEN, PLAYER, ENCODING, SCHEDULE, WEEK and the rule lines " +
                family_names(rule_families()) + "\n");
}

}  // namespace
}  // namespace league
