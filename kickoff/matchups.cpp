/*
 * Shows the head-to-head records as a ranked list and, on ENTER, the weekly matchups of the
 * franchise under the bar. HeadToHeadScreen ranks the franchises once when it is built; run then
 * loops over the record list, and show_matchups runs a second loop inside it until ESC. Both lists
 * draw their rows through callbacks that look up a place in the ranked_ or matchups_ vector, so
 * each vector must be filled before its list is loaded. The same last counted week limits the
 * ranking, the results and the titles. matchup_cells makes the texts of a matchup row without
 * touching the screen.
 */
#include "kickoff/matchups.h"

#include <algorithm>
#include <optional>

#include "data/text.h"
#include "index/keyindex.h"
#include "kickoff/standings.h"
#include "toolkit/ecode_reporter.h"
#include "toolkit/row_list.h"
#include "toolkit/windows.h"

namespace league {
namespace {

constexpr WindowId kRecordWindow{1};  // window 2 is the lookup window's order menu
constexpr WindowId kMatchupWindow{3};
constexpr int kRecordIndex = 1;
// Differs from kRecordIndex because both lists live in the same Indexes object, and the record
// list stays loaded while the matchups are shown.
constexpr int kMatchupIndex = 2;
constexpr int kPlaceDigits = 3;  // a row's place in the list, the index key
constexpr std::int32_t kStoreBytes = 16000;
constexpr int kTop = 7;
constexpr int kBottom = 24;

// Rank, name, won, lost, tied, percentage, points for and against, streak.
const ListColumns kRecordColumns = {{2, Align::Right}, {20, Align::Left}, {3, Align::Right},
                                    {3, Align::Right}, {3, Align::Right}, {5, Align::Right},
                                    {6, Align::Right}, {6, Align::Right}, {4, Align::Right}};
// Week, opponent, score, result.
const ListColumns kMatchupColumns = {{2, Align::Right}, {20, Align::Left}, {9, Align::Right}, {4, Align::Left}};

// Built per view, as the keys that switch views come from the caller; the matchup list below takes
// none and can be a constant.
RowListLayout record_list(const KeyList& view_keys) {
  return {kRecordIndex, 3, kRecordWindow, kTop, 9, kViewListBottom, 72, kRecordColumns, "RANK", view_keys};
}
const RowListLayout kMatchupList{kMatchupIndex, kPlaceDigits, kMatchupWindow,  kTop,   17,
                                 kBottom,       64,           kMatchupColumns, "WEEK", {}};

// The last week that holds a game: the weeks after it have nothing to show.
int last_scheduled_week(const Schedule& schedule) {
  // Weeks index the schedule directly, so slot 0 is not looked at. The search runs backwards and
  // stops at the first week with games; a schedule without games gives 0.
  for (int w = kWeeks; w >= 1; --w) {
    if (!schedule.weeks[static_cast<std::size_t>(w)].empty()) return w;
  }
  return 0;
}

// The pointer leads into the caller's standings and holds only while they are unchanged; nullptr
// means that no franchise has the number.
const FranchiseStanding* franchise_numbered(const Standings& standings, int franchise) {
  const auto found = std::find_if(standings.begin(), standings.end(),
                                  [&](const FranchiseStanding& s) { return s.franchise == franchise; });
  return found == standings.end() ? nullptr : &*found;
}

// Members are initialised in the order they are declared, and later ones use earlier ones:
// reporter_ before indexes_, last_week_ before ranked_, and these before the lists. Keep that
// order when adding fields. The row callbacks capture this, so an object must stay where it was
// built and not be copied.
class HeadToHeadScreen {
 public:
  explicit HeadToHeadScreen(const StandingsViewContext& view)
      : view_(view),
        screen_(view.screen),
        standings_(view.standings),
        schedule_(view.schedule),
        reporter_(screen_),
        indexes_(reporter_, kStoreBytes),
        last_week_(last_counted_week(checked_whole_number(screen_.block.WEEK).value_or(0))),
        ranked_(rank_head_to_head(standings_, schedule_, last_week_)),
        records_(
            screen_, indexes_, record_list(view.view_keys),
            [this](std::size_t place, int row, WindowId window) { fill_record_row(ranked_[place], row, window); },
            [this](WindowId window) { show_more_marks(screen_, window, ranked_.size()); }),
        matchup_rows_(
            screen_, indexes_, kMatchupList,
            [this](std::size_t place, int row, WindowId window) { fill_matchup_row(matchups_[place], row, window); },
            [this](WindowId window) { show_more_marks(screen_, window, matchups_.size()); }) {}

  int run();

 private:
  void show_matchups(const HeadToHeadStanding& standing);
  std::string through_text() const;
  void fill_record_row(const HeadToHeadStanding& standing, int row, WindowId window);
  void fill_matchup_row(const Matchup& matchup, int row, WindowId window);

  // Held by reference, like the screen, standings and schedule taken from it; the caller's context
  // must outlive this object.
  const StandingsViewContext& view_;
  Screen& screen_;
  const Standings& standings_;
  const Schedule& schedule_;
  ScreenEcodeReporter reporter_;
  Indexes indexes_;
  int last_week_;
  std::vector<HeadToHeadStanding> ranked_;
  // Replaced at each call of show_matchups, and read by place from the row callback.
  std::vector<Matchup> matchups_;  // of the franchise shown
  RowList records_;
  RowList matchup_rows_;
};

// The ranked records until ESC or another view's key, which it returns; the
// window is closed.
int HeadToHeadScreen::run() {
  records_.load(ranked_.size());
  for (;;) {
    // Set again on every turn, because show_matchups puts its own legend in its place.
    view_.show_legend("ENTER=MATCHUPS!");
    const int key = records_.next_key("HEAD TO HEAD, " + through_text(),
                                      {"RK", "FRANCHISE", "W", "L", "T", "PCT", "PF", "PA", "STRK"});
    if (view_.ends_view(key)) {
      records_.close();
      return key;
    }
    // The place may be empty, and ENTER then just goes round the loop again.
    const std::optional<std::size_t> place = records_.chosen();
    if (key == keycode::kEnter && place) show_matchups(ranked_[*place]);
  }
}

void HeadToHeadScreen::show_matchups(const HeadToHeadStanding& standing) {
  matchups_ = matchups_of(standings_, schedule_, standing.franchise, last_week_);
  // Drops the weeks after the last scheduled game: 20 entries with the last game in week 14 leave
  // 14. The min keeps resize from adding blank matchups to a shorter list. The cut is by count, so
  // it relies on one entry per week from week 1 on.
  matchups_.resize(std::min(matchups_.size(), static_cast<std::size_t>(last_scheduled_week(schedule_))));
  matchup_rows_.load(matchups_.size());
  for (;;) {
    KEYLEGEND(screen_, {"", "", "ESC=FRANCHISES!!"});
    const int key =
        matchup_rows_.next_key(standing.name + ": MATCHUPS, " + through_text(), {"WK", "OPPONENT", "SCORE", "RES"});
    // Other keys that next_key hands back are ignored here, so the user returns to the records
    // before changing views.
    if (key == keycode::kEsc) break;
  }
  matchup_rows_.close();
}

std::string HeadToHeadScreen::through_text() const {
  return last_week_ == 0 ? "NO WEEK PLAYED YET" : "THROUGH WEEK " + FSTR(last_week_);
}

void HeadToHeadScreen::fill_record_row(const HeadToHeadStanding& standing, int row, WindowId window) {
  const WonLost& record = standing.record;
  const std::vector<std::string> cells{
      FSTR(standing.rank), standing.name,           FSTR(record.won),        FSTR(record.lost),
      FSTR(record.tied),   percentage_text(record), FSTR(record.points_for), FSTR(record.points_against),
      record.streak};
  // The cells follow the order of kRecordColumns and of the headings in run, so a new column must
  // be added in all three. Screen columns count from 1.
  for (std::size_t i = 0; i < cells.size(); ++i) SETCELL(screen_, cells[i], row, static_cast<int>(i + 1), window);
}

void HeadToHeadScreen::fill_matchup_row(const Matchup& matchup, int row, WindowId window) {
  const MatchupCells cells = matchup_cells(standings_, schedule_, matchup, last_week_);
  SETCELL(screen_, FSTR(matchup.week), row, 1, window);
  SETCELL(screen_, cells.opponent, row, 2, window);
  SETCELL(screen_, cells.score, row, 3, window);
  SETCELL(screen_, cells.result, row, 4, window);
}

}  // namespace

MatchupCells matchup_cells(const Standings& standings, const Schedule& schedule, const Matchup& matchup,
                           int last_week) {
  MatchupCells cells;
  const FranchiseStanding* opponent = franchise_numbered(standings, matchup.opponent);
  if (opponent == nullptr) {
    // The range is tested first, since the week is then used as an index.
    const bool week_has_games =
        matchup.week >= 1 && matchup.week <= kWeeks && !schedule.weeks[static_cast<std::size_t>(matchup.week)].empty();
    // Without an opponent the franchise rests if others play that week; in a week without games
    // all cells stay empty.
    if (week_has_games) cells.opponent = "REST";
    return cells;
  }
  cells.opponent = opponent->name;
  // Later weeks name just the opponent: with last_week 5, the row of week 6 has no score or
  // result.
  if (matchup.week <= last_week) {
    cells.score = FSTR(matchup.points) + " - " + FSTR(matchup.opponent_points);
    cells.result = std::string(1, matchup.result);
  }
  return cells;
}

void show_head_to_head(Screen& screen, const Standings& standings, const Schedule& schedule) {
  // Opens the standings screen and not the class above, which needs a StandingsViewContext and is
  // reached through run_won_lost_view.
  show_standings_screen(screen, standings, schedule);
}

int run_won_lost_view(const StandingsViewContext& view) {
  // The temporary lives until run has returned, so its lists and indexes last as long as the view;
  // the key that ended the view goes back to the caller.
  return HeadToHeadScreen(view).run();
}

}  // namespace league
