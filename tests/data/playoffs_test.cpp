/*
 * Builds small made-up seasons and checks the playoff bracket computed from them, along with the
 * league-file lines that configure playoffs and the text that shows them. Points per franchise and
 * week go through season_of into Standings, then with a rule, a schedule and the last counted week
 * into playoff_bracket, whose result is flattened into one string for comparison. Nothing is
 * carried from one bracket to the next, so a corrected score is tested by building the bracket
 * again from changed points. The remaining tests feed rule and schedule lines to their parsers and
 * compare faults, round trips and fixed-width output.
 */
#include "data/playoffs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace league {
namespace {

// One starter per franchise "F1".."Fn", scoring points[f - 1][w - 1] in week w.
Standings season_of(const std::vector<std::vector<int>>& points) {
  std::vector<std::string> names;
  std::vector<PlayerPoints> players;
  for (std::size_t f = 0; f < points.size(); ++f) {
    names.push_back("F" + std::to_string(f + 1));
    PlayerPoints player;
    player.NAME = "STARTER " + std::to_string(f + 1);
    player.FRANCHISE = names.back();
    for (std::size_t w = 0; w < points[f].size(); ++w) {
      // Weeks count from 1 while the inner vectors count from 0, so points[f][0] lands in
      // STARTPTS[1]. The weekly score is stored as text and the season total as a number; both
      // must come from the same value, or the season points would disagree with the weekly ones.
      player.STARTPTS[w + 1] = std::to_string(points[f][w]);
      player.season_starter += points[f][w];
    }
    players.push_back(player);
  }
  // The franchise names are passed in the order of the points, so F1 is the first row. A player is
  // tied to its franchise only by the equal name in FRANCHISE.
  return tally_franchises(names, players);
}

// "S1=F3 S2=F1 | R1: 1-4>1 2-3>3 | R2: 1-3>3": seeds, then each round's games as
// "better-worse>winner" ("better-worse" undecided, "(b)" a bye, "?" not paired).
std::string bracket_text(const Bracket& bracket) {
  std::string text;
  for (const PlayoffSeed& seed : bracket.seeds) {
    // The separator goes in front of each seed but the first, so the string starts with "S1=" and
    // has no trailing blank that the expected text would need to repeat.
    text += (text.empty() ? "" : " ") + ("S" + std::to_string(seed.seed) + "=" + seed.name);
  }
  for (const PlayoffRound& round : bracket.rounds) {
    text += " | R" + std::to_string(round.round) + ":";
    // An unpaired round prints "?" where its games would stand. This keeps "not paired yet" apart
    // from a paired round without a result, which prints its games without ">".
    if (!round.paired) text += " ?";
    for (int bye : round.byes) text += " (" + std::to_string(bye) + ")";
    for (const PlayoffGame& game : round.games) {
      text += " " + std::to_string(game.higher_seed) + "-" + std::to_string(game.lower_seed);
      // The winner is read only once the game is decided; it is a seed number, as are the two
      // sides, not a franchise number.
      if (game.decided) text += ">" + std::to_string(game.winner);
    }
  }
  return text;
}

// Writes the range of places still open to each team, in seed order and not in finishing order. A
// settled team shows one place and an open one a range: before a two-team final both teams read
// "1ST-2ND".
std::string places_text(const Bracket& bracket) {
  std::string text;
  for (const PlayoffSeed& seed : bracket.seeds) {
    text += (text.empty() ? "" : " ") + seed.name + ":" + place_text(seed.best_place, seed.worst_place);
  }
  return text;
}

// One season with the bracket it must give. The rule's four values are teams, first playoff week,
// last playoff week and consolation, so {4, 5, 6, true} is four teams in weeks 5 and 6 with games
// for the lower places.
struct BracketCase {
  std::string name;
  PlayoffRule rule;
  std::vector<std::vector<int>> points;  // per franchise, weeks 1..
  bool head_to_head;                     // a round robin over the regular season
  int last_week;                         // weeks 1..last_week count
  std::string expected;
  std::string places;  // empty: not compared
};

// Rows with more franchises than teams check that the surplus stays out even with high playoff
// scores: F5 scores 99 twice in the first four-team case and never appears. In the six-team case
// week 4 sends F6 past F3 by 20 to 9 and F4 past F5 by 10 to 0; week 5 then pairs seed 1 with 6
// and seed 2 with 4, the lowest remaining seed going to the best one.
TEST(PlayoffBracketTest, SeedsPairsAndDecidesEachRound) {
  // Points leagues seed by points before the playoffs; weeks after that decide.
  const std::vector<BracketCase> cases{
      {"2 teams, points league",
       {2, 4, 4, false},
       {{10, 10, 10, 50}, {30, 30, 30, 40}, {20, 20, 20, 99}},
       false,
       4,
       "S1=F2 S2=F3 | R1: 1-2>2",
       "F2:2ND F3:1ST"},
      {"2 teams, the final not yet played",
       {2, 4, 4, false},
       {{10, 10, 10}, {30, 30, 30}, {20, 20, 20}},
       false,
       3,
       "S1=F2 S2=F3 | R1: 1-2",
       "F2:1ST-2ND F3:1ST-2ND"},
      {"a tie goes to the better seed",
       {2, 3, 3, false},
       {{10, 10, 70}, {30, 30, 70}, {5, 5, 0}},
       false,
       3,
       "S1=F2 S2=F1 | R1: 1-2>1",
       "F2:1ST F1:2ND"},
      {"a points league's tie in season points goes to the points of the last regular week",
       {2, 3, 3, false},
       {{20, 10, 0}, {10, 20, 0}, {0, 0, 0}},
       false,
       2,
       "S1=F2 S2=F1 | R1: 1-2",
       ""},
      {"4 teams: 1 meets 4, 2 meets 3, then the final",
       {4, 5, 6, false},
       {{40, 40, 40, 40, 10, 0},
        {30, 30, 30, 30, 10, 30},
        {20, 20, 20, 20, 20, 20},
        {10, 10, 10, 10, 20, 0},
        {1, 1, 1, 1, 99, 99}},
       false,
       6,
       "S1=F1 S2=F2 S3=F3 S4=F4 | R1: 1-4>4 2-3>3 | R2: 3-4>3",
       "F1:3RD-4TH F2:3RD-4TH F3:1ST F4:2ND"},
      {"4 teams with consolation: the semifinal losers play for third",
       {4, 5, 6, true},
       {{40, 40, 40, 40, 10, 5}, {30, 30, 30, 30, 10, 30}, {20, 20, 20, 20, 20, 20}, {10, 10, 10, 10, 20, 0}},
       false,
       6,
       "S1=F1 S2=F2 S3=F3 S4=F4 | R1: 1-4>4 2-3>3 | R2: 3-4>3 1-2>2",
       "F1:4TH F2:3RD F3:1ST F4:2ND"},
      {"6 teams: the two best seeds rest, then meet the worst winner first",
       {6, 4, 6, false},
       {{60, 60, 60, 0, 50, 50},
        {50, 50, 50, 0, 50, 40},
        {40, 40, 40, 9, 40, 0},
        {30, 30, 30, 10, 0, 0},
        {20, 20, 20, 0, 0, 0},
        {10, 10, 10, 20, 60, 60},
        {1, 1, 1, 1, 1, 1}},
       false,
       6,
       "S1=F1 S2=F2 S3=F3 S4=F4 S5=F5 S6=F6 | R1: (1) (2) 3-6>6 4-5>4 | R2: 1-6>6 2-4>2 | R3: 2-6>6",
       "F1:3RD-4TH F2:2ND F3:5TH-6TH F4:3RD-4TH F5:5TH-6TH F6:1ST"},
      {"6 teams with consolation: every place is played for",
       {6, 4, 6, true},
       {{60, 60, 60, 0, 50, 50},
        {50, 50, 50, 0, 50, 40},
        {40, 40, 40, 9, 40, 0},
        {30, 30, 30, 10, 0, 7},
        {20, 20, 20, 0, 0, 0},
        {10, 10, 10, 20, 60, 60}},
       false,
       6,
       "S1=F1 S2=F2 S3=F3 S4=F4 S5=F5 S6=F6 | R1: (1) (2) 3-6>6 4-5>4 | R2: 1-6>6 2-4>2 3-5>3 | R3: 2-6>6 1-4>1",
       "F1:3RD F2:2ND F3:5TH F4:4TH F5:6TH F6:1ST"},
      {"8 teams with consolation: three rounds settle eight places",
       {8, 2, 4, true},
       {{80, 1, 1, 1},
        {70, 1, 9, 1},
        {60, 2, 1, 1},
        {50, 2, 9, 1},
        {40, 9, 9, 9},
        {30, 9, 1, 9},
        {20, 9, 9, 1},
        {10, 9, 1, 9}},
       false,
       4,
       "S1=F1 S2=F2 S3=F3 S4=F4 S5=F5 S6=F6 S7=F7 S8=F8 | R1: 1-8>8 2-7>7 3-6>6 4-5>5 | R2: 5-8>5 6-7>7 1-4>4 "
       "2-3>2 | R3: 5-7>5 6-8>6 2-4>2 1-3>1",
       "F1:7TH F2:5TH F3:8TH F4:6TH F5:1ST F6:3RD F7:2ND F8:4TH"},
      {"8 teams: a later round waits until the round before counts",
       {8, 2, 4, false},
       {{80, 1}, {70, 1}, {60, 2}, {50, 2}, {40, 9}, {30, 9}, {20, 9}, {10, 9}},
       false,
       2,
       "S1=F1 S2=F2 S3=F3 S4=F4 S5=F5 S6=F6 S7=F7 S8=F8 | R1: 1-8>8 2-7>7 3-6>6 4-5>5 | R2: 5-8 6-7 | R3: ?",
       ""},
      {"before the regular season ends the seeds are as the standings stand",
       {4, 5, 6, false},
       {{10, 40}, {20, 30}, {30, 20}, {40, 10}, {0, 0}},
       false,
       1,
       "S1=F4 S2=F3 S3=F2 S4=F1 | R1: ? | R2: ?",
       ""},
      {"head to head seeds by won-lost record, not by points",
       // Round robin of 4, weeks 1-3: 1-4, 2-3 / 1-3, 4-2 / 1-2, 3-4.
       // By points F2 (202) would be third, F3 (2) fourth.
       {4, 4, 5, false},
       {{100, 100, 100}, {1, 1, 200}, {2, 0, 0}, {0, 300, 0}},
       true,
       3,
       "S1=F1 S2=F4 S3=F3 S4=F2 | R1: 1-4 2-3 | R2: ?",
       ""},
  };
  for (const BracketCase& c : cases) {
    const Standings standings = season_of(c.points);
    // An empty schedule makes the season a points league. For head to head the round robin stops
    // the week before the playoffs, so first week 4 gives three weeks of games. In that case F2
    // wins one game and loses two, while F3 wins one, loses one and ties one at 0-0, which puts F3
    // ahead despite 2 points against 202.
    const Schedule schedule =
        c.head_to_head ? round_robin(static_cast<int>(c.points.size()), c.rule.first_week - 1) : Schedule{};
    // The last week is passed separately from the points because a missing score and a score of
    // zero look alike in the standings. It decides whether a game is open: with week 3 as the
    // last, a final in week 4 is paired but has no winner.
    const Bracket bracket = playoff_bracket(c.rule, standings, schedule, c.last_week);
    // The case name is added to the failure text because the loop runs many cases through this
    // same line.
    EXPECT_EQ(bracket_text(bracket), c.expected) << c.name;
    // Places are compared only where the case gives them; an empty string here means "not
    // checked", not "no places".
    if (!c.places.empty()) {
      EXPECT_EQ(places_text(bracket), c.places) << c.name;
    }
  }
}

// Seeds follow the franchise order, with 80, 60, 40 and 20 points after two weeks. Week 3 sends F4
// (9 to 1) and F2 (9 to 1) to the final, and week 4 gives it to F4 by 9 to 1.
TEST(PlayoffBracketTest, TheChampionIsNamedOnlyOnceTheFinalCounts) {
  const PlayoffRule rule{4, 3, 4, true};
  const Standings standings = season_of({{40, 40, 1, 9}, {30, 30, 9, 1}, {20, 20, 1, 9}, {10, 10, 9, 9}});
  // These standings already hold the points of week 4. Only the last week of 3 keeps the final
  // undecided, so the champion must depend on that argument and not on points being present.
  EXPECT_EQ(playoff_bracket(rule, standings, Schedule{}, 3).champion(), std::nullopt);
  const Bracket done = playoff_bracket(rule, standings, Schedule{}, 4);
  // An ASSERT, because the next line dereferences the optional and must not run when it is empty.
  // The champion is a seed number, which seed() turns into the team with its name.
  ASSERT_TRUE(done.champion().has_value());
  EXPECT_EQ(done.seed(*done.champion()).name, "F4");
}

// A correction of week a after round 2 was paired re-decides round 1's games and
// pairs round 2 anew, with nothing kept of the first pairing.
TEST(PlayoffBracketTest, ACorrectedPlayoffWeekRepairsTheNextRound) {
  const PlayoffRule rule{8, 2, 4, false};
  std::vector<std::vector<int>> points{{80, 9, 0}, {70, 9, 0}, {60, 9, 0}, {50, 9, 0},
                                       {40, 1, 0}, {30, 1, 0}, {20, 1, 0}, {10, 1, 0}};
  const Bracket before = playoff_bracket(rule, season_of(points), Schedule{}, 2);
  EXPECT_EQ(bracket_text(before),
            "S1=F1 S2=F2 S3=F3 S4=F4 S5=F5 S6=F6 S7=F7 S8=F8 | R1: 1-8>1 2-7>2 3-6>3 4-5>4 | R2: 1-4 2-3 | R3: ?");
  // The inner index 1 is week 2. F8 now has 20 against 9 for F1, and two lines on F6 has 20
  // against 9 for F3, so seeds 2, 4, 6 and 8 go on.
  points[7][1] = 20;  // week 2 corrected: F8 beats F1
  points[5][1] = 20;  // and F6 beats F3
  // The new pairing follows the survivors' seeds: 2 as the best meets 8 as the worst, and 4 meets
  // 6. Keeping the old slots of the bracket would have given other games.
  const Bracket after = playoff_bracket(rule, season_of(points), Schedule{}, 2);
  EXPECT_EQ(bracket_text(after),
            "S1=F1 S2=F2 S3=F3 S4=F4 S5=F5 S6=F6 S7=F7 S8=F8 | R1: 1-8>8 2-7>2 3-6>6 4-5>4 | R2: 2-8 4-6 | R3: ?");
  // A correction of the second round once the final is played changes the final.
  points = {{80, 9, 5}, {70, 9, 5}, {60, 9, 9}, {50, 9, 9}, {40, 1, 0}, {30, 1, 0}, {20, 1, 0}, {10, 1, 0}};
  std::vector<std::vector<int>> final_week = points;
  // Adds a week 4 with scores that differ between the finalists: 60 % 7 is 4 for F3 and 50 % 7 is
  // 1 for F4, so F3 wins. F1 gets 80 % 7, which is 3, and so would also lose to F3 in the final.
  for (auto& weeks : final_week) weeks.push_back(weeks[0] % 7);
  const Bracket played = playoff_bracket(rule, season_of(final_week), Schedule{}, 4);
  EXPECT_EQ(bracket_text(played),
            "S1=F1 S2=F2 S3=F3 S4=F4 S5=F5 S6=F6 S7=F7 S8=F8 | R1: 1-8>1 2-7>2 3-6>3 4-5>4 "
            "| R2: 1-4>4 2-3>3 | R3: 3-4>3");
  // With 20 against 9 in week 3, F1 takes the place of F4 in the final. The winner stays F3, now
  // by 4 to 3, so the changed opponent is what shows that the final was paired again.
  final_week[0][2] = 20;  // week 3 corrected: F1 now beats F4
  const Bracket corrected = playoff_bracket(rule, season_of(final_week), Schedule{}, 4);
  EXPECT_EQ(bracket_text(corrected),
            "S1=F1 S2=F2 S3=F3 S4=F4 S5=F5 S6=F6 S7=F7 S8=F8 | R1: 1-8>1 2-7>2 3-6>3 "
            "4-5>4 | R2: 1-4>1 2-3>3 | R3: 1-3>3");
}

// The regular season of a round robin without WEEKS ends the week before the
// playoffs; one with WEEKS keeps its weeks (an overlap is the playoffs' fault).
TEST(PlayoffScheduleTest, ARoundRobinWithoutWeeksEndsBeforeThePlayoffs) {
  // The week with the last games is the measured result. A first playoff week of 0 stands for a
  // league without playoffs, where the round robin fills the weeks up to 20.
  struct Case {
    std::string schedule_line;
    int first_playoff_week;
    int last_week_with_games;
  };
  for (const Case& c : std::vector<Case>{{"ROUND ROBIN", 15, 14},
                                         {"ROUND ROBIN", 0, 20},
                                         {"ROUND ROBIN WEEKS 12", 15, 12},
                                         {"ROUND ROBIN WEEKS 16", 15, 16},
                                         {"ROUND ROBIN", 2, 1}}) {
    ScheduleLines lines;
    std::vector<ScheduleFault> faults;
    // The 4 is the number of the line in the league file, which line_of_week must report later. An
    // ASSERT is used because the remaining checks mean nothing if the line was not taken.
    ASSERT_TRUE(lines.take(4, "SCHEDULE", c.schedule_line, faults));
    // The end of the season is set after the line is read and before build, since a line without
    // WEEKS gets its length only here. With playoffs from week 15 it ends at 14; an explicit WEEKS
    // 16 is left at 16.
    lines.end_round_robin_before(c.first_playoff_week);
    const Schedule schedule = lines.build(6, faults);
    EXPECT_TRUE(faults.empty()) << c.schedule_line;
    int last = 0;
    for (int week = 1; week <= kWeeks; ++week) {
      // Entries are indexed by week number, so the search starts at 1. Keeping the last non-empty
      // week, and not counting weeks, gives the end of the season even if a week in between were
      // empty.
      if (!schedule.weeks[static_cast<std::size_t>(week)].empty()) last = week;
    }
    EXPECT_EQ(last, c.last_week_with_games) << c.schedule_line << ", playoffs from week " << c.first_playoff_week;
    EXPECT_EQ(lines.line_of_week(c.last_week_with_games), 4) << c.schedule_line;
    // A season that reaches kWeeks has no following week to ask about. Elsewhere the week after
    // the last game must belong to no line, which line_of_week reports as 0.
    if (c.last_week_with_games < kWeeks) {
      EXPECT_EQ(lines.line_of_week(c.last_week_with_games + 1), 0) << c.schedule_line;
    }
  }
}

// One set of league-file lines with the league around it and the faults it must give. An empty
// fault list means the lines are accepted.
struct LineCase {
  std::vector<RuleLine> lines;
  int franchises;
  int schedule_weeks;               // a round robin of weeks 1..n; 0: none
  std::vector<std::string> faults;  // "line: message"
};

// Puts the input lines into the failure message, since these cases have no names of their own.
std::string lines_text(const std::vector<RuleLine>& lines) {
  std::string text;
  for (const RuleLine& line : lines) text += std::to_string(line.line) + " " + line.keyword + ": " + line.value + "; ";
  return text;
}

// The accepted cases sit at the limits: lower case and blanks around the dash are read, the last
// week may be 20, and playoffs may start in the week right after the season. The week range must
// match the rounds, one for 2 teams, two for 4 and three for 6 or 8, so 4 teams from week 15 must
// end in week 16 and not 17.
TEST(PlayoffLinesTest, RefusesByLine) {
  const std::vector<LineCase> cases{
      {{{3, "PLAYOFFS", "4 TEAMS WEEKS 15-16"}}, 8, 14, {}},
      {{{3, "PLAYOFFS", "4 teams weeks 15 - 16"}, {4, "CONSOLATION", "YES"}}, 8, 0, {}},
      {{{3, "PLAYOFFS", "6 TEAMS WEEKS 18-20"}}, 6, 17, {}},
      {{{3, "PLAYOFFS", "NONE"}}, 6, 20, {}},
      {{{3, "PLAYOFFS", "4 TEAMS"}},
       8,
       0,
       {"3: expected \"PLAYOFFS: n TEAMS WEEKS a-b\", found \"PLAYOFFS: 4 TEAMS\""}},
      {{{3, "PLAYOFFS", "5 TEAMS WEEKS 15-16"}}, 8, 0, {"3: a playoff bracket holds 2, 4, 6 or 8 teams, not 5"}},
      {{{5, "PLAYOFFS", "8 TEAMS WEEKS 19-21"}}, 8, 0, {"5: the playoffs must end by week 20, not week 21"}},
      {{{5, "PLAYOFFS", "4 TEAMS WEEKS 15-17"}},
       8,
       0,
       {"5: 4 teams play 2 rounds, one a week: weeks 15-16, not 15-17"}},
      {{{5, "PLAYOFFS", "2 TEAMS WEEKS 15-16"}}, 8, 0, {"5: 2 teams play 1 round, one a week: weeks 15-15, not 15-16"}},
      {{{5, "PLAYOFFS", "2 TEAMS WEEKS 16-15"}},
       8,
       0,
       {"5: the playoff weeks run from the first to the last, not 16-15"}},
      {{{5, "PLAYOFFS", "2 TEAMS WEEKS 1-1"}},
       8,
       0,
       {"5: the playoffs cannot begin in week 1: the regular season needs at least week 1"}},
      {{{7, "PLAYOFFS", "8 TEAMS WEEKS 15-17"}}, 6, 0, {"7: 8 teams in the playoffs, but the league has 6 franchises"}},
      {{{7, "PLAYOFFS", "4 TEAMS WEEKS 15-16"}},
       6,
       15,
       {"7: the regular season has games in week 15: the playoffs (weeks 15-16) must begin after its last week"}},
      {{{7, "PLAYOFFS", "4 TEAMS WEEKS 15-16"}, {9, "PLAYOFFS", "2 TEAMS WEEKS 15-15"}},
       6,
       0,
       {"9: a second PLAYOFFS line (the first is line 7)"}},
      {{{2, "CONSOLATION", "MAYBE"}, {3, "PLAYOFFS", "4 TEAMS WEEKS 15-16"}},
       6,
       0,
       {"2: expected \"CONSOLATION: YES\" or \"CONSOLATION: NO\", found \"CONSOLATION: MAYBE\""}},
      {{{2, "CONSOLATION", "YES"}}, 6, 0, {"2: CONSOLATION needs a PLAYOFFS line with a bracket"}},
  };
  for (const LineCase& c : cases) {
    const Schedule schedule = c.schedule_weeks == 0 ? Schedule{} : round_robin(c.franchises, c.schedule_weeks);
    // The context takes the address of the schedule, so the schedule is a named local that lives
    // until the check below is done.
    const RuleContext league{c.franchises, 1, &schedule};
    std::vector<RuleFault> faults;
    check_playoff_lines(c.lines, league, faults);
    std::vector<std::string> shown;
    for (const RuleFault& fault : faults) shown.push_back(std::to_string(fault.line) + ": " + fault.message);
    // Whole lists are compared, so the number of faults and their order count too: a line that
    // breaks one rule must not draw a second message.
    EXPECT_EQ(shown, c.faults) << lines_text(c.lines);
  }
}

// Writing a rule as lines and reading them back must give the same rule without a fault. The three
// rules cover one round in the last week, a bracket with consolation and a full one without.
TEST(PlayoffLinesTest, CanonicalLinesReadBackAsTheRule) {
  for (const PlayoffRule& rule :
       {PlayoffRule{2, 20, 20, false}, PlayoffRule{6, 12, 14, true}, PlayoffRule{8, 15, 17, false}}) {
    std::vector<RuleFault> faults;
    EXPECT_EQ(parse_playoff_lines(playoff_lines(rule), faults), rule)
        << rule.teams << " teams from " << rule.first_week;
    EXPECT_TRUE(faults.empty());
    // The first week can also be taken from the lines alone, and must agree with the full parse.
    EXPECT_EQ(playoffs_first_week(playoff_lines(rule)), rule.first_week);
  }
}

TEST(PlayoffTextTest, PlacesAndGames) {
  EXPECT_EQ(place_text(1, 1), "1ST");
  EXPECT_EQ(place_text(3, 4), "3RD-4TH");
  EXPECT_EQ(place_text(2, 2), "2ND");
  EXPECT_EQ(place_text(5, 8), "5TH-8TH");
  struct Case {
    int best, worst;
    std::string title;
  };
  // A title comes from the range of places at stake. Ranges from 1 have names of their own, and
  // 1-6 is the opening round of six teams. Other ranges use the place text, except that a game for
  // two places is named by the better one: 3-4 gives "3RD PLACE", while 5-8 keeps both ends.
  for (const Case& c : std::vector<Case>{{1, 2, "FINAL"},
                                         {1, 4, "SEMIFINAL"},
                                         {1, 8, "QUARTERFINAL"},
                                         {1, 6, "FIRST ROUND"},
                                         {3, 4, "3RD PLACE"},
                                         {5, 8, "5TH-8TH PLACE"}}) {
    PlayoffGame game;
    game.best_place = c.best;
    game.worst_place = c.worst;
    EXPECT_EQ(game_title(game), c.title) << c.best << "-" << c.worst;
  }
}

// A 6-team bracket after its first round: byes, games with points and winners,
// then a round still to pair.
TEST(PlayoffTextTest, BracketLines) {
  const PlayoffRule rule{6, 4, 6, false};
  const Standings standings = season_of({{60, 60, 60, 0},
                                         {50, 50, 50, 0},
                                         {40, 40, 40, 9},
                                         {30, 30, 30, 10},
                                         {20, 20, 20, 10},
                                         {10, 10, 10, 20},
                                         {1, 1, 1, 1}});
  // Week 4 is the only playoff week counted. F4 and F5 tie at 10, and the star goes to F4 as the
  // better seed. F7 is not among the six teams and must not appear.
  const Bracket bracket = playoff_bracket(rule, standings, Schedule{}, 4);
  const std::vector<std::string> lines = bracket_lines(bracket);
  std::string shown;
  // The square brackets make trailing blanks visible, which matter because the lines have a fixed
  // width.
  for (const std::string& line : lines) shown += "[" + line + "]\n";
  EXPECT_EQ(shown,
            "[ 4 FIRST ROUND   (1) F1                             BYE                       ]\n"
            "[ 4 FIRST ROUND   (2) F2                             BYE                       ]\n"
            "[ 4 FIRST ROUND   (3) F3                     9   (6) F6                    20 *]\n"
            "[ 4 FIRST ROUND   (4) F4                    10 * (5) F5                    10  ]\n"
            "[ 5 SEMIFINAL     (1) F1                         (6) F6                        ]\n"
            "[ 5 SEMIFINAL     (2) F2                         (4) F4                        ]\n"
            "[ 6 FINAL         PAIRED ONCE WEEK 5 IS PLAYED                                 ]\n");
  for (const std::string& line : lines) EXPECT_EQ(line.size(), static_cast<std::size_t>(kBracketLineWidth)) << line;
  EXPECT_EQ(bracket_header().size(), static_cast<std::size_t>(kBracketLineWidth));
  EXPECT_EQ(bracket_title(bracket), "PLAYOFFS: 6 TEAMS, WEEKS 4-6");
  // The seeds are final once the week before the playoffs counts, here week 3. With only two weeks
  // counted, as at the end of this test, the status must call them provisional.
  EXPECT_EQ(bracket_status(bracket), "SEEDED BY THE STANDINGS AFTER WEEK 3");
  EXPECT_EQ(champion_name(bracket), "");
  EXPECT_EQ(bracket_status(playoff_bracket(rule, standings, Schedule{}, 2)),
            "SEEDS AS THE STANDINGS STAND NOW; THE REGULAR SEASON ENDS WITH WEEK 3");
}

}  // namespace
}  // namespace league
