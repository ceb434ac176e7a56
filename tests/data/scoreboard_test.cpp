/*
 * Checks the scoreboard of a league week by writing it as one line of text and comparing that line
 * with the expected one. A case's starters become standings through tally_franchises, its schedule
 * lines become a Schedule, and week_scoreboard joins the two for the week asked. The first test
 * passes no playoff rule, so its games come from the schedule alone; the second passes one, so
 * that weeks after the regular season take theirs from the bracket. The standings are ranked
 * before each call. Both tests share the helpers below, so a change to the text form touches the
 * expected line of many cases.
 */
#include "data/scoreboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/schedule.h"
#include "data/season.h"

namespace league {
namespace {

// A FRAN.DAT record of the fixture: a starter of `franchise` (1..n) with his
// starter points of weeks 1, 2, ... ("" where he has none).
struct Starter {
  std::string name;
  // Must be set to 1 or more: standings_of uses it less one as an index, without a check.
  int franchise = 0;
  // Entry 0 is week 1. A list may be shorter than the season, and the weeks after its end are then
  // left unset.
  std::vector<std::string> weeks;
};

// Makes one player record per starter and lets tally_franchises add them up by franchise name. Two
// starters of franchise 2 with 10 and 8 points thus give it 18 for the week. A franchise without
// starters still gets its name into the list, so it takes part in the standings.
Standings standings_of(int franchises, const std::vector<Starter>& starters) {
  std::vector<std::string> names;
  for (int f = 1; f <= franchises; ++f) names.push_back("F" + std::to_string(f));
  std::vector<PlayerPoints> players;
  for (const Starter& s : starters) {
    PlayerPoints player;
    player.NAME = s.name;
    // One position serves for all starters, as no expected text shows it.
    player.position = 1;
    // Records refer to their franchise by name, so the number is turned into the same "F1", "F2"
    // text that the tally receives in its list.
    player.FRANCHISE = names[static_cast<std::size_t>(s.franchise - 1)];
    // The points are stored by week number, hence the shift: weeks[0] goes to STARTPTS[1].
    for (std::size_t w = 0; w < s.weeks.size(); ++w) player.STARTPTS[w + 1] = s.weeks[w];
    players.push_back(player);
  }
  return tally_franchises(names, players);
}

// Writes "first-second points-points" and then the result, as in "1-2 28-18 w1". Winner 0 stands
// for a tie. A playoff game with level points can still show a winner, since winner() decides and
// not the points. Negative points keep their sign, so -2 against -1 reads "-2--1".
std::string game_text(const ScoreboardGame& g) {
  return std::to_string(g.first) + "-" + std::to_string(g.second) + " " + std::to_string(g.first_points) + "-" +
         std::to_string(g.second_points) + (g.winner() == 0 ? " tie" : " w" + std::to_string(g.winner())) +
         (g.is_playoff() ? " " + g.title : "");
}

// The scoreboard in one line: games or ranking, rests, then the recap.
std::string board_text(const std::optional<Scoreboard>& board) {
  // A week that does not count has no scoreboard at all, which differs from a counted week without
  // games: that one still has its resting franchises and a recap.
  if (!board) return "does not count";
  std::string text;
  // The separator goes before every part but the first, so parts can be left out without leaving a
  // stray "; " behind.
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
  for (const ScoreboardGame& g : board->games) add(game_text(g));
  // Byes and rests are kept apart: a bye is a playoff team waiting out a round, a rest a franchise
  // without a game in a regular week.
  for (const int f : board->byes) add(std::to_string(f) + " bye");
  for (const int f : board->resting) add(std::to_string(f) + " rests");
  // Filled in a points league; where a schedule gives the games, the expected lines hold no "#"
  // parts.
  for (const WeekPlace& p : board->ranking) {
    add("#" + std::to_string(p.rank) + " " + std::to_string(p.franchise) + " " + std::to_string(p.points));
  }
  const WeekRecap& r = board->recap;
  std::string top = "top";
  // All franchises level at the top come first and their common points last, so "top 1 2 9" means
  // franchises 1 and 2 with 9 points each.
  for (const int f : r.top_franchises) top += " " + std::to_string(f);
  add(top + " " + std::to_string(r.top_points));
  // The star can be missing even when there is a top franchise, as when the starters all have
  // negative points.
  add(r.top_starter ? "star " + r.top_starter->name + " of " + std::to_string(r.top_starter->franchise) + " " +
                          std::to_string(r.top_starter->points)
                    : "no star");
  // Both are unset in a week without games, and the line then ends with the star.
  if (r.closest) add("closest " + game_text(*r.closest));
  if (r.biggest) add("biggest " + game_text(*r.biggest));
  return text;
}

// Parses the lines and fails the test on any fault, so a typing error in a fixture is not mistaken
// for a scoreboard error. EXPECT_TRUE is used because the ASSERT macros cannot stand in a function
// that returns a value. An empty text gives the schedule of a points league.
Schedule schedule_of(const std::string& lines, int franchises) {
  std::vector<ScheduleFault> faults;
  const Schedule schedule = parse_schedule(lines, franchises, faults);
  EXPECT_TRUE(faults.empty()) << lines;
  return schedule;
}

TEST(ScoreboardTest, GamesRestsRankingAndRecapOfSmallLeagues) {
  struct Case {
    std::string league;
    int franchises;
    std::string schedule;  // schedule lines; empty: a points league
    std::vector<Starter> starters;
    int week;
    // The last week played. A week after it has no scoreboard, and neither has week 0.
    int last_week;
    std::string expected;
  };
  // Closest and biggest go by the margin: in week 2 of the five franchises, 5-1 ends 4-9 (margin
  // 5) and 2-3 ends 9-1 (margin 8), so the first is the closest and the second the biggest. A
  // single game is both. In the ranking, equal points share a rank and the next rank is skipped:
  // 9, 5, 5, 1 give ranks 1, 2, 2, 4.
  const std::vector<Case> cases{
      {"two games, one a tie",
       4,
       "WEEK 1: 1-2, 3-4",
       {{"A1", 1, {"28"}}, {"B1", 2, {"10"}}, {"B2", 2, {"8"}}, {"C1", 3, {"12"}}, {"D1", 4, {"12"}}},
       1,
       1,
       "1-2 28-18 w1; 3-4 12-12 tie; top 1 28; star A1 of 1 28; closest 3-4 12-12 tie; biggest 1-2 28-18 w1"},
      {"the second listed wins; every game a tie but one",
       4,
       "WEEK 1: 4-1, 2-3",
       {{"A1", 1, {"3"}}, {"B1", 2, {"0"}}, {"C1", 3, {"0"}}, {"D1", 4, {"2"}}},
       1,
       1,
       "4-1 2-3 w1; 2-3 0-0 tie; top 1 3; star A1 of 1 3; closest 2-3 0-0 tie; biggest 4-1 2-3 w1"},
      {"five franchises: one rests, and the top franchise may be the one resting",
       5,
       "WEEK 1: 1-2, 3-4\nWEEK 2: 5-1, 2-3",
       {{"A1", 1, {"7", "9"}},
        {"B1", 2, {"6", "9"}},
        {"C1", 3, {"20", "1"}},
        {"D1", 4, {"2", "2"}},
        {"E1", 5, {"30", "4"}}},
       1,
       2,
       "1-2 7-6 w1; 3-4 20-2 w3; 5 rests; top 5 30; star E1 of 5 30; closest 1-2 7-6 w1; biggest 3-4 20-2 w3"},
      {"five franchises, week 2: another rests",
       5,
       "WEEK 1: 1-2, 3-4\nWEEK 2: 5-1, 2-3",
       {{"A1", 1, {"7", "9"}},
        {"B1", 2, {"6", "9"}},
        {"C1", 3, {"20", "1"}},
        {"D1", 4, {"2", "2"}},
        {"E1", 5, {"30", "4"}}},
       2,
       2,
       "5-1 4-9 w1; 2-3 9-1 w2; 4 rests; top 1 2 9; star A1 of 1 9; closest 5-1 4-9 w1; biggest 2-3 9-1 w2"},
      {"a week without games: everyone rests",
       2,
       "WEEK 2: 1-2",
       {{"A1", 1, {"5", "1"}}, {"B1", 2, {"6", "1"}}},
       1,
       2,
       "1 rests; 2 rests; top 2 6; star B1 of 2 6"},
      {"corrected week 1 of a player since traded: his old record holds the corrected points for his old franchise",
       2,
       "WEEK 1: 1-2\nWEEK 2: 1-2",
       {{"QB", 1, {"14", ""}}, {"QB", 2, {"", "3"}}, {"B1", 2, {"13", "3"}}},
       1,
       2,
       "1-2 14-13 w1; top 1 14; star QB of 1 14; closest 1-2 14-13 w1; biggest 1-2 14-13 w1"},
      {"a negative starter lowers his franchise but is nobody's star",
       2,
       "WEEK 1: 1-2",
       {{"A1", 1, {"-2"}}, {"B1", 2, {"-1"}}},
       1,
       1,
       "1-2 -2--1 w2; top 2 -1; no star; closest 1-2 -2--1 w2; biggest 1-2 -2--1 w2"},
      {"points league: the week's ranking, equal points share a rank",
       4,
       "",
       {{"A1", 1, {"5"}}, {"B1", 2, {"9"}}, {"C1", 3, {"5"}}, {"D1", 4, {"1"}}},
       1,
       1,
       "#1 2 9; #2 1 5; #2 3 5; #4 4 1; top 2 9; star B1 of 2 9"},
      {"equal top franchises all named; of equal starters the first in franchise order",
       3,
       "",
       {{"A1", 1, {"5"}}, {"B1", 2, {"5"}}, {"C1", 3, {"1"}}, {"C2", 3, {"4"}}},
       1,
       1,
       "#1 1 5; #1 2 5; #1 3 5; top 1 2 3 5; star A1 of 1 5"},
      {"three franchises in a round robin, week 1: the first rests",
       3,
       "SCHEDULE: ROUND ROBIN WEEKS 3",
       {{"A1", 1, {"4", "3", "1"}}, {"B1", 2, {"9", "7", "2"}}, {"C1", 3, {"5", "3", "3"}}},
       1,
       3,
       "2-3 9-5 w2; 1 rests; top 2 9; star B1 of 2 9; closest 2-3 9-5 w2; biggest 2-3 9-5 w2"},
      {"three franchises in a round robin, week 2: the second rests with the most points, the game a tie",
       3,
       "SCHEDULE: ROUND ROBIN WEEKS 3",
       {{"A1", 1, {"4", "3", "1"}}, {"B1", 2, {"9", "7", "2"}}, {"C1", 3, {"5", "3", "3"}}},
       2,
       3,
       "1-3 3-3 tie; 2 rests; top 2 7; star B1 of 2 7; closest 1-3 3-3 tie; biggest 1-3 3-3 tie"},
      {"every game a tie: the first listed is both the closest and the biggest",
       4,
       "WEEK 1: 1-2, 3-4",
       {{"A1", 1, {"6"}}, {"B1", 2, {"6"}}, {"C1", 3, {"0"}}, {"D1", 4, {"0"}}},
       1,
       1,
       "1-2 6-6 tie; 3-4 0-0 tie; top 1 2 6; star A1 of 1 6; closest 1-2 6-6 tie; biggest 1-2 6-6 tie"},
      {"week 1 after its correction: the points the correction wrote turn the win into a tie",
       2,
       "WEEK 1: 1-2\nWEEK 2: 1-2",
       {{"A1", 1, {"10", "3"}}, {"B1", 2, {"7", "3"}}, {"B2", 2, {"3", ""}}},
       1,
       2,
       "1-2 10-10 tie; top 1 2 10; star A1 of 1 10; closest 1-2 10-10 tie; biggest 1-2 10-10 tie"},
      {"the current week does not count yet", 2, "WEEK 2: 1-2", {{"A1", 1, {"5", "4"}}}, 2, 1, "does not count"},
      {"no week 0", 2, "", {{"A1", 1, {"5"}}}, 0, 1, "does not count"},
  };
  for (const Case& c : cases) {
    const Schedule schedule = schedule_of(c.schedule, c.franchises);
    Standings standings = standings_of(c.franchises, c.starters);
    rank_franchises(standings);  // the order the standings come in does not matter
    // Without a playoff rule the whole season is regular, so no game carries a title.
    EXPECT_EQ(board_text(week_scoreboard(standings, schedule, std::nullopt, c.week, c.last_week)), c.expected)
        << c.league << " (week " << c.week << ")";
  }
}

// The playoff weeks' scoreboards come from the bracket. Four franchises, week 1
// "1-2, 3-4": F1 (10) and F3 (8) win, so the seeds are F1, F3, F2 (5), F4 (2);
// semifinals in week 2 F1-F4 and F3-F2. Six franchises, week 1 "1-2, 3-4, 5-6"
// won by F1 (20), F3 (18), F5 (16): seeds F1, F3, F5, F6 (3), F4 (2), F2 (1);
// F1 and F3 wait out the first round.
TEST(ScoreboardTest, PlayoffWeeksShowTheirRoundOfTheBracket) {
  struct Case {
    std::string league;
    int franchises;
    std::string schedule;  // schedule lines; empty: a points league
    // The cases give the number of teams, the first playoff week, the week of the final and
    // whether the semifinal losers play for third place.
    PlayoffRule playoffs;
    std::vector<Starter> starters;
    int week;
    int last_week;
    std::string expected;
  };
  // Week 2 sends F4 (9-7 over F1) and F3 (6-6 with F2, the better seed) to the final, which F3
  // takes at 5-5 for the same reason. F2 has the most points of week 3, 8, without being in the
  // final, so the top franchise must come from all franchises and not just from the finalists.
  const std::vector<Starter> four{
      {"A1", 1, {"10", "7", "4"}}, {"B1", 2, {"5", "6", "8"}}, {"C1", 3, {"8", "6", "5"}}, {"D1", 4, {"2", "9", "5"}}};
  // In week 2 F2 beats F5 9-4 and F6 keeps its 7-7 with F4 as the better seed. Re-seeding then
  // gives F1 the worst seed left, F2, who wins 12-10, while F3 beats F6 8-5. The final between F3
  // and F2 ends 3-3 and goes to F3.
  const std::vector<Starter> six{{"A1", 1, {"20", "0", "10", "0"}}, {"B1", 2, {"1", "9", "12", "3"}},
                                 {"C1", 3, {"18", "0", "8", "3"}},  {"D1", 4, {"2", "7", "0", "0"}},
                                 {"E1", 5, {"16", "4", "0", "0"}},  {"F1", 6, {"3", "7", "5", "0"}}};
  // Cases of one league share their starters and differ in the week asked, so each round rests on
  // the results of the one before. The points league at the end seeds F1 (10) and F3 (8) from week
  // 1; its week 2 shows their final and also ranks all four franchises.
  const std::vector<Case> cases{
      {"4 teams, the regular season's week keeps its games",
       4,
       "WEEK 1: 1-2, 3-4",
       {4, 2, 3, false},
       four,
       1,
       3,
       "1-2 10-5 w1; 3-4 8-2 w3; top 1 10; star A1 of 1 10; closest 1-2 10-5 w1; biggest 3-4 8-2 w3"},
      {"4 teams, semifinals: the best seed meets the worst, a tie goes to the better seed",
       4,
       "WEEK 1: 1-2, 3-4",
       {4, 2, 3, false},
       four,
       2,
       3,
       "1-4 7-9 w4 SEMIFINAL; 3-2 6-6 w3 SEMIFINAL; top 4 9; star D1 of 4 9; closest 3-2 6-6 w3 SEMIFINAL; "
       "biggest 1-4 7-9 w4 SEMIFINAL"},
      {"4 teams, the final: its tie goes to the better seed",
       4,
       "WEEK 1: 1-2, 3-4",
       {4, 2, 3, false},
       four,
       3,
       3,
       "3-4 5-5 w3 FINAL; top 2 8; star B1 of 2 8; closest 3-4 5-5 w3 FINAL; biggest 3-4 5-5 w3 FINAL"},
      {"4 teams with consolation: the semifinals' losers play for third",
       4,
       "WEEK 1: 1-2, 3-4",
       {4, 2, 3, true},
       four,
       3,
       3,
       "3-4 5-5 w3 FINAL; 1-2 4-8 w2 3RD PLACE; top 2 8; star B1 of 2 8; closest 3-4 5-5 w3 FINAL; "
       "biggest 1-2 4-8 w2 3RD PLACE"},
      {"4 teams, the semifinals as week 2 is the last played: the final is not yet",
       4,
       "WEEK 1: 1-2, 3-4",
       {4, 2, 3, false},
       four,
       3,
       2,
       "does not count"},
      {"6 teams, first round: the two best seeds have a bye, the sixth seed wins, a tie to the fourth",
       6,
       "WEEK 1: 1-2, 3-4, 5-6",
       {6, 2, 4, false},
       six,
       2,
       4,
       "5-2 4-9 w2 FIRST ROUND; 6-4 7-7 w6 FIRST ROUND; 1 bye; 3 bye; top 2 9; star B1 of 2 9; "
       "closest 6-4 7-7 w6 FIRST ROUND; biggest 5-2 4-9 w2 FIRST ROUND"},
      {"6 teams, semifinals re-seeded: the best seed meets the worst left",
       6,
       "WEEK 1: 1-2, 3-4, 5-6",
       {6, 2, 4, false},
       six,
       3,
       4,
       "1-2 10-12 w2 SEMIFINAL; 3-6 8-5 w3 SEMIFINAL; top 2 12; star B1 of 2 12; closest 1-2 10-12 w2 SEMIFINAL; "
       "biggest 3-6 8-5 w3 SEMIFINAL"},
      {"6 teams, the final's tie goes to the second seed over the sixth",
       6,
       "WEEK 1: 1-2, 3-4, 5-6",
       {6, 2, 4, false},
       six,
       4,
       4,
       "3-2 3-3 w3 FINAL; top 2 3 3; star B1 of 2 3; closest 3-2 3-3 w3 FINAL; biggest 3-2 3-3 w3 FINAL"},
      {"a points league keeps the week's ranking, its final beside it",
       4,
       "",
       {2, 2, 2, false},
       four,
       2,
       2,
       "1-3 7-6 w1 FINAL; #1 4 9; #2 1 7; #3 2 6; #3 3 6; top 4 9; star D1 of 4 9; closest 1-3 7-6 w1 FINAL; "
       "biggest 1-3 7-6 w1 FINAL"},
  };
  for (const Case& c : cases) {
    const Schedule schedule = schedule_of(c.schedule, c.franchises);
    Standings standings = standings_of(c.franchises, c.starters);
    rank_franchises(standings);
    // The standings hold the points of all weeks, even those after last_week. In the case of week
    // 3 with last_week 2 the final's points are therefore there, and last_week alone must keep it
    // from showing.
    EXPECT_EQ(board_text(week_scoreboard(standings, schedule, c.playoffs, c.week, c.last_week)), c.expected)
        << c.league << " (week " << c.week << ", weeks 1-" << c.last_week << " played)";
  }
}

}  // namespace
}  // namespace league
