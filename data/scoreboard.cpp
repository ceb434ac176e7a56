#include "data/scoreboard.h"

#include <algorithm>
#include <cstdlib>

#include "data/league.h"
#include "data/text.h"

namespace league {
namespace {

std::size_t at(int week) {
  return static_cast<std::size_t>(week);
}

std::vector<const FranchiseStanding*> in_franchise_order(const Standings& standings) {
  std::vector<const FranchiseStanding*> ordered;
  for (const FranchiseStanding& s : standings) ordered.push_back(&s);
  std::sort(ordered.begin(), ordered.end(),
            [](const FranchiseStanding* a, const FranchiseStanding* b) { return a->franchise < b->franchise; });
  return ordered;
}

int week_points(const std::vector<const FranchiseStanding*>& franchises, int franchise, int week) {
  for (const FranchiseStanding* s : franchises) {
    if (s->franchise == franchise) return s->week_starter[at(week)];
  }
  return 0;
}

void add_games(Scoreboard& board, const std::vector<const FranchiseStanding*>& franchises, const Schedule& schedule) {
  for (const Pairing& pairing : schedule.weeks[at(board.week)]) {
    board.games.push_back({pairing.first, pairing.second, week_points(franchises, pairing.first, board.week),
                           week_points(franchises, pairing.second, board.week)});
  }
  for (const FranchiseStanding* s : franchises) {
    if (opponent_of(schedule, board.week, s->franchise) == 0) board.resting.push_back(s->franchise);
  }
}

void add_ranking(Scoreboard& board, const std::vector<const FranchiseStanding*>& franchises) {
  for (const FranchiseStanding* s : franchises)
    board.ranking.push_back({0, s->franchise, s->week_starter[at(board.week)]});
  std::stable_sort(board.ranking.begin(), board.ranking.end(),
                   [](const WeekPlace& a, const WeekPlace& b) { return a.points > b.points; });
  for (std::size_t i = 0; i < board.ranking.size(); ++i) {
    const bool tied = i > 0 && board.ranking[i].points == board.ranking[i - 1].points;
    board.ranking[i].rank = tied ? board.ranking[i - 1].rank : static_cast<int>(i + 1);
  }
}

// A starter's points of the week: STARTPTS of the week, as the weekly update
// credited them to the franchise.
std::optional<WeekStarter> top_starter(const std::vector<const FranchiseStanding*>& franchises, int week) {
  std::optional<WeekStarter> best;
  for (const FranchiseStanding* s : franchises) {
    for (const PlayerPoints& player : s->players) {
      const std::optional<int> points = checked_whole_number(player.STARTPTS[at(week)]);
      if (!points || *points <= 0 || (best && *points <= best->points)) continue;
      best = WeekStarter{player.record, player.NAME, player.position, s->franchise, *points};
    }
  }
  return best;
}

WeekRecap recap_of(const Scoreboard& board, const std::vector<const FranchiseStanding*>& franchises) {
  WeekRecap recap;
  for (const FranchiseStanding* s : franchises) {
    const int points = s->week_starter[at(board.week)];
    if (recap.top_franchises.empty() || points > recap.top_points) {
      recap.top_franchises.clear();
      recap.top_points = points;
    }
    if (points == recap.top_points) recap.top_franchises.push_back(s->franchise);
  }
  recap.top_starter = top_starter(franchises, board.week);
  for (const ScoreboardGame& game : board.games) {
    if (!recap.closest || game.margin() < recap.closest->margin()) recap.closest = game;
    if (!recap.biggest || game.margin() > recap.biggest->margin()) recap.biggest = game;
  }
  return recap;
}

}  // namespace

int ScoreboardGame::winner() const {
  if (first_points == second_points) return 0;
  return first_points > second_points ? first : second;
}

int ScoreboardGame::margin() const {
  return std::abs(first_points - second_points);
}

std::optional<Scoreboard> week_scoreboard(const Standings& standings, const Schedule& schedule, int week,
                                          int last_week) {
  if (week < 1 || week > std::min(last_week, kWeeks)) return std::nullopt;
  const std::vector<const FranchiseStanding*> franchises = in_franchise_order(standings);
  Scoreboard board;
  board.week = week;
  board.head_to_head = !schedule.empty();
  if (board.head_to_head) {
    add_games(board, franchises, schedule);
  } else {
    add_ranking(board, franchises);
  }
  board.recap = recap_of(board, franchises);
  return board;
}

}  // namespace league
