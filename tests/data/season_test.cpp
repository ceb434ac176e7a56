/*
 * Checks the season arithmetic on small leagues worked out by hand, with no files involved. Weekly
 * points become player records, the tally turns these into franchise standings, and the standings
 * are then ranked by points or combined with a round-robin schedule into games, records and
 * streaks. Schedules and weekly points are indexed by week from 1, and franchises are numbered
 * from 1 in the order of their names, which leaves 0 to mean no opponent.
 */
#include "data/season.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace league {
namespace {

// One starter per franchise, scoring points[f - 1][w - 1] in week w.
Standings season_of(const std::vector<std::string>& names, const std::vector<std::vector<int>>& points) {
  std::vector<PlayerPoints> players;
  for (std::size_t f = 0; f < points.size(); ++f) {
    PlayerPoints player;
    player.NAME = "STARTER " + std::to_string(f + 1);
    // The player is tied to the franchise by its name, so names needs at least as many entries as
    // points.
    player.FRANCHISE = names[f];
    for (std::size_t w = 0; w < points[f].size(); ++w) {
      // Weekly points are stored as text from index 1. The season total is kept beside them and
      // must be added up here too, since the two are separate fields.
      player.STARTPTS[w + 1] = std::to_string(points[f][w]);
      player.season_starter += points[f][w];
    }
    players.push_back(player);
  }
  return tally_franchises(names, players);
}

std::vector<std::string> numbered_names(std::size_t count) {
  std::vector<std::string> names;
  for (std::size_t f = 1; f <= count; ++f) names.push_back("FRANCHISE " + std::to_string(f));
  return names;
}

std::string pairs_text(const Schedule& schedule, int week) {
  std::string text;
  for (const Pairing& pairing : schedule.weeks[static_cast<std::size_t>(week)]) {
    // The order inside a pair is kept, so 4-2 and 2-4 are different texts and the exact turn of
    // the circle is checked.
    text += (text.empty() ? "" : ", ") + std::to_string(pairing.first) + "-" + std::to_string(pairing.second);
  }
  return text;
}

TEST(RoundRobinTest, CircleMethodPairsFirstWithLastAndTurnsTheOthers) {
  struct Case {
    int franchises;
    std::vector<std::string> weeks;  // weeks 1, 2, ...
  };
  // Franchise 1 stays in place while the others move on one place. For four, the circle 1 2 3 4
  // pairs as 1-4 and 2-3, then 1 4 2 3 as 1-3 and 4-2, then 1 3 4 2 as 1-2 and 3-4, and week 4
  // starts over. An odd league gets a rest slot at the end of the circle, and whoever meets it has
  // no game.
  const std::vector<Case> cases{
      {2, {"1-2", "1-2"}},
      {3, {"2-3", "1-3", "1-2", "2-3"}},  // the rest slot meets 1, then 2, then 3
      {4, {"1-4, 2-3", "1-3, 4-2", "1-2, 3-4", "1-4, 2-3"}},
      {7, {"2-7, 3-6, 4-5", "1-7, 2-5, 3-4", "1-6, 7-5, 2-3"}},
  };
  for (const Case& c : cases) {
    const Schedule schedule = round_robin(c.franchises, 20);
    for (std::size_t w = 0; w < c.weeks.size(); ++w) {
      EXPECT_EQ(pairs_text(schedule, static_cast<int>(w + 1)), c.weeks[w])
          << c.franchises << " franchises, week " << w + 1;
    }
  }
}

TEST(RoundRobinTest, StopsAtTheLastWeekAndMeetsEveryOpponentOncePerCycle) {
  const Schedule short_season = round_robin(4, 5);
  EXPECT_FALSE(short_season.weeks[5].empty());
  EXPECT_TRUE(short_season.weeks[6].empty());
  const Schedule seven = round_robin(7);
  for (int f = 1; f <= 7; ++f) {
    std::vector<int> met;
    for (int w = 1; w <= 7; ++w) met.push_back(opponent_of(seven, w, f));
    std::sort(met.begin(), met.end());
    // In seven weeks a franchise meets each of the six others once and rests once, the rest being
    // opponent 0. Value and index agree in this list, so erasing at f removes the franchise
    // itself.
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
    expected.erase(expected.begin() + f);
    EXPECT_EQ(met, expected) << "franchise " << f;
  }
  EXPECT_TRUE(round_robin(1).empty());
  // A week outside the schedule gives the same 0 as a rest week.
  EXPECT_EQ(opponent_of(seven, 21, 1), 0);
}

struct ExpectedRow {
  int franchise;
  int won, lost, tied;
  int points_for, points_against;
  std::string streak;
  int rank;
};

// Both overloads must write the same format, because the test compares their texts; a mismatch
// then shows the whole row and not a single number.
std::string row_text(const HeadToHeadStanding& s) {
  std::ostringstream out;
  out << s.franchise << ": " << s.record.won << "-" << s.record.lost << "-" << s.record.tied << " pf "
      << s.record.points_for << " pa " << s.record.points_against << " " << s.record.streak << " rank " << s.rank;
  return out.str();
}

std::string row_text(const ExpectedRow& e) {
  std::ostringstream out;
  out << e.franchise << ": " << e.won << "-" << e.lost << "-" << e.tied << " pf " << e.points_for << " pa "
      << e.points_against << " " << e.streak << " rank " << e.rank;
  return out.str();
}

TEST(HeadToHeadTest, SmallLeaguesGiveTheirStandings) {
  struct Case {
    std::string name;
    Schedule schedule;
    std::vector<std::vector<int>> points;  // per franchise, weeks 1..
    int last_week;
    std::vector<ExpectedRow> expected;  // in rank order
  };
  // Franchises 1 and 3 both end 1-1 with 30 points for, and no game between them can decide.
  // Points against do: 20 for franchise 3 and 25 for franchise 1, so 3 comes first.
  Schedule explicit_four;  // 1 and 3 never meet
  explicit_four.weeks[1] = {{1, 2}, {3, 4}};
  explicit_four.weeks[2] = {{1, 4}, {2, 3}};
  // The rows pin the order of the tie rules. In the first four-franchise case 1 and 2 are both 2-1
  // with 60 points; 2 has fewer points against, yet 1 leads because it won their game 20-15. In
  // the seven-franchise case the 900 points of week 3 would upset the table if that week were
  // counted.
  const std::vector<Case> cases{
      {"2 franchises: a loss, a tie, a win each; points for decide",
       round_robin(2),
       {{10, 20, 15}, {12, 20, 10}},
       3,
       {{1, 1, 1, 1, 45, 42, "W1", 1}, {2, 1, 1, 1, 42, 45, "L1", 2}}},
      {"3 franchises, every game tied: all share the first place",
       round_robin(3),
       {{10, 10, 10}, {10, 10, 10}, {10, 10, 10}},
       3,
       {{1, 0, 0, 2, 20, 20, "T2", 1}, {2, 0, 0, 2, 20, 20, "T2", 1}, {3, 0, 0, 2, 20, 20, "T2", 1}}},
      {"4 franchises: equal record and points for, the game between them decides",
       round_robin(4),
       {{30, 10, 20}, {20, 25, 15}, {10, 20, 12}, {5, 5, 12}},
       3,
       {{1, 2, 1, 0, 60, 40, "W1", 1},
        {2, 2, 1, 0, 60, 35, "L1", 2},
        {3, 1, 1, 1, 42, 42, "T1", 3},
        {4, 0, 2, 1, 22, 67, "T1", 4}}},
      {"4 franchises: equal after the games between them, fewer points against first",
       explicit_four,
       {{20, 10}, {10, 0}, {10, 20}, {20, 15}},
       2,
       {{4, 2, 0, 0, 35, 20, "W2", 1},
        {3, 1, 1, 0, 30, 20, "W1", 2},
        {1, 1, 1, 0, 30, 25, "L1", 3},
        {2, 0, 2, 0, 10, 40, "L2", 4}}},
      {"7 franchises: the rest week is no game, week 3 is not counted yet",
       round_robin(7),
       {{10, 10, 900}, {20, 20}, {30, 30}, {40, 40}, {50, 50}, {60, 60}, {70, 70}},
       2,
       {{7, 2, 0, 0, 140, 30, "W2", 1},
        {5, 2, 0, 0, 100, 60, "W2", 2},
        {6, 1, 0, 0, 60, 30, "W1", 3},
        {4, 1, 1, 0, 80, 80, "W1", 4},
        {3, 0, 2, 0, 60, 100, "L2", 5},
        {2, 0, 2, 0, 40, 120, "L2", 6},
        {1, 0, 1, 0, 10, 70, "L1", 7}}},
  };
  for (const Case& c : cases) {
    const Standings season = season_of(numbered_names(c.points.size()), c.points);
    const std::vector<HeadToHeadStanding> ranked = rank_head_to_head(season, c.schedule, c.last_week);
    // The sizes must match before the loop indexes both lists, so a mismatch ends the test here.
    ASSERT_EQ(ranked.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      EXPECT_EQ(row_text(ranked[i]), row_text(c.expected[i])) << c.name << ", place " << i + 1;
    }
  }
}

TEST(PointsStandingsTest, AfterAWeekTiesGoByThatWeekThenByName) {
  // Through week 2: ZEBRAS 30, APES 30, MOLES 30, OWLS 35; week 3 does not count.
  const Standings season =
      season_of({"ZEBRAS", "APES", "MOLES", "OWLS"}, {{10, 20, 50}, {20, 10, 0}, {10, 20, 0}, {5, 30, 0}});
  // Ranking reorders the list in place, so each ranking works on its own copy of the season.
  Standings ranked = season;
  rank_after_week(ranked, 2);
  std::vector<std::string> order;
  for (const FranchiseStanding& s : ranked) order.push_back(s.name + " " + std::to_string(s.rank));
  // Three franchises have 30 points. In week 2 MOLES and ZEBRAS scored 20 and APES 10, so APES
  // comes last, and the name puts MOLES before ZEBRAS. Each gets a rank of its own.
  EXPECT_EQ(order, (std::vector<std::string>{"OWLS 1", "MOLES 2", "ZEBRAS 3", "APES 4"}));
  EXPECT_EQ(starter_points_through(ranked[2], 2), 30);
  // ZEBRAS stands at index 2 after the ranking: 10+20=30 through week 2, and 50 more from week 3
  // make 80.
  EXPECT_EQ(starter_points_through(ranked[2], 20), 80);

  Standings by_season = season;
  rank_franchises(by_season);  // 80, 35, 30, 30: equal points share a rank
  order.clear();
  for (const FranchiseStanding& s : by_season) order.push_back(s.name + " " + std::to_string(s.rank));
  EXPECT_EQ(order, (std::vector<std::string>{"ZEBRAS 1", "OWLS 2", "APES 3", "MOLES 3"}));
}

TEST(PointsStandingsTest, CountedWeeksAndPercentages) {
  // The current week is still open, so the last counted one is the week before, held between 0 and
  // 20.
  const std::vector<std::pair<int, int>> weeks{{0, 0}, {1, 0}, {2, 1}, {21, 20}, {25, 20}};
  for (auto [current, last] : weeks) EXPECT_EQ(last_counted_week(current), last) << "current week " << current;
  struct Case {
    int won, lost, tied;
    std::string text;
    double percentage;
  };
  // A tie counts as half a win: 0-2-1 gives 0.5/3, shown as .167. A record without games gives 0
  // and must not divide by zero. The text drops the leading zero but keeps the 1 of a full 1.000.
  const std::vector<Case> cases{{0, 0, 0, ".000", 0.0},
                                {2, 1, 0, ".667", 2.0 / 3},
                                {1, 1, 1, ".500", 0.5},
                                {3, 0, 0, "1.000", 1.0},
                                {0, 2, 1, ".167", 1.0 / 6}};
  for (const Case& c : cases) {
    WonLost record;
    record.won = c.won;
    record.lost = c.lost;
    record.tied = c.tied;
    EXPECT_EQ(percentage_text(record), c.text) << c.won << "-" << c.lost << "-" << c.tied;
    EXPECT_DOUBLE_EQ(record.percentage(), c.percentage) << c.won << "-" << c.lost << "-" << c.tied;
  }
}

TEST(MatchupsTest, AFranchisesWeeksShowBothScoresAndOnlyCountedResults) {
  const Standings season = season_of(numbered_names(3), {{10, 12, 7}, {8, 12, 9}, {5, 4, 3}});
  // Asks for franchise 2 with results counted through week 2. The answer is a list from index 0,
  // so week 1 is weeks[0], unlike the schedule.
  const std::vector<Matchup> weeks = matchups_of(season, round_robin(3), 2, 2);
  ASSERT_EQ(weeks.size(), 20u);
  // Week 1 against 3, week 2 rests, week 3 against 1 (not yet counted).
  EXPECT_EQ(weeks[0].opponent, 3);
  EXPECT_EQ(weeks[0].points, 8);
  EXPECT_EQ(weeks[0].opponent_points, 5);
  EXPECT_EQ(weeks[0].result, 'W');
  EXPECT_EQ(weeks[1].opponent, 0);
  EXPECT_EQ(weeks[1].result, ' ');
  EXPECT_EQ(weeks[2].opponent, 1);
  EXPECT_EQ(weeks[2].points, 9);
  EXPECT_EQ(weeks[2].opponent_points, 7);
  // The scores of week 3 are already shown, but the result stays blank until the week is counted,
  // although 9 to 7 would be a win.
  EXPECT_EQ(weeks[2].result, ' ');
}

TEST(TallyTest, PlayersOfOtherNamesCountNowhereAndBenchPointsAreKept) {
  PlayerPoints stray;
  stray.FRANCHISE = "NOT IN THE LEAGUE";
  stray.STARTPTS[1] = "70";
  stray.season_starter = 70;
  PlayerPoints bench;
  bench.FRANCHISE = "APES";
  bench.BENCHPTS[2] = "4";
  bench.season_bench = 4;
  // The first player's franchise is not among the names, so the 70 points must be dropped and not
  // credited to some other franchise.
  const Standings season = tally_franchises({"APES", "OWLS"}, {stray, bench});
  ASSERT_EQ(season.size(), 2u);
  EXPECT_EQ(season[0].franchise, 1);
  EXPECT_EQ(season[0].week_bench[2], 4);
  EXPECT_EQ(season[0].season_bench, 4);
  // Bench points are kept apart and never enter the starter total.
  EXPECT_EQ(season[0].season_starter, 0);
  EXPECT_TRUE(season[1].players.empty());
}

}  // namespace
}  // namespace league
