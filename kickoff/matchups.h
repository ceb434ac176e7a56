// LEAGUE STANDINGS of a league with a head-to-head schedule: the franchises
// ranked by their won-lost records (data/season.h), and for a chosen franchise
// its matchups week by week with both scores. F2 shows the standings by points
// week by week (kickoff/standings.h). Read-only.
#pragma once

#include <string>

#include "data/schedule.h"
#include "data/season.h"
#include "toolkit/screen.h"

namespace league {

// The cells of a franchise's matchup row: the opponent ("REST" while it rests,
// empty in a week without games), "own - opponent" once the week counts, and the
// result letter.
struct MatchupCells {
  std::string opponent;
  std::string score;
  std::string result;
};
MatchupCells matchup_cells(const Standings& standings, const Schedule& schedule, const Matchup& matchup, int last_week);

// The screens: lookup windows 1 and 3, window 2 for the order menu; the caller
// has sized four windows with WININIT and draws its own screen afterwards. The
// weeks below the block's WEEK count.
void show_head_to_head(Screen& screen, const Standings& standings, const Schedule& schedule);

}  // namespace league
