// The WON-LOST view of LEAGUE STANDINGS in a league with a head-to-head
// schedule: the franchises ranked by their won-lost records (data/season.h),
// and for a chosen franchise its matchups week by week with both scores. The
// other views are those of kickoff/standings.h. Read-only.
#pragma once

#include <string>

#include "data/schedule.h"
#include "data/season.h"
#include "kickoff/standings.h"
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

// The standings screen of a league with a schedule, opening on the won-lost
// view (show_standings_screen).
void show_head_to_head(Screen& screen, const Standings& standings, const Schedule& schedule);

// WON-LOST: the records, ENTER for a franchise's matchups. Lookup windows 1
// and 3, window 2 for the order menu. The weeks below the block's WEEK count.
int run_won_lost_view(const StandingsViewContext& view);

}  // namespace league
