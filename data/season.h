// A season's results, shared by every screen and report that shows standings.
//
// Points come from FRAN.DAT: STARTPTS and BENCHPTS of every record that is not
// deleted, the records of players since traded, claimed or waived included, since
// their points were scored for the franchise. A franchise's points of a week are
// its starters' points. Ranked by points, or, with a schedule, by won-lost
// record. A week counts once it is below the league's current week (its weekly
// update has moved the week on).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "data/schedule.h"

namespace league {

// One FRAN.DAT record's points.
struct PlayerPoints {
  long record = 0;
  std::string NAME;
  int position = 0;  // code 1..9
  std::string STATUS;
  std::string FRANCHISE;
  std::array<std::string, kWeeks + 1> STARTPTS{};  // week 1..20 as stored (trailing blanks removed)
  std::array<std::string, kWeeks + 1> BENCHPTS{};
  int season_starter = 0;
  int season_bench = 0;
};

struct FranchiseStanding {
  int franchise = 0;  // number 1..NFRAN
  std::string name;
  std::array<int, kWeeks + 1> week_starter{};  // starter points of week 1..20
  std::array<int, kWeeks + 1> week_bench{};    // bench points of week 1..20
  int season_starter = 0;
  int season_bench = 0;
  int rank = 0;                       // set by the ranking last applied
  std::vector<PlayerPoints> players;  // by position code, then name
};

// The franchises, in franchise order until a ranking sorts them.
using Standings = std::vector<FranchiseStanding>;

// The points of one record read with fran::SPEC.
PlayerPoints player_points(long record, const std::vector<std::string>& fields);

// Each franchise of `names` (numbers 1..n in this order) with the points of the
// players whose FRANCHISE is its name; players of other names count nowhere.
// Franchise order, players by position code then name, unranked.
Standings tally_franchises(const std::vector<std::string>& names, std::vector<PlayerPoints> players);

// Reads FRAN.DAT (DATAPATH followed by FRAN.DAT through the drive map, read only:
// a missing file is not created) and tallies the franchises of the table, ranked
// by rank_franchises.
Standings read_standings(const DriveMap& drives, const League& league, const HandOver& block);

// By season starter points, most first; equal points share a rank and keep the
// franchise order.
void rank_franchises(Standings& standings);

// Starter points of weeks 1..last_week.
int starter_points_through(const FranchiseStanding& standing, int last_week);

// The standings after `week`: by starter points of weeks 1..week, ties broken by
// the points of `week`, then by name; every franchise its own rank.
void rank_after_week(Standings& standings, int week);

// The last week that counts while the league's current week is `current_week`
// (0 before the first weekly update).
int last_counted_week(int current_week);

// ---- Head to head ----------------------------------------------------------------

// One franchise's week: its opponent (0 = rests or no schedule), both starter
// points and the result, 'W', 'L', 'T', or ' ' while the week does not count or
// the franchise rests.
struct Matchup {
  int week = 0;
  int opponent = 0;
  int points = 0;
  int opponent_points = 0;
  char result = ' ';
};

struct WonLost {
  int won = 0;
  int lost = 0;
  int tied = 0;
  int points_for = 0;  // in the games counted, rest weeks aside
  int points_against = 0;
  std::string streak;  // "W3": the last result and how many times running; empty before a game
  int games() const { return won + lost + tied; }
  // (won + tied / 2) / games; 0 before a game.
  double percentage() const;
};

struct HeadToHeadStanding {
  int franchise = 0;
  std::string name;
  WonLost record;
  int rank = 0;  // equal in every measure shares a rank
};

// A franchise's weeks 1..20 under the schedule, results for weeks 1..last_week.
std::vector<Matchup> matchups_of(const Standings& standings, const Schedule& schedule, int franchise, int last_week);

// The won-lost record of each franchise over weeks 1..last_week, ranked by
// percentage, ties broken by points for, then by the percentage in the games
// between the tied franchises, then by points against (fewer first); still equal
// share a rank and keep the franchise order.
std::vector<HeadToHeadStanding> rank_head_to_head(const Standings& standings, const Schedule& schedule, int last_week);

// The percentage as shown: ".667", "1.000".
std::string percentage_text(const WonLost& record);

}  // namespace league
