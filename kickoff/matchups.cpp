#include "kickoff/matchups.h"

#include <algorithm>

#include "data/text.h"
#include "index/keyindex.h"
#include "kickoff/standings.h"
#include "toolkit/ecode_reporter.h"
#include "toolkit/lookup.h"
#include "toolkit/windows.h"

namespace league {
namespace {

constexpr WindowId kRecordWindow{1};  // window 2 is the lookup window's order menu
constexpr WindowId kMatchupWindow{3};
constexpr int kRecordIndex = 1;
constexpr int kMatchupIndex = 2;
constexpr int kSequenceChars = 3;
constexpr int kEntryLength = kSequenceChars + 4;
constexpr std::int32_t kStoreBytes = 16000;
constexpr int kRecordLayout = 1;
constexpr int kMatchupLayout = 2;
constexpr int kF2 = keycode::kF1 + 1;
const KeyList kPointsKey = {kF2};

// Rank, name, won, lost, tied, percentage, points for and against, streak.
const ListColumns kRecordColumns = {{2, Align::Right}, {20, Align::Left}, {3, Align::Right},
                                    {3, Align::Right}, {3, Align::Right}, {5, Align::Right},
                                    {6, Align::Right}, {6, Align::Right}, {4, Align::Right}};
// Week, opponent, score, result.
const ListColumns kMatchupColumns = {{2, Align::Right}, {20, Align::Left}, {9, Align::Right}, {4, Align::Left}};

std::string sequence_key(int place) {
  std::string digits = FSTR(place);
  return std::string(static_cast<std::size_t>(kSequenceChars) - digits.size(), '0') + digits;
}

const FranchiseStanding* franchise_numbered(const Standings& standings, int franchise) {
  const auto found = std::find_if(standings.begin(), standings.end(),
                                  [&](const FranchiseStanding& s) { return s.franchise == franchise; });
  return found == standings.end() ? nullptr : &*found;
}

class HeadToHeadScreen : public LookupCallbacks {
 public:
  HeadToHeadScreen(Screen& screen, const Standings& standings, const Schedule& schedule)
      : screen_(screen),
        standings_(standings),
        schedule_(schedule),
        reporter_(screen),
        indexes_(reporter_, kStoreBytes),
        last_week_(last_counted_week(checked_whole_number(screen.block.WEEK).value_or(0))),
        ranked_(rank_head_to_head(standings, schedule, last_week_)) {}

  void run();

 private:
  void LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) override;
  std::string QUICKGOTO(int, int) override { return ""; }

  void load_index(int index, std::size_t rows);
  LookupArgs lookup_args(int layout, bool open, const std::string& start_key, int bar_row) const;
  void show_matchups(const HeadToHeadStanding& standing);
  void fill_record_row(const HeadToHeadStanding& standing, int row, WindowId window);
  void fill_matchup_row(const Matchup& matchup, int row, WindowId window);

  Screen& screen_;
  const Standings& standings_;
  const Schedule& schedule_;
  ScreenEcodeReporter reporter_;
  Indexes indexes_;
  int last_week_;
  std::vector<HeadToHeadStanding> ranked_;
  std::string shown_name_;
  std::vector<Matchup> matchups_;  // of the franchise shown
};

void HeadToHeadScreen::run() {
  for (bool again = true; again;) {
    again = false;
    SCREENHEADER(screen_, "LEAGUE STANDINGS");
    load_index(kRecordIndex, ranked_.size());
    bool open = true;
    std::string start_key;
    int bar_row = 1;
    for (;;) {
      KEYLEGEND(screen_, {"", "", "ENTER=MATCHUPS!F2=POINTS BY WEEK!ESC=MAIN-MENU"});
      LookupArgs args = lookup_args(kRecordLayout, open, start_key, bar_row);
      const int key = WINDLKUP(screen_, indexes_, *this, args);
      open = false;
      start_key = screen_.TOPKEY;
      bar_row = screen_.PICKROW;
      if (key == keycode::kEsc) break;
      if (key == kF2) {
        WINCLOSE(screen_, kRecordWindow);
        show_standings(screen_, standings_);
        again = true;
        break;
      }
      const std::int32_t place = window_entry(screen_, kRecordWindow).ROWREC[static_cast<std::size_t>(bar_row)];
      if (key == keycode::kEnter && place != 0) show_matchups(ranked_[static_cast<std::size_t>(place - 1)]);
    }
    if (!again) WINCLOSE(screen_, kRecordWindow);
  }
}

void HeadToHeadScreen::show_matchups(const HeadToHeadStanding& standing) {
  shown_name_ = standing.name;
  matchups_ = matchups_of(standings_, schedule_, standing.franchise, last_week_);
  load_index(kMatchupIndex, matchups_.size());
  bool open = true;
  std::string start_key;
  int bar_row = 1;
  for (;;) {
    KEYLEGEND(screen_, {"", "", "ESC=FRANCHISES!!"});
    LookupArgs args = lookup_args(kMatchupLayout, open, start_key, bar_row);
    const int key = WINDLKUP(screen_, indexes_, *this, args);
    open = false;
    start_key = screen_.TOPKEY;
    bar_row = screen_.PICKROW;
    if (key == keycode::kEsc) break;
  }
  WINCLOSE(screen_, kMatchupWindow);
}

void HeadToHeadScreen::load_index(int index, std::size_t rows) {
  indexes_.IDXCREATE(kEntryLength, index, std::max<int>(1, static_cast<int>(rows)));
  for (std::size_t i = 0; i < rows; ++i) {
    const int place = static_cast<int>(i + 1);
    indexes_.IDXAPPEND(index, kEntryLength, sequence_key(place), place);
  }
  indexes_.IDXSORT(index, 1, kSequenceChars);
}

LookupArgs HeadToHeadScreen::lookup_args(int layout, bool open, const std::string& start_key, int bar_row) const {
  const bool records = layout == kRecordLayout;
  LookupArgs args;
  args.variant = LookupVariant::Update;
  args.index = records ? kRecordIndex : kMatchupIndex;
  args.entry_length = kEntryLength;
  args.linefill.layout = layout;
  args.columns = records ? kRecordColumns : kMatchupColumns;
  args.column_gap = 1;
  const std::string through = last_week_ == 0 ? "NO WEEK PLAYED YET" : "THROUGH WEEK " + FSTR(last_week_);
  args.title = records ? "HEAD TO HEAD, " + through : shown_name_ + ": MATCHUPS, " + through;
  args.column_titles = records ? std::vector<std::string>{"RK", "FRANCHISE", "W", "L", "T", "PCT", "PF", "PA", "STRK"}
                               : std::vector<std::string>{"WK", "OPPONENT", "SCORE", "RES"};
  args.start_key = start_key;
  args.bar_row = bar_row;
  args.extra_exit_keys = records ? kPointsKey : KeyList{};
  args.open = open ? 1 : 0;
  args.interactive = 1;
  args.key_starts = {1};
  args.key_lengths = {kSequenceChars};
  args.order_names = records ? "RANK" : "WEEK";
  args.top = 7;
  args.bottom = 24;
  args.left = records ? 9 : 17;
  args.right = records ? 72 : 64;
  args.window = records ? kRecordWindow : kMatchupWindow;
  return args;
}

void HeadToHeadScreen::LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) {
  const Window& entry = window_entry(screen_, window);
  for (int row = first_row; row <= last_row; ++row) {
    const std::int32_t place = entry.ROWREC[static_cast<std::size_t>(row)];
    if (place == 0) continue;
    if (args.layout == kRecordLayout) {
      fill_record_row(ranked_[static_cast<std::size_t>(place - 1)], row, window);
    } else {
      fill_matchup_row(matchups_[static_cast<std::size_t>(place - 1)], row, window);
    }
  }
}

void HeadToHeadScreen::fill_record_row(const HeadToHeadStanding& standing, int row, WindowId window) {
  const WonLost& record = standing.record;
  const std::vector<std::string> cells{
      FSTR(standing.rank), standing.name,           FSTR(record.won),        FSTR(record.lost),
      FSTR(record.tied),   percentage_text(record), FSTR(record.points_for), FSTR(record.points_against),
      record.streak};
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
    const bool week_has_games =
        matchup.week >= 1 && matchup.week <= kWeeks && !schedule.weeks[static_cast<std::size_t>(matchup.week)].empty();
    if (week_has_games) cells.opponent = "REST";
    return cells;
  }
  cells.opponent = opponent->name;
  if (matchup.week <= last_week) {
    cells.score = FSTR(matchup.points) + " - " + FSTR(matchup.opponent_points);
    cells.result = std::string(1, matchup.result);
  }
  return cells;
}

void show_head_to_head(Screen& screen, const Standings& standings, const Schedule& schedule) {
  HeadToHeadScreen(screen, standings, schedule).run();
}

}  // namespace league
