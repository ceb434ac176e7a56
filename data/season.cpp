/*
 * Turns stored FRAN.DAT records into franchise totals and ranks the franchises by points or by
 * won-lost record. read_standings collects the records through player_points, tally_franchises
 * credits them to franchises by name, and rank_franchises orders the result. The head-to-head path
 * starts from such Standings and a Schedule: matchups_of pairs the weekly starter points,
 * record_of sums them, and rank_head_to_head sorts the records and hands tied runs to break_ties.
 * rank_franchises and rank_after_week reorder the Standings in place, so afterwards a franchise
 * must be looked up by its number, not by its index.
 */
#include "data/season.h"

#include <algorithm>
#include <cmath>

#include "data/platform.h"
#include "data/recordview.h"
#include "data/text.h"

namespace league {
namespace {

// Only the first character counts. An empty field or one starting with anything but 1 to 9 gives
// 0, which sort_players puts ahead of the real codes.
int position_of(const std::string& pos_field) {
  if (pos_field.empty() || pos_field[0] < '1' || pos_field[0] > '9') return 0;
  return pos_field[0] - '0';
}

// Makes a 1-based number an index without shifting it; the week arrays have kWeeks + 1 elements so
// that week 20 fits and element 0 stays unused.
std::size_t at(int week) {
  return static_cast<std::size_t>(week);
}

// Reads the week texts by the same rule as player_points (unreadable or out of range counts 0), so
// the franchise's season totals stay equal to the sum of its weeks.
void credit(FranchiseStanding& standing, PlayerPoints player) {
  for (int w = 1; w <= kWeeks; ++w) {
    standing.week_starter[at(w)] += checked_whole_number(player.STARTPTS[at(w)]).value_or(0);
    standing.week_bench[at(w)] += checked_whole_number(player.BENCHPTS[at(w)]).value_or(0);
  }
  standing.season_starter += player.season_starter;
  standing.season_bench += player.season_bench;
  // The move comes last because it empties the texts the loop above still reads.
  standing.players.push_back(std::move(player));
}

// The sort is stable, so players with the same position and name keep the order in which they were
// credited.
void sort_players(std::vector<PlayerPoints>& players) {
  std::stable_sort(players.begin(), players.end(), [](const PlayerPoints& a, const PlayerPoints& b) {
    if (a.position != b.position) return a.position < b.position;
    return a.NAME < b.NAME;
  });
}

// The pointer refers into the vector and is good only until that is sorted or resized. Opponent 0
// of a rest week finds nothing, since tally_franchises numbers from 1.
const FranchiseStanding* find_franchise(const Standings& standings, int franchise) {
  for (const FranchiseStanding& standing : standings) {
    if (standing.franchise == franchise) return &standing;
  }
  return nullptr;
}

// A share of games won, ties counting half, kept as the exact fraction
// (won * 2 + tied) / (games * 2) so that equal records compare equal.
struct Share {
  // The default 0/1 stands for no games. The denominator must stay positive, or the cross
  // multiplication in compare would reverse the order.
  long halves = 0;
  long of = 1;
};

Share share_of(int won, int tied, int games) {
  // Two wins and a tie in four games give 5/8.
  return games == 0 ? Share{} : Share{2L * won + tied, 2L * games};
}

// Cross multiplication avoids division: 2-1 is 4/6 and 4-2 is 8/12, and 4 * 12 equals 6 * 8, so
// the two records are exactly equal.
int compare(Share a, Share b) {
  const long left = a.halves * b.of;
  const long right = b.halves * a.of;
  return left < right ? -1 : (left > right ? 1 : 0);
}

Share share_of(const WonLost& record) {
  return share_of(record.won, record.tied, record.games());
}

char result_of(int points, int opponent_points) {
  if (points > opponent_points) return 'W';
  if (points < opponent_points) return 'L';
  return 'T';
}

// Weeks without a result are passed over and do not end a run: W, rest, W gives "W2", and a
// following L gives "L1".
std::string streak_of(const std::vector<Matchup>& weeks) {
  char last = ' ';
  int run = 0;
  for (const Matchup& week : weeks) {
    if (week.result == ' ') continue;
    run = week.result == last ? run + 1 : 1;
    last = week.result;
  }
  return run == 0 ? "" : std::string(1, last) + FSTR(run);
}

WonLost record_of(const std::vector<Matchup>& weeks) {
  WonLost record;
  for (const Matchup& week : weeks) {
    // matchups_of fills in the points of rest weeks and later weeks too, so they must be skipped
    // here to stay out of points_for.
    if (week.result == ' ') continue;
    record.won += week.result == 'W' ? 1 : 0;
    record.lost += week.result == 'L' ? 1 : 0;
    record.tied += week.result == 'T' ? 1 : 0;
    record.points_for += week.points;
    record.points_against += week.opponent_points;
  }
  record.streak = streak_of(weeks);
  return record;
}

// The share of the games a franchise played against the others of `group`.
Share share_within(const std::vector<Matchup>& weeks, const std::vector<int>& group) {
  // Without a game inside the group the result is 0/1, which ranks level with having lost all of
  // them.
  int won = 0;
  int tied = 0;
  int games = 0;
  for (const Matchup& week : weeks) {
    if (week.result == ' ' || std::find(group.begin(), group.end(), week.opponent) == group.end()) continue;
    ++games;
    won += week.result == 'W' ? 1 : 0;
    tied += week.result == 'T' ? 1 : 0;
  }
  return share_of(won, tied, games);
}

// Keeps the weeks beside the finished record because break_ties has to count them again against a
// smaller set of opponents.
struct Ranked {
  HeadToHeadStanding standing;
  std::vector<Matchup> weeks;
  Share head_to_head;  // within the franchises equal to it in share and points for
};

// Marks the limits of a tied run. It must test the same two measures as the second sort in
// rank_head_to_head, otherwise equal entries might not lie next to each other.
bool equal_before_head_to_head(const Ranked& a, const Ranked& b) {
  return compare(share_of(a.standing.record), share_of(b.standing.record)) == 0 &&
         a.standing.record.points_for == b.standing.record.points_for;
}

// Orders a run of franchises equal in share and points for by their games
// against each other, then by points against.
void break_ties(std::vector<Ranked>::iterator first, std::vector<Ranked>::iterator last) {
  std::vector<int> group;
  // The group has to be complete before the first share is computed, hence two separate loops.
  for (auto it = first; it != last; ++it) group.push_back(it->standing.franchise);
  for (auto it = first; it != last; ++it) it->head_to_head = share_within(it->weeks, group);
  std::stable_sort(first, last, [](const Ranked& a, const Ranked& b) {
    // The shares are not recomputed for a smaller group: if two of three tied franchises are still
    // level here, points against decides between them.
    const int by_games = compare(a.head_to_head, b.head_to_head);
    if (by_games != 0) return by_games > 0;
    return a.standing.record.points_against < b.standing.record.points_against;
  });
}

}  // namespace

// The fields are indexed by the fran:: field numbers, so the vector must reach the last BENCHPTS
// index. The week texts are kept as stored, and the season sums are built beside them.
PlayerPoints player_points(long record, const std::vector<std::string>& fields) {
  PlayerPoints player;
  player.record = record;
  player.NAME = fields[fran::NAME];
  player.position = position_of(fields[fran::POS]);
  player.STATUS = fields[fran::STATUS];
  player.FRANCHISE = fields[fran::FRANCHISE];
  for (int w = 1; w <= kWeeks; ++w) {
    player.STARTPTS[at(w)] = fields[static_cast<std::size_t>(fran::STARTPTS(w))];
    player.BENCHPTS[at(w)] = fields[static_cast<std::size_t>(fran::BENCHPTS(w))];
    player.season_starter += checked_whole_number(player.STARTPTS[at(w)]).value_or(0);
    player.season_bench += checked_whole_number(player.BENCHPTS[at(w)]).value_or(0);
  }
  return player;
}

// The franchise number is fixed from the place in the list before any ranking moves the entry. If
// two names are equal, the first takes all the points.
Standings tally_franchises(const std::vector<std::string>& names, std::vector<PlayerPoints> players) {
  Standings standings;
  for (std::size_t i = 0; i < names.size(); ++i) {
    FranchiseStanding standing;
    standing.franchise = static_cast<int>(i + 1);
    standing.name = names[i];
    standings.push_back(std::move(standing));
  }
  for (PlayerPoints& player : players) {
    auto owner = std::find_if(standings.begin(), standings.end(),
                              [&](const FranchiseStanding& s) { return s.name == player.FRANCHISE; });
    // The vector was passed by value, so its players can be moved out instead of copied.
    if (owner != standings.end()) credit(*owner, std::move(player));
  }
  for (FranchiseStanding& standing : standings) sort_players(standing.players);
  return standings;
}

Standings read_standings(const DriveMap& drives, const League& league, const HandOver& block) {
  std::vector<std::string> names;
  // FRANNAME is read from element 1 while names starts at 0; tally_franchises adds the 1 back.
  for (int f = 1; f <= league.NFRAN; ++f) names.push_back(league.FRANNAME[at(f)]);
  std::vector<PlayerPoints> players;
  const std::optional<std::string> path = drives.host_path(block.DATAPATH + fran::FILENAME);
  // When there is no path or the read yields nothing, the player list stays empty and the
  // franchises still appear, with 0 points and a shared rank 1.
  if (const std::optional<RecordView> frans =
          path ? RecordView::read(*path, fran::FILENAME, fran::LENGTH, fran::SPEC) : std::nullopt) {
    // One buffer serves all records. Element 0 takes the raw record and 1..FIELDS are overwritten
    // each time, so nothing is left over from the record before.
    std::vector<std::string> fields(static_cast<std::size_t>(fran::FIELDS) + 1);
    for (long r = 1; r <= frans->count(); ++r) {
      if (record_is_deleted(frans->raw(r), block.DELMARK)) continue;
      fields[0] = std::string(frans->raw(r));
      for (int k = 1; k <= fran::FIELDS; ++k) fields[static_cast<std::size_t>(k)] = frans->field(r, k);
      players.push_back(player_points(r, fields));
    }
  }
  Standings standings = tally_franchises(names, std::move(players));
  rank_franchises(standings);
  return standings;
}

void rank_franchises(Standings& standings) {
  std::stable_sort(standings.begin(), standings.end(), [](const FranchiseStanding& a, const FranchiseStanding& b) {
    return a.season_starter > b.season_starter;
  });
  for (std::size_t i = 0; i < standings.size(); ++i) {
    // A tied entry copies the rank before it, and the next different one takes its place in the
    // list: 50, 40, 40, 30 points rank 1, 2, 2, 4.
    const bool tied = i > 0 && standings[i].season_starter == standings[i - 1].season_starter;
    standings[i].rank = tied ? standings[i - 1].rank : static_cast<int>(i + 1);
  }
}

int starter_points_through(const FranchiseStanding& standing, int last_week) {
  int points = 0;
  // A last_week of 0 or less adds nothing, and one above kWeeks is cut so the index stays inside
  // the array.
  for (int w = 1; w <= std::min(last_week, kWeeks); ++w) points += standing.week_starter[at(w)];
  return points;
}

void rank_after_week(Standings& standings, int week) {
  const int last = std::clamp(week, 0, kWeeks);
  // After week 0 both point measures are 0 for everyone, so the name alone decides the order.
  auto week_points = [last](const FranchiseStanding& s) { return last == 0 ? 0 : s.week_starter[at(last)]; };
  std::stable_sort(standings.begin(), standings.end(), [&](const FranchiseStanding& a, const FranchiseStanding& b) {
    const int season_a = starter_points_through(a, last);
    const int season_b = starter_points_through(b, last);
    if (season_a != season_b) return season_a > season_b;
    if (week_points(a) != week_points(b)) return week_points(a) > week_points(b);
    return a.name < b.name;
  });
  for (std::size_t i = 0; i < standings.size(); ++i) standings[i].rank = static_cast<int>(i + 1);
}

// Current week 1 gives 0, week 5 gives 4, and anything past week 21 still gives 20.
int last_counted_week(int current_week) {
  return std::clamp(current_week - 1, 0, kWeeks);
}

double WonLost::percentage() const {
  return games() == 0 ? 0.0 : (won + tied / 2.0) / games();
}

std::string percentage_text(const WonLost& record) {
  const long games = record.games();
  // Adding games, half of the divisor, rounds to the nearest thousandth: 2-1 gives (4000 + 3) / 6
  // = 667.
  const long thousandths = games == 0 ? 0 : (1000L * (2L * record.won + record.tied) + games) / (2L * games);
  std::string digits = FSTR(static_cast<int>(thousandths % 1000));
  // Restores leading zeros that FSTR leaves out: one win in 20 games is 50 thousandths, shown as
  // ".050".
  digits = std::string(3 - digits.size(), '0') + digits;
  return (thousandths >= 1000 ? FSTR(static_cast<int>(thousandths / 1000)) : std::string()) + "." + digits;
}

std::vector<Matchup> matchups_of(const Standings& standings, const Schedule& schedule, int franchise, int last_week) {
  std::vector<Matchup> weeks;
  const FranchiseStanding* own = find_franchise(standings, franchise);
  for (int w = 1; w <= kWeeks; ++w) {
    Matchup week;
    week.week = w;
    week.opponent = opponent_of(schedule, w, franchise);
    const FranchiseStanding* other = find_franchise(standings, week.opponent);
    week.points = own != nullptr ? own->week_starter[at(w)] : 0;
    week.opponent_points = other != nullptr ? other->week_starter[at(w)] : 0;
    // Weeks after last_week keep their points but a blank result, which is what the counting
    // functions test.
    if (other != nullptr && w <= last_week) week.result = result_of(week.points, week.opponent_points);
    weeks.push_back(week);
  }
  return weeks;
}

std::vector<HeadToHeadStanding> rank_head_to_head(const Standings& standings, const Schedule& schedule, int last_week) {
  std::vector<Ranked> table;
  for (const FranchiseStanding& standing : standings) {
    Ranked entry;
    entry.weeks = matchups_of(standings, schedule, standing.franchise, last_week);
    entry.standing = HeadToHeadStanding{standing.franchise, standing.name, record_of(entry.weeks), 0};
    table.push_back(std::move(entry));
  }
  // The standings may arrive in points order. Sorting by number first lets the stable sorts that
  // follow leave full ties in franchise order.
  std::sort(table.begin(), table.end(),
            [](const Ranked& a, const Ranked& b) { return a.standing.franchise < b.standing.franchise; });
  std::stable_sort(table.begin(), table.end(), [](const Ranked& a, const Ranked& b) {
    const int by_share = compare(share_of(a.standing.record), share_of(b.standing.record));
    if (by_share != 0) return by_share > 0;
    return a.standing.record.points_for > b.standing.record.points_for;
  });
  for (auto first = table.begin(); first != table.end();) {
    // An entry always equals itself, so last lies beyond first and the loop advances. Runs of one
    // keep the default head_to_head.
    auto last =
        std::find_if(first, table.end(), [&](const Ranked& r) { return !equal_before_head_to_head(*first, r); });
    if (last - first > 1) break_ties(first, last);
    first = last;
  }
  std::vector<HeadToHeadStanding> ranked;
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The head_to_head shares are comparable only within one run, so that test comes after
    // equal_before_head_to_head. The check on i guards the access to the previous entry.
    const bool tied = i > 0 && equal_before_head_to_head(table[i], table[i - 1]) &&
                      compare(table[i].head_to_head, table[i - 1].head_to_head) == 0 &&
                      table[i].standing.record.points_against == table[i - 1].standing.record.points_against;
    table[i].standing.rank = tied ? ranked.back().rank : static_cast<int>(i + 1);
    ranked.push_back(table[i].standing);
  }
  return ranked;
}

}  // namespace league
