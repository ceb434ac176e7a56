#include "kickoff/history_screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "data/importledger.h"
#include "data/logkind_groups.h"
#include "data/text.h"
#include "index/keyindex.h"
#include "toolkit/ecode_reporter.h"
#include "toolkit/editor.h"
#include "toolkit/row_list.h"
#include "toolkit/windows.h"

namespace league {

bool passes(const LogEntry& entry, const HistoryFilter& filter) {
  switch (filter.by) {
    case HistoryFilter::By::all: return true;
    case HistoryFilter::By::week: return entry.week == filter.week;
    case HistoryFilter::By::franchise: return entry.franchise == filter.text || entry.franchise2 == filter.text;
    case HistoryFilter::By::player: {
      const std::string wanted = name_key(filter.text);
      return !wanted.empty() && name_key(entry.player).compare(0, wanted.size(), wanted) == 0;
    }
    case HistoryFilter::By::group: return log_kind_group(entry.kind) == filter.text;
    case HistoryFilter::By::kind: return entry.kind == filter.text;
  }
  return true;
}

bool groups_import_runs(const HistoryFilter& filter) {
  switch (filter.by) {
    case HistoryFilter::By::all:
    case HistoryFilter::By::week: return true;
    case HistoryFilter::By::group: return filter.text == log_kind_group(logkind::IMPORT);
    default: return false;
  }
}

namespace {

// A row as the passes over the log find it, before a page keeps it.
struct RowSeen {
  HistoryRow::Shape shape;
  const LogEntry& entry;
  bool summary = false;
  long plays = 0;
  long group_line = 0;
  bool open = false;
};

HistoryRow kept_row(const RowSeen& seen) {
  return {seen.shape, seen.entry, seen.summary, seen.plays, seen.group_line, seen.open};
}

bool is_play_import(const LogEntry& entry) {
  return entry.kind == logkind::IMPORT && entry.program == "PLAYIMP";
}

// Turns the changes, in file order, into the rows that pass the filter, in
// file order: a group after its members, so that newest first it comes before
// them. Of a run it holds two changes (its first and its newest), whatever its
// length; an open group's plays go out as they come.
class ImportRuns {
 public:
  using Take = std::function<void(const RowSeen&)>;

  ImportRuns(const HistoryFilter& filter, long open_group, Take take)
      : filter_(filter), grouping_(groups_import_runs(filter)), open_group_(open_group), take_(std::move(take)) {}

  void change(const LogEntry& entry) {
    if (!grouping_) {
      pass({HistoryRow::Shape::change, entry});
      return;
    }
    if (is_play_import(entry)) {
      if (plays_ > 0 && entry.week != first_.week) end_run(nullptr);
      add_play(entry);
    } else if (entry.kind == logkind::IMPORTRUN && plays_ > 0 && entry.week == first_.week) {
      end_run(&entry);
    } else {
      end_run(nullptr);
      pass({HistoryRow::Shape::change, entry});
    }
  }

  // The run under way ends: the log ends, or a set-up line follows.
  void finish() { end_run(nullptr); }

 private:
  void pass(const RowSeen& row) {
    if (passes(row.entry, filter_)) take_(row);
  }

  bool run_is_open() const { return first_.line == open_group_; }

  void add_play(const LogEntry& entry) {
    if (plays_++ == 0) {
      first_ = entry;
      return;
    }
    newest_ = entry;
    if (!run_is_open()) return;
    if (plays_ == 2) pass(member(first_));  // a run of one play is no group, so the first waits for the second
    pass(member(entry));
  }

  RowSeen member(const LogEntry& entry) const {
    return {HistoryRow::Shape::member, entry, false, 0, first_.line, false};
  }

  // A run with its summary line, or without one: one play alone is a change.
  void end_run(const LogEntry* summary) {
    if (plays_ == 0) return;
    const bool open = run_is_open();
    if (summary && plays_ == 1 && open) pass(member(first_));
    if (!summary && plays_ == 1) {
      pass({HistoryRow::Shape::change, first_});
    } else {
      const LogEntry& head = summary ? *summary : newest_;
      pass({HistoryRow::Shape::group, head, summary != nullptr, plays_, first_.line, open});
    }
    plays_ = 0;
  }

  const HistoryFilter& filter_;
  const bool grouping_;
  const long open_group_;
  const Take take_;
  long plays_ = 0;  // of the run under way
  LogEntry first_;
  LogEntry newest_;
};

// The first pass over the log: where the league's history begins, and how many
// rows pass the filter in each scope.
struct LogCount {
  long history_line = 1;      // the last set-up line (1 without one)
  long first_entry_line = 0;  // the first well-formed line
  long since_history = 0;     // rows that pass from history_line on
  long in_all = 0;            // rows that pass in the whole log
};

}  // namespace

HistoryPage read_history_page(const std::string& log_path, const HistoryFilter& filter, HistoryScope scope, long first,
                              long size, long open_group) {
  HistoryPage page;
  LogCount count;
  ImportRuns counted(filter, open_group, [&](const RowSeen&) {
    ++count.since_history;
    ++count.in_all;
  });
  const auto take_count = [&](const LogEntry& entry) {
    if (count.first_entry_line == 0) count.first_entry_line = entry.line;
    if (begins_history(entry.kind)) {
      counted.finish();  // a run of the replaced league's ends with it
      count.history_line = entry.line;
      count.since_history = 0;
    }
    counted.change(entry);
  };
  const auto take_malformed = [&](const LogProblem& problem) {
    if (page.malformed++ == 0) page.first_malformed = problem;
  };
  if (!scan_league_log_file(log_path, take_count, take_malformed, page.unreadable)) return page;
  counted.finish();
  page.earlier_seasons = count.first_entry_line != 0 && count.first_entry_line < count.history_line;
  const bool all = scope == HistoryScope::all_seasons;
  page.total = all ? count.in_all : count.since_history;
  page.first = first;
  const long from_line = all ? 1 : count.history_line;
  // File order: the page holds places first .. first + size - 1 counted from the newest.
  const long oldest_kept = page.total - first - size;
  const long newest_kept = page.total - first - 1;
  long place_in_file = 0;
  ImportRuns paged(filter, open_group, [&](const RowSeen& row) {
    const long at = place_in_file++;
    if (at >= oldest_kept && at <= newest_kept) page.rows.push_back(kept_row(row));
  });
  const auto take_page = [&](const LogEntry& entry) {
    if (entry.line < from_line) return;
    if (begins_history(entry.kind)) paged.finish();
    paged.change(entry);
  };
  if (!scan_league_log_file(log_path, take_page, {}, page.unreadable)) return page;
  paged.finish();
  std::reverse(page.rows.begin(), page.rows.end());
  return page;
}

std::string filter_text(const HistoryFilter& filter) {
  switch (filter.by) {
    case HistoryFilter::By::all: return "";
    case HistoryFilter::By::week: return "WEEK " + FSTR(filter.week);
    case HistoryFilter::By::franchise: return filter.text;
    case HistoryFilter::By::player: return "PLAYER " + name_key(filter.text);
    case HistoryFilter::By::group: return filter.text;
    case HistoryFilter::By::kind: return "KIND " + filter.text;
  }
  return "";
}

std::string history_title(const HistoryFilter& filter, HistoryScope scope, long first, long shown, long total) {
  constexpr std::size_t kWidest = 76;  // inside the window's frame
  const std::string text = filter_text(filter);
  std::string title = std::string(scope == HistoryScope::all_seasons ? "ALL SEASONS" : "LEAGUE HISTORY") +
                      ", NEWEST FIRST" + (text.empty() ? "" : ": " + text);
  if (shown > 0 && shown < total) {
    title +=
        " (" + std::to_string(first + 1) + "-" + std::to_string(first + shown) + " OF " + std::to_string(total) + ")";
  }
  return title.substr(0, kWidest);
}

namespace {

constexpr WindowId kListWindow{1};
constexpr WindowId kBoxWindow{2};
constexpr int kHistoryIndex = 1;
constexpr int kPlaceDigits = 6;  // a row's place in the page
constexpr int kEntryLength = row_list_entry_length(kPlaceDigits);
constexpr int kTop = 7;  // below the header box
constexpr int kBottom = 23;
constexpr int kLeft = 1;
constexpr int kRight = 80;
constexpr int kOlderKey = keycode::kF1 + 6;    // F7
constexpr int kNewerKey = keycode::kF1 + 7;    // F8
constexpr int kSeasonsKey = keycode::kF1 + 8;  // F9
const KeyList kExitKeys = {keycode::kF10, kSeasonsKey, kNewerKey, kOlderKey};
// Date and time to the minute, week, kind, player, position, franchise.
const ListColumns kColumns = {{16, Align::Left}, {2, Align::Right}, {10, Align::Left},
                              {20, Align::Left}, {2, Align::Left},  {20, Align::Left}};
const RowListLayout kList{kHistoryIndex, kPlaceDigits, kListWindow, kTop,           kLeft,
                          kBottom,       kRight,       kColumns,    "NEWEST FIRST", kExitKeys};

// The box text of a value: "!" separates the box's lines.
std::string box_text(std::string text) {
  std::replace(text.begin(), text.end(), '!', '.');
  return text;
}

std::string week_text(int week) {
  return week > 0 ? FSTR(week) : "";
}

std::int32_t store_bytes(long entries) {
  return static_cast<std::int32_t>(std::max<long>(64000, (entries + 1) * (kEntryLength + 8) + 4096));
}

class HistoryScreen {
 public:
  HistoryScreen(Screen& screen, const League& league, const std::string& log_path, long page_changes)
      : screen_(screen),
        league_(league),
        log_path_(log_path),
        page_changes_(std::clamp<long>(page_changes, 1, 10000)),
        reporter_(screen),
        indexes_(reporter_, store_bytes(page_changes_)),
        list_(screen, indexes_, kList,
              [this](std::size_t place, int row, WindowId window) { fill_row(page_.rows[place], row, window); }) {}

  void run();

 private:
  bool report_unreadable_log(const HistoryPage& page);
  void report_malformed_lines();
  // Shows another page (filter, scope, first place, the group open); false
  // when it holds no row, and the page shown stays.
  bool turn_to(const HistoryFilter& filter, HistoryScope scope, long first, long open_group = 0);
  // ENTER on a group: the same page with the group open, or closed again.
  void open_or_close(const HistoryRow& group);
  void load_page();
  std::string page_legend() const;
  void fill_row(const HistoryRow& row, int screen_row, WindowId window);
  bool choose_filter();
  std::optional<HistoryFilter> choose_kinds();
  bool next_key_turns_page(int key);
  void show_entry(const LogEntry& entry);

  Screen& screen_;
  const League& league_;
  const std::string& log_path_;
  const long page_changes_;
  ScreenEcodeReporter reporter_;
  Indexes indexes_;
  HistoryFilter filter_;
  HistoryScope scope_ = HistoryScope::this_season;
  long open_group_ = 0;  // the group_line of the group open (0: none)
  HistoryPage page_;
  RowList list_;
};

void HistoryScreen::run() {
  SCREENHEADER(screen_, "LEAGUE HISTORY");
  page_ = read_history_page(log_path_, filter_, scope_, 0, page_changes_);
  if (report_unreadable_log(page_)) return;
  report_malformed_lines();
  if (page_.rows.empty()) {
    MESSAGEBOX(screen_, "THE LEAGUE HAS NO HISTORY YET", kBoxWindow, MessageKind::ErrorF10);
    return;
  }
  load_page();
  for (;;) {
    KEYLEGEND(screen_, {"", page_legend(), "ENTER=WHOLE-LINE/PLAYS!F10=FILTER!ESC=MAIN-MENU"});
    const int key =
        list_.next_key(history_title(filter_, scope_, page_.first, static_cast<long>(page_.rows.size()), page_.total),
                       {"DATE AND TIME", "WK", "CHANGE", "PLAYER", "PS", "FRANCHISE"});
    if (key == keycode::kEsc) break;
    if (key == keycode::kF10 ? choose_filter() : next_key_turns_page(key)) {
      list_.to_top();
      continue;
    }
    const std::optional<std::size_t> place = list_.chosen();
    if (key != keycode::kEnter || !place) continue;
    const HistoryRow row = page_.rows[*place];
    if (row.shape == HistoryRow::Shape::group) {
      open_or_close(row);
    } else {
      show_entry(row.entry);
    }
  }
  list_.close();
}

// F7 and F8 turn to the older and the newer page, F9 to the other scope. False
// when the key does not turn the page.
bool HistoryScreen::next_key_turns_page(int key) {
  const long first = page_.first;
  if (key == kOlderKey && first + page_changes_ < page_.total)
    return turn_to(filter_, scope_, first + page_changes_, open_group_);
  if (key == kNewerKey && first > 0) return turn_to(filter_, scope_, std::max(0L, first - page_changes_), open_group_);
  if (key == kSeasonsKey && page_.earlier_seasons) {
    const HistoryScope other =
        scope_ == HistoryScope::all_seasons ? HistoryScope::this_season : HistoryScope::all_seasons;
    return turn_to(filter_, other, 0);
  }
  return false;
}

bool HistoryScreen::report_unreadable_log(const HistoryPage& page) {
  if (page.unreadable.empty()) return false;
  constexpr std::size_t kWidest = 70;  // a long path keeps its end, where the file's name is
  std::string text = box_text(control_bytes_escaped(page.unreadable));
  if (text.size() > kWidest) text = "..." + text.substr(text.size() - (kWidest - 3));
  MESSAGEBOX(screen_, text + "!THE HISTORY CANNOT BE SHOWN", kBoxWindow, MessageKind::ErrorF10);
  return true;
}

void HistoryScreen::report_malformed_lines() {
  if (page_.malformed == 0) return;
  const long count = page_.malformed;
  MESSAGEBOX(screen_,
             "LEAGUE.LOG LINE " + std::to_string(page_.first_malformed.line) + " IS MALFORMED AND NOT SHOWN" +
                 (count > 1 ? "!(" + std::to_string(count) + " MALFORMED LINES IN ALL, SEE LEAGUECHECK)" : ""),
             kBoxWindow, MessageKind::ErrorF10);
}

bool HistoryScreen::turn_to(const HistoryFilter& filter, HistoryScope scope, long first, long open_group) {
  HistoryPage page = read_history_page(log_path_, filter, scope, first, page_changes_, open_group);
  if (report_unreadable_log(page) || page.rows.empty()) return false;
  filter_ = filter;
  scope_ = scope;
  open_group_ = open_group;
  page_ = std::move(page);
  load_page();
  return true;
}

// The rows above the group stay as they are, so the list keeps its place and
// the bar stays on the group.
void HistoryScreen::open_or_close(const HistoryRow& group) {
  turn_to(filter_, scope_, page_.first, group.open ? 0 : group.group_line);
}

// Always the room of a whole page: the store keeps an array's first size.
void HistoryScreen::load_page() {
  list_.load(page_.rows.size(), static_cast<std::size_t>(page_changes_));
}

// The legend line of the page keys that do something here.
std::string HistoryScreen::page_legend() const {
  const bool older = page_.first + page_changes_ < page_.total;
  const bool newer = page_.first > 0;
  if (!older && !newer && !page_.earlier_seasons) return " ";
  const std::string seasons = !page_.earlier_seasons                ? ""
                              : scope_ == HistoryScope::all_seasons ? "F9=THIS-SEASON"
                                                                    : "F9=ALL-SEASONS";
  return std::string(older ? "F7=OLDER-CHANGES" : "") + "!" + seasons + "!" + (newer ? "F8=NEWER-CHANGES" : "");
}

// A group shows its plays where a change shows its player ("+" closed, "-"
// open), and a run's summary line its play-by-play file where a change shows
// its franchise; a member shows its kind indented below its group.
void HistoryScreen::fill_row(const HistoryRow& row, int screen_row, WindowId window) {
  const LogEntry& change = row.entry;
  const bool group = row.shape == HistoryRow::Shape::group;
  std::string kind = change.kind;
  if (group && !row.summary) kind = "IMPORTS";
  if (row.shape == HistoryRow::Shape::member) kind = "  " + kind;
  const std::string player =
      group ? std::string(row.open ? "- " : "+ ") + std::to_string(row.plays) + " PLAYS" : change.player;
  const std::string franchise = change.kind == logkind::IMPORTRUN ? import_run_file(change.detail) : change.franchise;
  SETCELL(screen_, change.when.substr(0, 16), screen_row, 1, window);
  SETCELL(screen_, week_text(change.week), screen_row, 2, window);
  SETCELL(screen_, kind, screen_row, 3, window);
  SETCELL(screen_, player, screen_row, 4, window);
  SETCELL(screen_, group ? std::string() : change.position, screen_row, 5, window);
  SETCELL(screen_, franchise, screen_row, 6, window);
}

// F10: the filter menu and its question. False when the filter stays as it was.
bool HistoryScreen::choose_filter() {
  const int choice =
      MENU(screen_, "SHOW THE CHANGES OF",
           "ALL WEEKS AND FRANCHISES!ONE WEEK!ONE FRANCHISE!ONE PLAYER!KIND OF CHANGE (TRADES, IMPORTS ...)",
           screen_.block.NOTICESCHEME, kBoxWindow, 1);
  HistoryFilter wanted;
  if (choice == 0) return false;
  if (choice == 2) {
    const std::string week =
        TRIM(INPUTBOX(screen_, "ENTER THE WEEK", "", 2, kBoxWindow, screen_.block.NOTICESCHEME, {}));
    if (week.empty()) return false;
    wanted = {HistoryFilter::By::week, checked_whole_number(week).value_or(0), ""};
  } else if (choice == 3) {
    const int f = MENU(screen_, "SELECT FRANCHISE", league_.FRANMENU, screen_.block.NOTICESCHEME, kBoxWindow, 1);
    if (f < 1 || f > league_.NFRAN) return false;
    wanted = {HistoryFilter::By::franchise, 0, league_.FRANNAME[static_cast<std::size_t>(f)]};
  } else if (choice == 4) {
    const std::string name = TRIM(INPUTBOX(screen_, "ENTER THE PLAYER'S NAME OR ITS BEGINNING", "", 20, kBoxWindow,
                                           screen_.block.NOTICESCHEME, {}));
    if (name.empty()) return false;
    wanted = {HistoryFilter::By::player, 0, name_search_key(name, screen_.block.NAMESEP)};
  } else if (choice == 5) {
    const std::optional<HistoryFilter> kinds = choose_kinds();
    if (!kinds) return false;
    wanted = *kinds;
  }
  if (turn_to(wanted, scope_, 0)) return true;
  MESSAGEBOX(screen_, "NO CHANGES FOUND FOR " + box_text(filter_text(wanted)), kBoxWindow, MessageKind::ErrorF10);
  return false;
}

// The group of kinds, then the whole group or one kind of it (a group of one
// kind is that kind); nothing on ESC.
std::optional<HistoryFilter> HistoryScreen::choose_kinds() {
  const std::span<const LogKindGroup> groups = log_kind_groups();
  std::vector<std::string> names;
  for (const LogKindGroup& group : groups) names.emplace_back(group.name);
  const int g =
      MENU(screen_, "SELECT THE KIND OF CHANGE", joined(names, "!"), screen_.block.NOTICESCHEME, kBoxWindow, 1);
  if (g < 1 || g > static_cast<int>(groups.size())) return std::nullopt;
  const LogKindGroup& group = groups[static_cast<std::size_t>(g - 1)];
  const HistoryFilter whole_group{HistoryFilter::By::group, 0, std::string(group.name)};
  if (group.kinds.size() == 1) return whole_group;
  std::vector<std::string> items{"ALL " + std::string(group.name)};
  for (const std::string_view kind : group.kinds) items.emplace_back(kind);
  const int k = MENU(screen_, std::string(group.name), joined(items, "!"), screen_.block.NOTICESCHEME, kBoxWindow, 1);
  if (k < 1 || k > static_cast<int>(items.size())) return std::nullopt;
  if (k == 1) return whole_group;
  return HistoryFilter{HistoryFilter::By::kind, 0, items[static_cast<std::size_t>(k - 1)]};
}

void HistoryScreen::show_entry(const LogEntry& entry) {
  std::string text = box_text(entry.when) + "   WEEK " + week_text(entry.week) + "   " + box_text(entry.program) +
                     "   " + box_text(entry.kind);
  if (!entry.player.empty()) {
    text += "!PLAYER: " + box_text(entry.player) + "  " + box_text(entry.position) + "  " + box_text(entry.club);
  }
  if (!entry.franchise.empty()) text += "!FRANCHISE: " + box_text(entry.franchise);
  if (!entry.franchise2.empty()) text += "!OTHER FRANCHISE: " + box_text(entry.franchise2);
  if (!entry.detail.empty()) text += "!" + box_text(entry.detail.substr(0, 70));
  text += "!PRESS ANY KEY";
  INFOBOX(screen_, text, kBoxWindow, screen_.block.NOTICESCHEME, 0);
  GETKEY(screen_);
  WINCLOSE(screen_, kBoxWindow);
}

}  // namespace

void show_history(Screen& screen, const League& league, const std::string& log_path, long page_changes) {
  HistoryScreen(screen, league, log_path, page_changes).run();
}

}  // namespace league
