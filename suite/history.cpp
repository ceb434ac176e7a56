/*
 * Shows the league log as a scrolling list and lets the user narrow it or open one change in a
 * box. show_history builds a HistoryScreen and runs it until ESC. The filtered changes lie in
 * shown_, and load_index makes one index entry per change, whose record number is the change's
 * one-based place in shown_. WINDLKUP works on that index, and LINEFILL turns the record numbers
 * of the window's rows back into cells. shown_ and the index must therefore be replaced together,
 * as run and choose_filter do.
 */
#include "suite/history.h"

#include <algorithm>
#include <cmath>

#include "data/text.h"
#include "index/keyindex.h"
#include "toolkit/ecode_reporter.h"
#include "toolkit/editor.h"
#include "toolkit/lookup.h"
#include "toolkit/windows.h"

namespace league {

bool passes(const LogEntry& entry, const HistoryFilter& filter) {
  switch (filter.by) {
    case HistoryFilter::By::all: return true;
    case HistoryFilter::By::week: return entry.week == filter.week;
    case HistoryFilter::By::franchise: return entry.franchise == filter.text || entry.franchise2 == filter.text;
    case HistoryFilter::By::player: {
      const std::string wanted = upper_name(filter.text);
      // An empty text passes nothing, since a prefix of no characters would otherwise match every
      // player. compare looks at no more than wanted.size() characters, so "smi" passes SMITH,
      // while a name shorter than the typed text comes out unequal.
      return !wanted.empty() && upper_name(entry.player).compare(0, wanted.size(), wanted) == 0;
    }
  }
  // Reached if `by` holds a value outside the four enumerators; such a filter hides nothing.
  return true;
}

std::vector<LogEntry> filtered_history(const std::vector<LogEntry>& entries, const HistoryFilter& filter) {
  // Holds copies, so the result does not depend on the lifetime of `entries`.
  std::vector<LogEntry> shown;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (passes(*entry, filter)) shown.push_back(*entry);
  }
  return shown;
}

std::string filter_text(const HistoryFilter& filter) {
  switch (filter.by) {
    case HistoryFilter::By::all: return "";
    case HistoryFilter::By::week: return "WEEK " + FSTR(filter.week);
    case HistoryFilter::By::franchise: return filter.text;
    case HistoryFilter::By::player: return "PLAYER " + upper_name(filter.text);
  }
  return "";
}

std::string history_title(const HistoryFilter& filter) {
  const std::string text = filter_text(filter);
  // Week 3 gives "LEAGUE HISTORY, NEWEST FIRST: WEEK 3"; an empty filter text drops the colon as
  // well.
  return "LEAGUE HISTORY, NEWEST FIRST" + (text.empty() ? "" : ": " + text);
}

namespace {

constexpr WindowId kListWindow{1};
constexpr WindowId kBoxWindow{2};
constexpr int kHistoryIndex = 1;
constexpr int kSequenceChars = 6;  // the key: the row's place in the filtered list
// The four beyond the key match the size of the std::int32_t record number that load_index passes
// with it.
constexpr int kEntryLength = kSequenceChars + 4;
constexpr int kTop = 7;  // below the header box
constexpr int kBottom = 24;
constexpr int kLeft = 1;
constexpr int kRight = 80;
const KeyList kExitKeys = {keycode::kF10};
// Date and time to the minute, week, kind, player, position, franchise.
const ListColumns kColumns = {{16, Align::Left}, {2, Align::Right}, {10, Align::Left},
                              {20, Align::Left}, {2, Align::Left},  {20, Align::Left}};

// Pads with zeros so that sorting the keys as text gives the numeric order: 9 becomes "000009" and
// 10 becomes "000010", whereas a bare "10" would sort before "9".
std::string sequence_key(std::size_t place) {
  const std::string digits = std::to_string(place);
  return std::string(static_cast<std::size_t>(kSequenceChars) - digits.size(), '0') + digits;
}

// The box text of a value: "!" separates the box's lines.
std::string box_text(std::string text) {
  std::replace(text.begin(), text.end(), '!', '.');
  return text;
}

// A change with week 0 leaves the column blank instead of showing a zero.
std::string week_text(int week) {
  return week > 0 ? FSTR(week) : "";
}

// Sizes the index store for the whole log, the longest list a filter can give. An entry counts 10
// + 8 = 18 bytes, so 10000 entries give 10001 * 18 + 4096 = 184114; up to 3327 entries the floor
// of 64000 holds.
std::int32_t store_bytes(std::size_t entries) {
  return static_cast<std::int32_t>(std::max<std::size_t>(64000, (entries + 1) * (kEntryLength + 8) + 4096));
}

// Keeps references to the screen, the league and the log, so these must outlive it; show_history
// runs it as a temporary within one call.
class HistoryScreen : public LookupCallbacks {
 public:
  HistoryScreen(Screen& screen, const League& league, const LogRead& log)
      : screen_(screen),
        league_(league),
        log_(log),
        reporter_(screen),
        indexes_(reporter_, store_bytes(log.entries.size())) {}

  void run();

 private:
  void LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) override;
  std::string QUICKGOTO(int, int) override { return ""; }

  void report_malformed_lines();
  void load_index();
  LookupArgs lookup_args(bool open, const std::string& start_key, int bar_row) const;
  bool choose_filter();
  void show_entry(const LogEntry& entry);

  Screen& screen_;
  const League& league_;
  const LogRead& log_;
  // Must stay declared before indexes_: members are constructed in declaration order, and indexes_
  // is given the reporter.
  ScreenEcodeReporter reporter_;
  Indexes indexes_;
  HistoryFilter filter_;
  std::vector<LogEntry> shown_;
};

void HistoryScreen::run() {
  SCREENHEADER(screen_, "LEAGUE HISTORY");
  report_malformed_lines();
  // Comes after the box about the file's faults, so an unreadable log is named as such before it
  // is called empty. Past this point shown_ has at least one change, because the initial filter
  // lets everything through.
  if (log_.entries.empty()) {
    MESSAGEBOX(screen_, "THE LEAGUE HAS NO HISTORY YET", kBoxWindow, MessageKind::ErrorF10);
    return;
  }
  shown_ = filtered_history(log_.entries, filter_);
  load_index();
  // True for the first lookup only; later rounds go on in the list window, which stays open until
  // ESC.
  bool open = true;
  std::string start_key;
  int bar_row = 1;
  for (;;) {
    KEYLEGEND(screen_, {"", "", "ENTER=WHOLE-LINE!F10=FILTER!ESC=MAIN-MENU"});
    LookupArgs args = lookup_args(open, start_key, bar_row);
    const int key = WINDLKUP(screen_, indexes_, *this, args);
    open = false;
    // The top key and bar row are carried into the next round, so the list comes back at the same
    // place after an entry's box or a refused filter.
    start_key = screen_.TOPKEY;
    bar_row = screen_.PICKROW;
    if (key == keycode::kEsc) break;
    if (key == keycode::kF10) {
      if (choose_filter()) {
        // The new list numbers its places afresh, so the old top key would point at an unrelated
        // change; the list starts at its first row again.
        start_key.clear();
        bar_row = 1;
      }
      continue;
    }
    // ROWREC gives the record number under the bar. Zero is a row without a change; otherwise the
    // number is one above the position in shown_, record 1 being shown_[0].
    const std::int32_t place = window_entry(screen_, kListWindow).ROWREC[static_cast<std::size_t>(bar_row)];
    if (key == keycode::kEnter && place != 0) show_entry(shown_[static_cast<std::size_t>(place - 1)]);
  }
  WINCLOSE(screen_, kListWindow);
}

void HistoryScreen::report_malformed_lines() {
  if (log_.malformed.empty() && log_.unreadable.empty()) return;
  // An unreadable log takes precedence over malformed lines. Below this branch malformed cannot be
  // empty, which front() needs.
  if (!log_.unreadable.empty()) {
    MESSAGEBOX(screen_, "LEAGUE.LOG CANNOT BE READ", kBoxWindow, MessageKind::ErrorF10);
    return;
  }
  const std::size_t count = log_.malformed.size();
  const LogProblem& first = log_.malformed.front();
  MESSAGEBOX(screen_,
             "LEAGUE.LOG LINE " + std::to_string(first.line) + " IS MALFORMED AND NOT SHOWN" +
                 (count > 1 ? "!(" + std::to_string(count) + " MALFORMED LINES IN ALL, SEE LEAGUECHECK)" : ""),
             kBoxWindow, MessageKind::ErrorF10);
}

void HistoryScreen::load_index() {
  indexes_.IDXCREATE(kEntryLength, kHistoryIndex, std::max<int>(1, static_cast<int>(shown_.size())));
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    // Key and record number hold the same place in two forms: the third change shown gets key
    // "000003" for sorting and record 3 for finding it in shown_.
    indexes_.IDXAPPEND(kHistoryIndex, kEntryLength, sequence_key(i + 1), static_cast<std::int32_t>(i + 1));
  }
  indexes_.IDXSORT(kHistoryIndex, 1, kSequenceChars);
}

LookupArgs HistoryScreen::lookup_args(bool open, const std::string& start_key, int bar_row) const {
  LookupArgs args;
  args.variant = LookupVariant::Update;
  args.index = kHistoryIndex;
  args.entry_length = kEntryLength;
  args.columns = kColumns;
  args.column_gap = 1;
  args.title = history_title(filter_);
  args.column_titles = {"DATE AND TIME", "WK", "CHANGE", "PLAYER", "PS", "FRANCHISE"};
  args.start_key = start_key;
  args.bar_row = bar_row;
  args.extra_exit_keys = kExitKeys;
  args.open = open ? 1 : 0;
  args.interactive = 1;
  // Key positions count from 1: the key covers characters 1 to 6, the same range load_index sorts
  // by.
  args.key_starts = {1};
  args.key_lengths = {kSequenceChars};
  args.order_names = "NEWEST FIRST";
  args.top = kTop;
  args.left = kLeft;
  args.bottom = kBottom;
  args.right = kRight;
  args.window = kListWindow;
  return args;
}

// Column numbers 1 to 6 follow the order of kColumns and of the titles in lookup_args, so a column
// added or moved has to change in the three places.
void HistoryScreen::LINEFILL(const LineFillArgs&, int first_row, int last_row, WindowId window) {
  const Window& entry = window_entry(screen_, window);
  for (int row = first_row; row <= last_row; ++row) {
    const std::int32_t place = entry.ROWREC[static_cast<std::size_t>(row)];
    if (place == 0) continue;  // LISTFILL left the row blank
    const LogEntry& change = shown_[static_cast<std::size_t>(place - 1)];
    // Cut to the width of the first column; show_entry gives the value in full.
    SETCELL(screen_, change.when.substr(0, 16), row, 1, window);
    SETCELL(screen_, week_text(change.week), row, 2, window);
    SETCELL(screen_, change.kind, row, 3, window);
    SETCELL(screen_, change.player, row, 4, window);
    SETCELL(screen_, change.position, row, 5, window);
    SETCELL(screen_, change.franchise, row, 6, window);
  }
}

// F10: the filter menu and its question. False when the filter stays as it was.
bool HistoryScreen::choose_filter() {
  const int choice = MENU(screen_, "SHOW THE CHANGES OF", "ALL WEEKS AND FRANCHISES!ONE WEEK!ONE FRANCHISE!ONE PLAYER",
                          screen_.block.NOTICESCHEME, kBoxWindow, 1);
  // Choice 1 matches none of the branches below and keeps this default, By::all, which brings the
  // whole log back.
  HistoryFilter wanted;
  if (choice == 0) return false;
  if (choice == 2) {
    const std::string week =
        TRIM(INPUTBOX(screen_, "ENTER THE WEEK", "", 2, kBoxWindow, screen_.block.NOTICESCHEME, {}));
    if (week.empty()) return false;
    wanted = {HistoryFilter::By::week, checked_whole_number(week).value_or(0), ""};
  } else if (choice == 3) {
    const int f = MENU(screen_, "SELECT FRANCHISE", league_.FRANMENU, screen_.block.NOTICESCHEME, kBoxWindow, 1);
    // Franchises count from 1 in the menu as in FRANNAME; leaving the menu gives 0 and changes
    // nothing.
    if (f < 1 || f > league_.NFRAN) return false;
    wanted = {HistoryFilter::By::franchise, 0, league_.FRANNAME[static_cast<std::size_t>(f)]};
  } else if (choice == 4) {
    const std::string name = TRIM(INPUTBOX(screen_, "ENTER THE PLAYER'S NAME OR ITS BEGINNING", "", 20, kBoxWindow,
                                           screen_.block.NOTICESCHEME, {}));
    if (name.empty()) return false;
    wanted = {HistoryFilter::By::player, 0, name};
  }
  // Filters the whole log, not shown_, so a new filter replaces the old one instead of narrowing
  // it further. The result goes into a local list first: if it is empty, filter_, shown_ and the
  // index still belong together.
  std::vector<LogEntry> shown = filtered_history(log_.entries, wanted);
  if (shown.empty()) {
    MESSAGEBOX(screen_, "NO CHANGES FOUND FOR " + box_text(filter_text(wanted)), kBoxWindow, MessageKind::ErrorF10);
    return false;
  }
  filter_ = wanted;
  shown_ = std::move(shown);
  load_index();
  return true;
}

// The "!" added here are the box's line breaks, while box_text takes them out of the values, so a
// detail text cannot split a line. Empty fields get no line of their own.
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

void show_history(Screen& screen, const League& league, const LogRead& log) {
  HistoryScreen(screen, league, log).run();
}

}  // namespace league
