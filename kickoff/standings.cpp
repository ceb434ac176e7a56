#include "kickoff/standings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "data/text.h"
#include "index/keyindex.h"
#include "toolkit/ecode_reporter.h"
#include "toolkit/row_list.h"
#include "toolkit/windows.h"

namespace league {

std::string season_cell(const PlayerPoints& player) {
  return FSTR(player.season_starter) + " (" + FSTR(player.season_bench) + ")";
}

std::string week_cell(const PlayerPoints& player, int week) {
  const auto w = static_cast<std::size_t>(week);
  if (!player.STARTPTS[w].empty()) return FSTR(checked_whole_number(player.STARTPTS[w]).value_or(0));
  if (!player.BENCHPTS[w].empty()) return "(" + FSTR(checked_whole_number(player.BENCHPTS[w]).value_or(0)) + ")";
  return "";
}

int first_week_of_page(int current_week) {
  const int last_played = std::clamp(current_week - 1, 1, kWeeks);
  return (last_played - 1) / kWeeksPerPage * kWeeksPerPage + 1;
}

// ---- The screens ---------------------------------------------------------------

namespace {

// Window 2 is where the lookup window opens its order menu.
constexpr WindowId kFranchiseWindow{1};
constexpr WindowId kPlayerWindow{3};
constexpr int kFranchiseIndex = 1;
constexpr int kPlayerIndex = 2;
constexpr int kPlaceDigits = 3;  // a row's place in the list, the index key
constexpr std::int32_t kStoreBytes = 64000;
constexpr int kTop = 7;  // below the header box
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

RowListLayout list_layout(int index, WindowId window, const ListColumns& columns, const std::string& order_name) {
  return {index, kPlaceDigits, window, kTop, kLeft, kBottom, kRight, columns, order_name, kPageKeys};
}

std::string weeks_text(int first_week) {
  return "WEEKS " + FSTR(first_week) + " TO " + FSTR(std::min(first_week + kWeeksPerPage - 1, kWeeks));
}

class StandingsScreen {
 public:
  StandingsScreen(Screen& screen, const Standings& standings)
      : screen_(screen),
        standings_(standings),
        reporter_(screen),
        indexes_(reporter_, kStoreBytes),
        current_week_(checked_whole_number(screen.block.WEEK).value_or(0)),
        first_week_(first_week_of_page(current_week_)),
        franchises_(screen, indexes_, list_layout(kFranchiseIndex, kFranchiseWindow, kFranchiseColumns, "RANK"),
                    [this](std::size_t place, int row, WindowId window) {
                      fill_franchise_row(standings_[place], row, window);
                    }),
        players_(
            screen, indexes_, list_layout(kPlayerIndex, kPlayerWindow, kPlayerColumns, "POSITION"),
            [this](std::size_t place, int row, WindowId window) {
              fill_player_row(shown_->players[place], row, window);
            },
            [this](WindowId window) { show_more_marks(screen_, window, shown_->players.size()); }) {}

  void run();

 private:
  std::vector<std::string> column_titles(bool franchises) const;
  void show_legend(const std::string& legend);
  bool turn_page(int key);
  void show_players(const FranchiseStanding& standing);
  void fill_franchise_row(const FranchiseStanding& standing, int row, WindowId window);
  void fill_player_row(const PlayerPoints& player, int row, WindowId window);
  std::string position_cell(const PlayerPoints& player) const;
  std::string franchise_week_cell(const FranchiseStanding& standing, int week) const;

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

void StandingsScreen::run() {
  SCREENHEADER(screen_, "LEAGUE STANDINGS");
  franchises_.load(standings_.size());
  for (;;) {
    show_legend("ENTER=PLAYERS!LEFT/RIGHT=WEEKS!ESC=MAIN-MENU");
    const int key =
        franchises_.next_key("FRANCHISES BY STARTER POINTS, " + weeks_text(first_week_), column_titles(true));
    if (key == keycode::kEsc) break;
    if (turn_page(key)) continue;
    const std::optional<std::size_t> place = franchises_.chosen();
    if (key == keycode::kEnter && place) show_players(standings_[*place]);
  }
  franchises_.close();
}

void StandingsScreen::show_players(const FranchiseStanding& standing) {
  shown_ = &standing;
  players_.load(standing.players.size());
  for (;;) {
    show_legend(kPlayerLegend);
    const int key = players_.next_key(standing.name + ": STARTER POINTS, (BENCH POINTS), " + weeks_text(first_week_),
                                      column_titles(false));
    if (key == keycode::kEsc) break;
    turn_page(key);
  }
  players_.close();
}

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
  if (week > kWeeks) return "";
  const int points = standing.week_starter[static_cast<std::size_t>(week)];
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
    SETCELL(screen_, week <= kWeeks ? week_cell(player, week) : "", row, 3 + i, window);
  }
  SETCELL(screen_, season_cell(player), row, 3 + kWeeksPerPage, window);
}

// "QB", or "QB T" for a player who is no longer on the active roster.
std::string StandingsScreen::position_cell(const PlayerPoints& player) const {
  if (player.position == 0) return player.STATUS;
  const std::string abbreviation = TRIM(tables_.POSABBR[static_cast<std::size_t>(player.position)]);
  return player.STATUS.empty() ? abbreviation : LJUST(abbreviation, 2) + " " + player.STATUS;
}

}  // namespace

void show_standings(Screen& screen, const Standings& standings) {
  StandingsScreen(screen, standings).run();
}

}  // namespace league
