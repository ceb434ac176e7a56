// The PLAYOFFS view of LEAGUE STANDINGS: the bracket as it stands (data/playoffs.h),
// a line a game, the champion once the final counts. Read-only.
#pragma once

#include "data/playoffs.h"
#include "toolkit/screen.h"

namespace league {

// Draws the view in the box below the header (rows 7 to 23): the bracket's
// title, the game lines under their header, and where the bracket stands.
void draw_playoff_view(Screen& screen, const Bracket& bracket);

// The view under the LEAGUE STANDINGS header until ESC; the caller draws its own
// screen again afterwards.
void show_playoffs(Screen& screen, const Bracket& bracket);

}  // namespace league
