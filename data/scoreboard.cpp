/*
 * Builds the scoreboard of one week from the season's standings, the schedule and the playoff
 * bracket. week_scoreboard first puts the franchises in number order, then fills either the games
 * or the ranking, adds the bracket's games in a playoff week, and makes the recap last, because
 * the recap reads the games gathered before it. The helpers share the Scoreboard they fill and
 * take the week from it, so its week must be set before they run. Franchises are handled as
 * pointers into the standings, which must outlive the call.
 */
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

// The fixed order makes lists and ties come out the same however the standings are sorted.
std::vector<const FranchiseStanding*> in_franchise_order(const Standings& standings) {
  std::vector<const FranchiseStanding*> ordered;
  for (const FranchiseStanding& s : standings) ordered.push_back(&s);
  std::sort(ordered.begin(), ordered.end(),
            [](const FranchiseStanding* a, const FranchiseStanding* b) { return a->franchise < b->franchise; });
  return ordered;
}

// A franchise the schedule names but the standings lack counts 0 points.
int week_points(const std::vector<const FranchiseStanding*>& franchises, int franchise, int week) {
  for (const FranchiseStanding* s : franchises) {
    if (s->franchise == franchise) return s->week_starter[at(week)];
  }
  return 0;
}

void add_games(Scoreboard& board, const std::vector<const FranchiseStanding*>& franchises, const Schedule& schedule,
               bool playoff_week) {
  const std::vector<Pairing>& pairings = schedule.weeks[at(board.week)];
  for (const Pairing& pairing : pairings) {
    board.games.push_back({pairing.first, pairing.second, week_points(franchises, pairing.first, board.week),
                           week_points(franchises, pairing.second, board.week)});
  }
  // The franchises out of the playoffs do not rest: their season is over.
  if (playoff_week && pairings.empty()) return;
  for (const FranchiseStanding* s : franchises) {
    if (opponent_of(schedule, board.week, s->franchise) == 0) board.resting.push_back(s->franchise);
  }
}

void add_ranking(Scoreboard& board, const std::vector<const FranchiseStanding*>& franchises) {
  for (const FranchiseStanding* s : franchises)
    board.ranking.push_back({0, s->franchise, s->week_starter[at(board.week)]});
  // The stable sort keeps equal points in franchise order, as they were pushed.
  std::stable_sort(board.ranking.begin(), board.ranking.end(),
                   [](const WeekPlace& a, const WeekPlace& b) { return a.points > b.points; });
  for (std::size_t i = 0; i < board.ranking.size(); ++i) {
    const bool tied = i > 0 && board.ranking[i].points == board.ranking[i - 1].points;
    // Equal points take the rank above and the next place skips on: 30, 25, 25, 10 rank 1, 2, 2,
    // 4.
    board.ranking[i].rank = tied ? board.ranking[i - 1].rank : static_cast<int>(i + 1);
  }
}

// The round of `week` when it is a playoff week whose round is paired.
const PlayoffRound* playoff_round(const Bracket& bracket, int week) {
  // The result points into the bracket, so the bracket must be kept while it is used. A round not
  // yet paired is passed over and shows no games.
  for (const PlayoffRound& round : bracket.rounds) {
    if (round.week == week && round.paired) return &round;
  }
  return nullptr;
}

// The bracket speaks of seeds and the scoreboard of franchises, so each seed is looked up. The
// higher seed's franchise is given again at the end as the one who wins a tie.
void add_playoff_games(Scoreboard& board, const Bracket& bracket, const PlayoffRound& round) {
  for (const int seed : round.byes) board.byes.push_back(bracket.seed(seed).franchise);
  for (const PlayoffGame& game : round.games) {
    const int higher = bracket.seed(game.higher_seed).franchise;
    board.games.push_back({higher, bracket.seed(game.lower_seed).franchise, game.higher_points, game.lower_points,
                           game_title(game), higher});
  }
}

bool is_playoff_week(const std::optional<PlayoffRule>& playoffs, int week) {
  return playoffs && week >= playoffs->first_week && week <= playoffs->last_week;
}

// A starter's points of the week: STARTPTS of the week, as the weekly update
// credited them to the franchise.
std::optional<WeekStarter> top_starter(const std::vector<const FranchiseStanding*>& franchises, int week) {
  std::optional<WeekStarter> best;
  for (const FranchiseStanding* s : franchises) {
    for (const PlayerPoints& player : s->players) {
      const std::optional<int> points = checked_whole_number(player.STARTPTS[at(week)]);
      // Skips points that are no number or not above 0. On equal points the earlier one stays: the
      // lower franchise number, then the order of its player list.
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
    // A higher score starts the list afresh and an equal one joins it: 20, 35, 35 leaves the
    // second and third franchise. The empty test lets the first franchise in whatever its points.
    if (recap.top_franchises.empty() || points > recap.top_points) {
      recap.top_franchises.clear();
      recap.top_points = points;
    }
    if (points == recap.top_points) recap.top_franchises.push_back(s->franchise);
  }
  recap.top_starter = top_starter(franchises, board.week);
  for (const ScoreboardGame& game : board.games) {
    // Strict comparisons keep the first game listed on equal margins. A week with one game has it
    // as both closest and biggest, and playoff games count here too.
    if (!recap.closest || game.margin() < recap.closest->margin()) recap.closest = game;
    if (!recap.biggest || game.margin() > recap.biggest->margin()) recap.biggest = game;
  }
  return recap;
}

}  // namespace

int ScoreboardGame::winner() const {
  // Gives 0 for a tied regular game, since tie_winner is set only for playoff games.
  if (first_points == second_points) return tie_winner;
  return first_points > second_points ? first : second;
}

int ScoreboardGame::margin() const {
  return std::abs(first_points - second_points);
}

std::optional<Scoreboard> week_scoreboard(const Standings& standings, const Schedule& schedule,
                                          const std::optional<PlayoffRule>& playoffs, int week, int last_week) {
  // The second limit keeps the week inside the arrays even when last_week is larger than kWeeks.
  if (week < 1 || week > std::min(last_week, kWeeks)) return std::nullopt;
  const std::vector<const FranchiseStanding*> franchises = in_franchise_order(standings);
  Scoreboard board;
  board.week = week;
  // Decided by the whole schedule, not by this week: a regular week without games shows every
  // franchise resting, not a ranking.
  board.head_to_head = !schedule.empty();
  const bool playoff_week = is_playoff_week(playoffs, week);
  if (board.head_to_head) {
    add_games(board, franchises, schedule, playoff_week);
  } else {
    add_ranking(board, franchises);
  }
  if (playoff_week) {
    // Played out to last_week, not to the week shown. Its games follow those of the schedule, or
    // stand beside the ranking when there is no schedule.
    const Bracket bracket = playoff_bracket(*playoffs, standings, schedule, last_week);
    if (const PlayoffRound* round = playoff_round(bracket, week)) add_playoff_games(board, bracket, *round);
  }
  board.recap = recap_of(board, franchises);
  return board;
}

}  // namespace league
