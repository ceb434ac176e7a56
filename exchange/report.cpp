// What the three forms of the report share: the top scorers and the texts of
// numbers.
#include "exchange/report.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace league {

// Turns a week's plays into a short ranking: the plays are summed in a map keyed by name, position
// and club, players without a positive total are dropped, and the rest are sorted and cut to the
// list's length.
std::vector<ReportScorer> top_scorers(const std::vector<ReportPlay>& plays) {
  std::map<std::tuple<std::string, std::string, std::string>, ReportScorer> by_player;
  for (const ReportPlay& play : plays) {
    ReportScorer& scorer = by_player[{play.player, play.position, play.club}];
    if (scorer.plays == 0) scorer = {play.player, play.position, play.club, play.franchise, 0, 0};
    ++scorer.plays;
    scorer.points += play.points;
  }
  std::vector<ReportScorer> scorers;
  for (auto& [key, scorer] : by_player) {
    if (scorer.points > 0) scorers.push_back(std::move(scorer));
  }
  // The map hands the players over in name order, and the stable sort keeps that order among equal
  // points.
  std::stable_sort(scorers.begin(), scorers.end(),
                   [](const ReportScorer& a, const ReportScorer& b) { return a.points > b.points; });
  if (scorers.size() > static_cast<std::size_t>(kTopScorers)) scorers.resize(kTopScorers);
  return scorers;
}

}  // namespace league
