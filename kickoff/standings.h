// LEAGUE STANDINGS: the franchises ranked by the points their starters scored
// this season, week by week, with the season's bench points; and for a chosen
// franchise the weekly points of each of its players.
//
// Read-only: the season's results come from data/season.h (read_standings).
// Nothing is written, and a missing FRAN.DAT is not created.
#pragma once

#include <string>

#include "data/season.h"
#include "toolkit/screen.h"

namespace league {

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
