// What the three forms of the report share: the top scorers and the texts of
// a week's results.
#include "exchange/report.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "data/text.h"

namespace league {

std::vector<ReportScorer> top_scorers(const std::vector<ReportPlay>& plays) {
  std::map<std::tuple<std::string, std::string, std::string>, ReportScorer> by_player;
  for (const ReportPlay& play : plays) {
    // A new entry has plays 0, which marks a player's first play; his franchise is taken from that
    // play.
    ReportScorer& scorer = by_player[{play.player, play.position, play.club}];
    if (scorer.plays == 0) scorer = {play.player, play.position, play.club, play.franchise, 0, 0};
    ++scorer.plays;
    scorer.points += play.points;
  }
  std::vector<ReportScorer> scorers;
  for (auto& [key, scorer] : by_player) {
    if (scorer.points > 0) scorers.push_back(std::move(scorer));
  }
  // The map hands over the scorers in order of name, position and club, and the stable sort keeps
  // that order among equal points. The cut to kTopScorers comes after it, so a tie for the last
  // place goes to the earlier name.
  std::stable_sort(scorers.begin(), scorers.end(),
                   [](const ReportScorer& a, const ReportScorer& b) { return a.points > b.points; });
  if (scorers.size() > static_cast<std::size_t>(kTopScorers)) scorers.resize(kTopScorers);
  return scorers;
}

std::string game_text(const ReportGame& game) {
  return game.first + " " + std::to_string(game.first_points) + " - " + game.second + " " +
         std::to_string(game.second_points);
}

std::string recap_text(const ReportWeekResults& results) {
  const ReportRecap& recap = results.recap;
  std::string text =
      "Most points: " + joined(recap.top_franchises, ", ") + " " + std::to_string(recap.top_points) + ".";
  if (const std::optional<ReportScorer>& star = recap.top_starter) {
    text += " Top starter: " + star->player + " (" + TRIM(star->position + " " + star->club) + ", " + star->franchise +
            ") " + std::to_string(star->points) + ".";
  } else {
    text += " Top starter: no starter scored.";
  }
  // An unset game leaves its sentence out, while the points and starter sentences above are
  // written in each case.
  if (recap.closest) text += " Closest game: " + game_text(*recap.closest) + ".";
  if (recap.biggest) {
    // The margin is taken without its sign because the second side may have won: 18 - 28 gives 10.
    text += " Biggest margin: " + game_text(*recap.biggest) + " (" +
            std::to_string(std::abs(recap.biggest->first_points - recap.biggest->second_points)) + ").";
  }
  return text;
}

}  // namespace league
