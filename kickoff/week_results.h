// A counted week's results as the menu program shows them: the scoreboard of
// data/scoreboard.h (the games with both scores, the winner marked with "*",
// ties and the franchises that rest; a playoff game with what it is played for,
// the byes of its round) or, in a points league, the week's ranking and any
// playoff games; then the recap, one line per item. The standings screen's WEEK n
// RESULTS view and the box after the weekly update show the same lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/league.h"
#include "data/scoreboard.h"
#include "data/season.h"
#include "kickoff/standings.h"
#include "toolkit/screen.h"

namespace league {

// The widest line of the results: they fit a window of 80 columns.
constexpr std::size_t kResultsWidth = 74;

// The lines of the scoreboard, each at most kResultsWidth characters, with the
// franchises' names from `standings` and the positions' abbreviations from
// `tables`.
std::vector<std::string> week_results_lines(const Scoreboard& board, const Standings& standings, const League& tables);

// WEEK n RESULTS, a view of the standings screen: the last week played first,
// Left and Right for the weeks before and after it (1 to the last week played).
// Window 1.
int run_results_view(const StandingsViewContext& view);

// After the weekly update (or a correction) of `week`: a box titled "RESULTS OF
// WEEK n" with its results, until a key is pressed; the screen under it comes
// back. Nothing when the week does not count. Uses window 2.
void show_results_box(Screen& screen, const Standings& standings, const Schedule& schedule,
                      const std::optional<PlayoffRule>& playoffs, int week, int last_week);

// A box of text lines under a title, centred, closed by any key; the screen
// under it comes back. More lines than fit are paged with PgDn and PgUp (the
// last line then tells), and `closing` is the line at its foot ("PRESS ANY KEY").
// Returns the key that closed it.
int show_lines_box(Screen& screen, const std::string& title, const std::vector<std::string>& lines,
                   const std::string& closing, WindowId window, int scheme);

}  // namespace league
