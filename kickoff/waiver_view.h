// WAIVERS, a view of the standings screen in a league with a waiver rule: each
// franchise's place in the waiver order, and with a budget what it has left.
// Read-only: RULES.DAT, CLAIMS.DAT and the standings the screen shows.
#pragma once

#include <string>
#include <vector>

#include "data/claims_process.h"
#include "kickoff/standings.h"

namespace league {

// The view's lines: each place, franchise and (BUDGET) budget left.
std::vector<std::string> waiver_order_lines(const std::vector<WaiverPlace>& places,
                                            const std::vector<std::string>& franchises, int budget);

// Whether the league in the working directory has a waiver rule (the view is
// offered only then).
bool league_has_waiver_rule();

int run_waiver_view(const StandingsViewContext& view);

}  // namespace league
