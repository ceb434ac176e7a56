// LEAGUE STANDINGS: one screen of several views, kept in one table
// (standings_views): the franchises ranked by the points their starters scored
// this season, week by week, with the season's bench points, and for a chosen
// franchise the weekly points of each of its players; a week's results; with a
// schedule the won-lost table (kickoff/matchups.h).
//
// Read-only: the season's results come from data/season.h (read_standings).
// Nothing is written, and a missing FRAN.DAT is not created.
#pragma once

#include <string>
#include <vector>

#include "data/playoffs.h"
#include "data/schedule.h"
#include "data/season.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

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

// ---- The standings screen and its views ------------------------------------------

// What a view of the standings screen draws from, and the legend it shares
// with the other views: row 24 names the other views' keys, row 25 the view's
// own keys and ESC.
struct StandingsViewContext {
  Screen& screen;
  const Standings& standings;
  const Schedule& schedule;
  KeyList view_keys;                  // the other views' keys: each ends the view
  std::string views_line;             // "F3=RESULTS!F4=WON-LOST"
  std::string escape;                 // "ESC=MAIN-MENU", or back to the view the screen opened on
  const Bracket* playoffs = nullptr;  // the league's playoff bracket; null: it has no playoffs
  // Rows 24 and 25: the views, then `own_keys` (up to two "!"-separated items) and ESC.
  void show_legend(const std::string& own_keys) const;
  // ESC or another view's key: the view ends with it.
  bool ends_view(int key) const;
};

// A view runs until ESC or a key of another view and returns that key.
using StandingsViewRun = int (*)(const StandingsViewContext& view);

// One view of the standings screen. The screen opens on the playoffs' view once
// the regular season is over, else on the first view marked `opens` that the
// league has, else on the first; ESC there goes back to the main menu, in any
// other view to the view it opened on.
struct StandingsView {
  int key = 0;        // the key that shows it
  std::string word;   // the legend's word for it
  std::string title;  // the screen header's title while it is shown
  StandingsViewRun run = nullptr;
  bool needs_schedule = false;  // shown only in a league with a head-to-head schedule
  bool opens = false;
  bool needs_playoffs = false;     // shown only in a league with playoffs
  bool needs_waiver_rule = false;  // shown only in a league with a waiver rule (RULES.DAT)
};

// The views in their legend order.
const std::vector<StandingsView>& standings_views();

// LEAGUE STANDINGS: the views above. Uses lookup windows 1 and 3 and window 2
// for pop-ups; the caller has sized four windows with WININIT and draws its own
// screen again afterwards. The weeks below the block's WEEK count.
// `playoffs`, when given, is the league's bracket for the PLAYOFFS view.
void show_standings_screen(Screen& screen, const Standings& standings, const Schedule& schedule,
                           const Bracket* playoffs = nullptr);

// The standings screen of a points league (no schedule).
void show_standings(Screen& screen, const Standings& standings);

// POINTS BY WEEK: the ranked list, ENTER for a franchise's players, Left and
// Right for other weeks.
int run_points_view(const StandingsViewContext& view);

// A key as a legend names it ("F2").
std::string key_name(int key);

// The rows of the top-level lists end above the legend of the views.
constexpr int kViewListBottom = 23;

}  // namespace league
