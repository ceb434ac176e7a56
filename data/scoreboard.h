// The scoreboard of a week that counts: with a schedule its games (both
// franchises' starter points, the winner or a tie, the franchises that rest),
// without one the week's ranking by points; in a playoff week the games of the
// bracket's round too (data/playoffs.h), and the seeds whose bye it is; and the
// week's recap (the highest-scoring franchise and starter, the closest game, the
// biggest margin). Computed from the season's results, so a corrected week shows
// its corrected points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/playoffs.h"
#include "data/schedule.h"
#include "data/season.h"

namespace league {

// One game of the week, the franchises in the order the schedule lists them; a
// playoff game the better seed first.
struct ScoreboardGame {
  int first = 0;  // franchise numbers 1..NFRAN
  int second = 0;
  int first_points = 0;
  int second_points = 0;
  std::string title = {};  // a playoff game: what it is played for ("SEMIFINAL", "3RD PLACE"); else empty
  int tie_winner = 0;      // a playoff game: the better seed's franchise, who wins a tie; else 0
  bool is_playoff() const { return !title.empty(); }
  // The winner's number; 0 for a tie of the regular season.
  int winner() const;
  int margin() const;
};

// A franchise's place among the week's starter points.
struct WeekPlace {
  int rank = 0;  // equal points share a rank
  int franchise = 0;
  int points = 0;
};

// The week's best starter: his starter points of the week for one franchise.
struct WeekStarter {
  long record = 0;  // his FRAN.DAT record
  std::string name;
  int position = 0;  // code 1..9
  int franchise = 0;
  int points = 0;
};

struct WeekRecap {
  std::vector<int> top_franchises;  // the most starter points, every franchise that has them
  int top_points = 0;
  std::optional<WeekStarter> top_starter;  // nothing when no starter scored
  std::optional<ScoreboardGame> closest;   // smallest margin; on equal margins the first listed
  std::optional<ScoreboardGame> biggest;   // largest margin; on equal margins the first listed
};

struct Scoreboard {
  int week = 0;
  bool head_to_head = false;
  std::vector<ScoreboardGame> games;  // in schedule order, then the playoff round's games in bracket order
  std::vector<int> resting;           // franchises without a game, in franchise order (none in a playoff week)
  std::vector<int> byes;              // a playoff week: the franchises whose bye it is, best seed first
  std::vector<WeekPlace> ranking;     // without a schedule: most points first, then franchise order
  WeekRecap recap;
};

// The scoreboard of `week`, or nothing when the week does not count (outside
// 1..last_week). A week of `playoffs` has its round's games from the bracket as
// weeks 1..last_week leave it. The standings' order does not matter.
std::optional<Scoreboard> week_scoreboard(const Standings& standings, const Schedule& schedule,
                                          const std::optional<PlayoffRule>& playoffs, int week, int last_week);

}  // namespace league
