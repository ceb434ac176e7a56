// The PLAYOFFS view of LEAGUE STANDINGS: the bracket as it stands (data/playoffs.h),
// a line a game, the champion once the final counts. Read-only.
#pragma once

#include "data/playoffs.h"
#include "kickoff/standings.h"
#include "toolkit/screen.h"

namespace league {

// Draws the view in the box below the header (rows 7 to 23): the bracket's
// title, the game lines under their header, and where the bracket stands.
void draw_playoff_view(Screen& screen, const Bracket& bracket);

// The PLAYOFFS view of the standings screen (kickoff/standings.h): the league's
// bracket until ESC or another view's key, which it returns.
int run_playoff_view(const StandingsViewContext& view);

}  // namespace league
