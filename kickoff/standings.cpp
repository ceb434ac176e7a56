/*
 * Runs the standings screen as a loop over a table of views: each view gets a context with the
 * data and the keys that may end it, and returns the key it ended on, from which the loop picks
 * the next view. One test of what the league has decides both which keys the legend names and
 * which keys switch the view, so the two agree. The points view is built here as well, from two
 * row lists, the franchises and the players of one of them, which share one page of weeks.
 * Standings and schedule are held by reference and must outlive the screen.
 */
#include "kickoff/standings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/text.h"
#include "index/keyindex.h"
#include "kickoff/matchups.h"
#include "kickoff/playoff_view.h"
#include "kickoff/waiver_view.h"
#include "kickoff/week_results.h"
#include "toolkit/ecode_reporter.h"
#include "toolkit/row_list.h"
#include "toolkit/windows.h"

namespace league {

std::string season_cell(const PlayerPoints& player) {
  return FSTR(player.season_starter) + " (" + FSTR(player.season_bench) + ")";
}

// The starter field wins whenever it is not empty, so a starter with "0" shows 0 even if the bench
// field holds points. A field that yields no whole number counts as 0. `week` indexes the arrays
// unchecked, so the caller keeps it within kWeeks.
std::string week_cell(const PlayerPoints& player, int week) {
  const auto w = static_cast<std::size_t>(week);
  if (!player.STARTPTS[w].empty()) return FSTR(checked_whole_number(player.STARTPTS[w]).value_or(0));
  if (!player.BENCHPTS[w].empty()) return "(" + FSTR(checked_whole_number(player.BENCHPTS[w]).value_or(0)) + ")";
  return "";
}

// Pages start at weeks 1, 9 and so on. In week 9 the last week played is 8, and (8 - 1) / 8 * 8 +
// 1 gives page 1; in week 10 it is 9, which gives page 9. The clamp puts week 0 or 1, when nothing
// has been played, on the first page.
int first_week_of_page(int current_week) {
  const int last_played = std::clamp(current_week - 1, 1, kWeeks);
  return (last_played - 1) / kWeeksPerPage * kWeeksPerPage + 1;
}

// ---- The screens ---------------------------------------------------------------

namespace {

// Window 2 is where the lookup window opens its order menu.
constexpr WindowId kFranchiseWindow{1};
constexpr WindowId kPlayerWindow{3};
// Both lists keep their keys in one Indexes object, so each needs its own index number; the player
// window opens while the franchise list is still open, so it needs its own window too.
constexpr int kFranchiseIndex = 1;
constexpr int kPlayerIndex = 2;
constexpr int kPlaceDigits = 3;  // a row's place in the list, the index key
constexpr std::int32_t kStoreBytes = 64000;
constexpr int kTop = 7;  // below the header box
// The player window may cover row 24, because the keys of the other views do not work in it. The
// franchise list ends at kViewListBottom and leaves that row to the views' legend.
constexpr int kBottom = 24;
constexpr int kLeft = 1;
constexpr int kRight = 80;
const KeyList kPageKeys = {keycode::kLeft, keycode::kRight};
const std::string kPlayerLegend = "ESC=FRANCHISES!LEFT/RIGHT=WEEKS!UP/DN/PGUP/PGDN=SCROLL";

// The heading row of a lookup window takes the content width plus one gap, so
// each layout keeps to 77 of the 78 inside columns.
// Rank, name, eight weeks, season starter and bench points.
const ListColumns kFranchiseColumns = {{2, Align::Right}, {20, Align::Left}, {4, Align::Right}, {4, Align::Right},
                                       {4, Align::Right}, {4, Align::Right}, {4, Align::Right}, {4, Align::Right},
                                       {4, Align::Right}, {4, Align::Right}, {6, Align::Right}, {5, Align::Right}};
// Name, position (with the status letter), eight weeks, season points.
const ListColumns kPlayerColumns = {{20, Align::Left}, {4, Align::Left},  {4, Align::Right}, {4, Align::Right},
                                    {4, Align::Right}, {4, Align::Right}, {4, Align::Right}, {4, Align::Right},
                                    {4, Align::Right}, {4, Align::Right}, {9, Align::Right}};

RowListLayout list_layout(int index, WindowId window, int bottom, const ListColumns& columns,
                          const std::string& order_name, KeyList exit_keys) {
  return {index, kPlaceDigits, window, kTop, kLeft, bottom, kRight, columns, order_name, std::move(exit_keys)};
}

KeyList with_keys(KeyList keys, const KeyList& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The last page may hold fewer than eight weeks, so its end is capped at kWeeks.
std::string weeks_text(int first_week) {
  return "WEEKS " + FSTR(first_week) + " TO " + FSTR(std::min(first_week + kWeeksPerPage - 1, kWeeks));
}

// The points view: a franchise list, and over it a player list for the franchise chosen. The row
// callbacks capture `this` and read first_week_ and shown_ when they are called, so a page turn
// needs no reload, and the object must stay where it was built.
class StandingsScreen {
 public:
  // Members are initialised in the order of their declaration, not of this list: current_week_
  // must stay declared before first_week_, and screen_, reporter_ and indexes_ before the lists
  // that are built on them. Only the franchise list gets the view keys as exit keys; the player
  // list gets just the page keys.
  explicit StandingsScreen(const StandingsViewContext& view)
      : view_(view),
        screen_(view.screen),
        standings_(view.standings),
        reporter_(screen_),
        indexes_(reporter_, kStoreBytes),
        current_week_(checked_whole_number(view.screen.block.WEEK).value_or(0)),
        first_week_(first_week_of_page(current_week_)),
        franchises_(screen_, indexes_,
                    list_layout(kFranchiseIndex, kFranchiseWindow, kViewListBottom, kFranchiseColumns, "RANK",
                                with_keys(kPageKeys, view.view_keys)),
                    [this](std::size_t place, int row, WindowId window) {
                      fill_franchise_row(standings_[place], row, window);
                    }),
        players_(
            screen_, indexes_, list_layout(kPlayerIndex, kPlayerWindow, kBottom, kPlayerColumns, "POSITION", kPageKeys),
            [this](std::size_t place, int row, WindowId window) {
              // shown_ is null until show_players sets it, so the player list must not be loaded
              // or drawn before that.
              fill_player_row(shown_->players[place], row, window);
            },
            [this](WindowId window) { show_more_marks(screen_, window, shown_->players.size()); }) {}

  int run();

 private:
  std::vector<std::string> column_titles(bool franchises) const;
  void show_legend(const std::string& legend);
  bool turn_page(int key);
  void show_players(const FranchiseStanding& standing);
  void fill_franchise_row(const FranchiseStanding& standing, int row, WindowId window);
  void fill_player_row(const PlayerPoints& player, int row, WindowId window);
  std::string position_cell(const PlayerPoints& player) const;
  std::string franchise_week_cell(const FranchiseStanding& standing, int week) const;

  const StandingsViewContext& view_;
  Screen& screen_;
  const Standings& standings_;
  ScreenEcodeReporter reporter_;
  Indexes indexes_;
  int current_week_;
  int first_week_;
  const FranchiseStanding* shown_ = nullptr;  // whose players the player window lists
  const League tables_;                       // the position abbreviations
  RowList franchises_;
  RowList players_;
};

// Returns the key that ended the view, for show_standings_screen to act on. The legend is set
// again on each pass because the player window puts up its own.
int StandingsScreen::run() {
  franchises_.load(standings_.size());
  for (;;) {
    view_.show_legend("ENTER=PLAYERS!LEFT/RIGHT=WEEKS");
    const int key =
        franchises_.next_key("FRANCHISES BY STARTER POINTS, " + weeks_text(first_week_), column_titles(true));
    if (view_.ends_view(key)) {
      franchises_.close();
      return key;
    }
    // A page turn only changes first_week_; the next pass asks for a key again with new titles.
    if (turn_page(key)) continue;
    const std::optional<std::size_t> place = franchises_.chosen();
    // The list may have no chosen row, as when there are no franchises; ENTER then does nothing.
    if (key == keycode::kEnter && place) show_players(standings_[*place]);
  }
}

void StandingsScreen::show_players(const FranchiseStanding& standing) {
  // Set before the load, since the row callbacks find the players through it.
  shown_ = &standing;
  players_.load(standing.players.size());
  for (;;) {
    show_legend(kPlayerLegend);
    const int key = players_.next_key(standing.name + ": STARTER POINTS, (BENCH POINTS), " + weeks_text(first_week_),
                                      column_titles(false));
    // ESC closes only this window and goes back to the franchises; it does not end the view.
    if (key == keycode::kEsc) break;
    // The page is shared with the franchise list, which therefore comes back on the weeks last
    // looked at here.
    turn_page(key);
  }
  players_.close();
}

// Tells whether the key was Left or Right, even when there is no further page: Left on week 1
// changes nothing but still returns true. Steps are whole pages, so first_week_ stays the first
// week of a page.
bool StandingsScreen::turn_page(int key) {
  if (key == keycode::kRight && first_week_ + kWeeksPerPage <= kWeeks) {
    first_week_ += kWeeksPerPage;
  } else if (key == keycode::kLeft && first_week_ > kWeeksPerPage) {
    first_week_ -= kWeeksPerPage;
  } else {
    return key == keycode::kLeft || key == keycode::kRight;
  }
  return true;
}

void StandingsScreen::show_legend(const std::string& legend) {
  KEYLEGEND(screen_, {"", "", legend});
}

std::vector<std::string> StandingsScreen::column_titles(bool franchises) const {
  std::vector<std::string> titles =
      franchises ? std::vector<std::string>{"RK", "FRANCHISE"} : std::vector<std::string>{"PLAYER", "POS"};
  // Weeks past the season get an empty title instead of none, so that the count still matches the
  // column layout: 2 + 8 + 2 titles for franchises, 2 + 8 + 1 for players.
  for (int w = first_week_; w < first_week_ + kWeeksPerPage; ++w) titles.push_back(w <= kWeeks ? "WK" + FSTR(w) : "");
  if (franchises) {
    titles.insert(titles.end(), {"SEASON", "BENCH"});
  } else {
    titles.emplace_back("SEASON");
  }
  return titles;
}

// A week not yet played shows nothing rather than 0.
std::string StandingsScreen::franchise_week_cell(const FranchiseStanding& standing, int week) const {
  // Must come before the array access, as the last page can run past kWeeks.
  if (week > kWeeks) return "";
  const int points = standing.week_starter[static_cast<std::size_t>(week)];
  // With week 5 current, a 0 in week 4 shows as 0 and a 0 in week 5 as blank, but 12 points
  // already entered for week 5 do show.
  return (week < current_week_ || points != 0) ? FSTR(points) : "";
}

void StandingsScreen::fill_franchise_row(const FranchiseStanding& standing, int row, WindowId window) {
  SETCELL(screen_, FSTR(standing.rank), row, 1, window);
  SETCELL(screen_, standing.name, row, 2, window);
  for (int i = 0; i < kWeeksPerPage; ++i) {
    SETCELL(screen_, franchise_week_cell(standing, first_week_ + i), row, 3 + i, window);
  }
  SETCELL(screen_, FSTR(standing.season_starter), row, 3 + kWeeksPerPage, window);
  SETCELL(screen_, FSTR(standing.season_bench), row, 4 + kWeeksPerPage, window);
}

void StandingsScreen::fill_player_row(const PlayerPoints& player, int row, WindowId window) {
  SETCELL(screen_, player.NAME, row, 1, window);
  SETCELL(screen_, position_cell(player), row, 2, window);
  for (int i = 0; i < kWeeksPerPage; ++i) {
    const int week = first_week_ + i;
    // week_cell does not check its week, so the weeks past the season are left blank here.
    SETCELL(screen_, week <= kWeeks ? week_cell(player, week) : "", row, 3 + i, window);
  }
  SETCELL(screen_, season_cell(player), row, 3 + kWeeksPerPage, window);
}

// "QB", or "QB T" for a player who is no longer on the active roster.
std::string StandingsScreen::position_cell(const PlayerPoints& player) const {
  // Position 0 means no position is known to look up; only the status is left to show.
  if (player.position == 0) return player.STATUS;
  const std::string abbreviation = TRIM(tables_.POSABBR[static_cast<std::size_t>(player.position)]);
  return player.STATUS.empty() ? abbreviation : LJUST(abbreviation, 2) + " " + player.STATUS;
}

// The legend of the views: their keys and words, in the key attributes of the
// other legend rows.
void draw_views_line(Screen& screen, const std::string& views) {
  constexpr int kRow = 24;
  // The row is blanked first because the line of the previous view may have been longer.
  PRINTAT(screen, std::string(kScreenCols, ' '), kRow, 1, screen.LEGENDTEXTATTR, WindowId::Screen);
  int column = 3;
  for (const std::string& item : split_lines(views)) {
    if (item.empty()) continue;
    // The part before "=" takes the key colour, the rest from "=" on the text colour; an item
    // without "=" is drawn wholly as a key.
    const std::size_t equals = item.find('=');
    const std::string key = item.substr(0, equals);
    PRINTAT(screen, key, kRow, column, screen.LEGENDKEYATTR, WindowId::Screen);
    if (equals != std::string::npos) {
      PRINTAT(screen, item.substr(equals), kRow, column + static_cast<int>(key.size()), screen.LEGENDTEXTATTR,
              WindowId::Screen);
    }
    // Three blanks separate the items: "F3=RESULTS" is ten characters long, so from column 3 the
    // next one starts at 16.
    column += static_cast<int>(item.size()) + 3;
  }
}

// Whether this league has the view. A need that is not set never hides it, and the waiver rule is
// looked up only for a view that asks for it.
bool offered(const StandingsView& view, const Schedule& schedule, const Bracket* playoffs) {
  if (view.needs_waiver_rule && !league_has_waiver_rule()) return false;
  return (!view.needs_schedule || !schedule.empty()) && (!view.needs_playoffs || playoffs != nullptr);
}

// Once the regular season is over the playoffs are what the league looks at.
bool opens_now(const StandingsView& view, const Bracket* playoffs) {
  return view.needs_playoffs && playoffs != nullptr && playoffs->seeds_final;
}

// The view the screen opens on: the playoffs once the regular season is over,
// else the first marked `opens` the league has, else the first it has.
std::size_t opening_view(const std::vector<StandingsView>& views, const Schedule& schedule, const Bracket* playoffs) {
  // A first pass of its own, since the playoffs stand later in the table than the view marked
  // `opens`, which would otherwise win.
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (opens_now(views[i], playoffs)) return i;
  }
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < views.size(); ++i) {
    if (!offered(views[i], schedule, playoffs)) continue;
    if (views[i].opens) return i;
    if (!first) first = i;
  }
  // With the present table, a league without a schedule opens on POINTS and one with a schedule on
  // WON-LOST, unless the playoff seeds are final.
  return first.value_or(0);
}

// Builds what one run of a view needs. In a league with no schedule, playoffs or waiver rule,
// POINTS gets "F3=RESULTS" and "ESC=MAIN-MENU", while RESULTS gets "F2=POINTS" and "ESC=POINTS".
StandingsViewContext view_context(Screen& screen, const Standings& standings, const Schedule& schedule,
                                  const Bracket* playoffs, std::size_t shown, std::size_t opened) {
  const std::vector<StandingsView>& views = standings_views();
  StandingsViewContext view{screen, standings, schedule, {}, "", "", playoffs};
  for (std::size_t i = 0; i < views.size(); ++i) {
    // The view on screen is left out, so its own key does not end it.
    if (i == shown || !offered(views[i], schedule, playoffs)) continue;
    view.view_keys.push_back(views[i].key);
    view.views_line += (view.views_line.empty() ? "" : "!") + key_name(views[i].key) + "=" + views[i].word;
  }
  view.escape = "ESC=" + (shown == opened ? std::string("MAIN-MENU") : views[opened].word);
  return view;
}

}  // namespace

std::string key_name(int key) {
  // Relies on the function keys having consecutive codes: kF1 + 1 becomes "F2". Other keys are
  // given as their number.
  if (key >= keycode::kF1 && key <= keycode::kF10) return "F" + FSTR(key - keycode::kF1 + 1);
  return FSTR(key);
}

bool StandingsViewContext::ends_view(int key) const {
  return key == keycode::kEsc || std::find(view_keys.begin(), view_keys.end(), key) != view_keys.end();
}

void StandingsViewContext::show_legend(const std::string& own_keys) const {
  draw_views_line(screen, views_line);
  std::vector<std::string> items = split_lines(own_keys);
  // Exactly two items, padded with empty ones, so that both can be indexed below and ESC keeps the
  // third place; a further item would be dropped.
  items.resize(2);
  KEYLEGEND(screen, {"", "", items[0] + "!" + items[1] + "!" + escape});
}

// Built once and kept, so references to its entries stay valid. A view is known elsewhere by its
// position here. The first entry needs nothing of the league, which makes it a sound fallback for
// opening_view, and each key must be unique. Flags left out are false; the fourth one is
// needs_waiver_rule.
const std::vector<StandingsView>& standings_views() {
  static const std::vector<StandingsView> views = {
      // key           word        title             draws it          needs schedule, opens, needs playoffs
      {keycode::kF1 + 1, "POINTS", "POINTS BY WEEK", run_points_view, false, false},
      {keycode::kF1 + 2, "RESULTS", "WEEK RESULTS", run_results_view, false, false},
      {keycode::kF1 + 3, "WON-LOST", "HEAD TO HEAD", run_won_lost_view, true, true},
      {keycode::kF1 + 4, "PLAYOFFS", "PLAYOFFS", run_playoff_view, false, false, true},
      {keycode::kF1 + 5, "WAIVERS", "WAIVER ORDER", run_waiver_view, false, false, false, true},
  };
  return views;
}

void show_standings_screen(Screen& screen, const Standings& standings, const Schedule& schedule,
                           const Bracket* playoffs) {
  const std::vector<StandingsView>& views = standings_views();
  // Fixed for the whole visit: ESC leads back to this view from the others, and from it to the
  // caller.
  const std::size_t opened = opening_view(views, schedule, playoffs);
  std::size_t shown = opened;
  for (;;) {
    // Built afresh for each view, as the keys offered and the meaning of ESC depend on which one
    // is shown.
    const StandingsViewContext view = view_context(screen, standings, schedule, playoffs, shown, opened);
    SCREENHEADER(screen, "LEAGUE STANDINGS - " + views[shown].title);
    const int key = views[shown].run(view);
    if (key == keycode::kEsc && shown == opened) return;
    if (key == keycode::kEsc) {
      shown = opened;
      continue;
    }
    // A key that matches no offered view leaves `shown` as it is, and the same view runs again.
    for (std::size_t i = 0; i < views.size(); ++i) {
      if (views[i].key == key && offered(views[i], schedule, playoffs)) shown = i;
    }
  }
}

void show_standings(Screen& screen, const Standings& standings) {
  // The empty schedule hides WON-LOST, and the null default for the bracket hides PLAYOFFS.
  show_standings_screen(screen, standings, Schedule{});
}

int run_points_view(const StandingsViewContext& view) {
  // A new screen object for each run, so coming back to this view starts again at the page of the
  // last week played.
  return StandingsScreen(view).run();
}

}  // namespace league
