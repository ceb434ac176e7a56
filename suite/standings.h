// LEAGUE STANDINGS: the franchises ranked by the points their starters scored
// this season, week by week, with the season's bench points; and for a chosen
// franchise the weekly points of each of its players.
//
// Read-only: the points come from FRAN.DAT (STARTPTS and BENCHPTS of every
// record that is not deleted, the records of players who have since been traded,
// claimed or waived included, since their points were scored for the franchise);
// the franchise names from the franchise-name table. Nothing is written, and a
// missing FRAN.DAT is not created.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "index/keyindex.h"
#include "toolkit/lookup.h"
#include "toolkit/screen.h"

namespace league {

// One FRAN.DAT record's points.
struct PlayerPoints {
  long record = 0;
  std::string NAME;
  int position = 0;  // code 1..9
  std::string STATUS;
  std::array<std::string, kWeeks + 1> STARTPTS{};  // week 1..20 as stored (trailing blanks removed)
  std::array<std::string, kWeeks + 1> BENCHPTS{};
  int season_starter = 0;
  int season_bench = 0;
};

struct FranchiseStanding {
  int franchise = 0;  // number 1..NFRAN
  std::string name;
  std::array<int, kWeeks + 1> week_starter{};  // starter points of week 1..20
  int season_starter = 0;
  int season_bench = 0;
  int rank = 0;                       // 1 = most starter points; equal points share a rank
  std::vector<PlayerPoints> players;  // by position code, then name
};

// The franchises, ranked (most season starter points first; equal points keep
// the franchise order).
using Standings = std::vector<FranchiseStanding>;

// Reads FRAN.DAT (DATAPATH followed by FRAN.DAT, opened under file number
// `fileno` and closed again) and ranks the franchises of the table.
Standings read_standings(Files& files, int fileno, const League& league, const HandOver& block);

// Ranks franchises whose points are filled in (sets rank and sorts).
void rank_franchises(Standings& standings);

// What a week cell of a player shows: his starter points, or his bench points in
// parentheses, or nothing when neither field holds a value.
std::string week_cell(const PlayerPoints& player, int week);

// Weeks per page of the standings screens, and the first week of the page that
// holds the last week played before `current_week`.
constexpr int kWeeksPerPage = 8;
int first_week_of_page(int current_week);
// A player's season: starter points and, in parentheses, bench points.
std::string season_cell(const PlayerPoints& player);

// The standings screens: the ranked list, ENTER for a franchise's players, Left
// and Right for other weeks, ESC back. Uses lookup windows 1 and 3 and window 2
// for the order menu; the caller has sized four windows with WININIT and draws
// its own screen again afterwards.
void show_standings(Screen& screen, const Standings& standings);

}  // namespace league
