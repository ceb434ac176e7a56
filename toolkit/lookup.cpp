#include "toolkit/lookup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/text.h"
#include "index/keyindex.h"
#include "toolkit/windows.h"

namespace league {

namespace {

constexpr int kLookupScheme = 1;
constexpr WindowId kOrderMenuWindow{2};

struct KeyRange {
  int s = 1;
  int k = 0;
};

KeyRange order_range(const LookupArgs& args) {
  const int o = args.order;
  if (o < 1 || o > static_cast<int>(args.key_starts.size()) || o > static_cast<int>(args.key_lengths.size())) {
    fatal("lookup window " + std::to_string(window_number(args.window)) + ": display order " + std::to_string(o) +
          " has no key range");
  }
  return KeyRange{args.key_starts[static_cast<std::size_t>(o - 1)], args.key_lengths[static_cast<std::size_t>(o - 1)]};
}

bool begins_with_prefix(const Window& w, const std::string& key) {
  if (w.PREFIXLEN <= 0) return true;
  return key.size() >= static_cast<std::size_t>(w.PREFIXLEN) &&
         key.compare(0, static_cast<std::size_t>(w.PREFIXLEN), w.WINPREFIX) == 0;
}

std::size_t row_offset(const Window& w, int row) {
  return static_cast<std::size_t>((row - 1) * w.WINWIDTH);
}
std::size_t row_length(const Window& w) {
  return static_cast<std::size_t>(w.WINWIDTH);
}

void clear_row_table(Window& w) {
  std::fill(w.LISTBUF.begin(), w.LISTBUF.end(), ' ');
  std::fill(w.ROWKEY.begin(), w.ROWKEY.end(), std::string());
  std::fill(w.ROWREC.begin(), w.ROWREC.end(), 0);
}

void take_found_entry(Window& w, int row, const Indexes& indexes) {
  w.ROWKEY[static_cast<std::size_t>(row)] = indexes.FOUNDKEY;
  w.ROWREC[static_cast<std::size_t>(row)] = indexes.FOUNDREC;
}

// Every row takes the one below it; the last row's text becomes blank.
void shift_rows_up(Window& w) {
  for (int r = 1; r < w.LISTROWS; ++r) {
    w.ROWKEY[static_cast<std::size_t>(r)] = w.ROWKEY[static_cast<std::size_t>(r + 1)];
    w.ROWREC[static_cast<std::size_t>(r)] = w.ROWREC[static_cast<std::size_t>(r + 1)];
    w.LISTBUF.replace(row_offset(w, r), row_length(w), w.LISTBUF, row_offset(w, r + 1), row_length(w));
  }
  w.LISTBUF.replace(row_offset(w, w.LISTROWS), row_length(w), row_length(w), ' ');
}

// Every row takes the one above it (the last row's entry drops out); row 1's
// text becomes blank.
void shift_rows_down(Window& w) {
  for (int r = w.LISTROWS; r > 1; --r) {
    w.ROWKEY[static_cast<std::size_t>(r)] = w.ROWKEY[static_cast<std::size_t>(r - 1)];
    w.ROWREC[static_cast<std::size_t>(r)] = w.ROWREC[static_cast<std::size_t>(r - 1)];
    w.LISTBUF.replace(row_offset(w, r), row_length(w), w.LISTBUF, row_offset(w, r - 1), row_length(w));
  }
  w.LISTBUF.replace(row_offset(w, 1), row_length(w), row_length(w), ' ');
}

// ---- Neighbours of a row
//
// IDXAFTER and IDXBEFORE go by the key alone, from the first entry of that key.
// When several entries share a row's key (two players of one name and position),
// the entry after the last row would be that row itself again, and the list
// would stick; the entry before row 1 would skip the entries of its key in front
// of it. So the row's own entry is found first, by its key and record number,
// and its neighbour taken from there.

// Leaves the index on the row's own entry; false when it is no longer there.
bool seek_row_entry(Indexes& indexes, int index, int L, int s, int k, const std::string& key, std::int32_t record) {
  if (key.empty()) return false;
  indexes.IDXFIND(index, L, key, s, k);
  while (indexes.FOUNDREC != 0 && indexes.FOUNDKEY == key) {
    if (indexes.FOUNDREC == record) return true;
    indexes.IDXNEXT(index, L, s, k);
  }
  return false;
}

// The entry after list row `row` into FOUNDKEY and FOUNDREC (FOUNDREC 0: none).
void entry_after_row(Indexes& indexes, const Window& w, int row, int index, int L, int s, int k) {
  const std::string key = w.ROWKEY[static_cast<std::size_t>(row)];
  if (seek_row_entry(indexes, index, L, s, k, key, w.ROWREC[static_cast<std::size_t>(row)])) {
    indexes.IDXNEXT(index, L, s, k);
  } else {
    indexes.IDXAFTER(index, L, key, 0, s, k);
  }
}

// The entry before list row `row` into FOUNDKEY and FOUNDREC (FOUNDREC 0: none).
void entry_before_row(Indexes& indexes, const Window& w, int row, int index, int L, int s, int k) {
  const std::string key = w.ROWKEY[static_cast<std::size_t>(row)];
  if (seek_row_entry(indexes, index, L, s, k, key, w.ROWREC[static_cast<std::size_t>(row)])) {
    indexes.IDXPREV(index, L, s, k);
  } else {
    indexes.IDXBEFORE(index, L, key, 0, s, k);
  }
}

// ---- LISTFILL steps

// Step 2 and 3: the first entry to show, or false when there is none.
bool find_first_entry(Indexes& indexes, const Window& w, int index, int L, int s, int k, const std::string& start_key) {
  if (w.WINPREFIX.empty()) {
    indexes.IDXFIRST(index, L, s, k);
  } else {
    indexes.IDXSEEK(index, L, start_key, s, k);
  }
  if (indexes.FOUNDREC == 0) return false;
  if (begins_with_prefix(w, indexes.FOUNDKEY)) return true;
  indexes.IDXNEXT(index, L, s, k);
  return indexes.FOUNDREC != 0 && begins_with_prefix(w, indexes.FOUNDKEY);
}

// Step 4: back up so that the start entry sits as low in the window as the
// entries before it (of the same prefix) allow.
void step_back_for_backwards_fill(Indexes& indexes, const Window& w, int index, int L, int s, int k) {
  for (int step = 1; step < w.LISTROWS; ++step) {
    indexes.IDXPREV(index, L, s, k);
    if (indexes.FOUNDREC == 0) {
      indexes.IDXFIRST(index, L, s, k);
      return;
    }
    if (!begins_with_prefix(w, indexes.FOUNDKEY)) {
      indexes.IDXNEXT(index, L, s, k);
      return;
    }
  }
}

// Step 5: the current entry and the following ones, while rows remain.
int fill_rows_from_current(Indexes& indexes, Window& w, int index, int L, int s, int k) {
  int filled = 0;
  while (filled < w.LISTROWS && indexes.FOUNDREC != 0 && begins_with_prefix(w, indexes.FOUNDKEY)) {
    ++filled;
    take_found_entry(w, filled, indexes);
    if (filled < w.LISTROWS) indexes.IDXNEXT(index, L, s, k);
  }
  return filled;
}

// ---- WINDLKUP steps

int header_rows(const LookupArgs& args) {
  if (args.variant == LookupVariant::Roster) return 3;  // always a title row, never a heading row
  const bool has_headings = !args.column_titles.empty() && !args.column_titles.front().empty();
  return 2 + (args.title.empty() ? 0 : 1) + (has_headings ? 1 : 0);
}

bool has_heading_row(const LookupArgs& args) {
  return args.variant == LookupVariant::Update && !args.column_titles.empty() && !args.column_titles.front().empty();
}

int content_width(const LookupArgs& args) {
  int width = 0;
  for (const ListColumn& column : args.columns) width += args.column_gap + column.width;
  return width;
}

void open_lookup_window(Screen& screen, const LookupArgs& args) {
  const int cw = content_width(args);
  const int area = args.side.empty() ? 81 : 41;
  const int title_length = static_cast<int>(args.title.size());
  int left = 0;
  int W = 0;
  if (title_length < cw) {
    left = divide_round_even(area - cw, 2);
    W = cw + 1;
  } else {
    left = divide_round_even(area - title_length, 2);
    W = title_length + 1;
  }
  if (args.side == "R") left += 39;
  const bool roster = args.variant == LookupVariant::Roster;
  const int top = args.top != 0 ? args.top : (roster ? 8 : 9);
  const int bottom = args.bottom != 0 ? args.bottom : (roster ? 21 : 22);
  if (args.left != 0) left = args.left;
  const int right = args.right != 0 ? args.right : left + W + 1;
  const int headers = header_rows(args);
  WINOPEN(screen, args.window, top, left, bottom, right, kLookupScheme, args.columns, args.column_gap, headers, 1);
  WINSHOW(screen, args.window);
  HDIVIDER(screen, 1, right - left + 1, headers, scheme_entry(screen, kLookupScheme).FRAMEATTR, args.window);
}

std::string heading_row_text(const LookupArgs& args) {
  std::string heading(static_cast<std::size_t>(std::max(args.column_gap, 0)), ' ');
  for (std::size_t j = 0; j < args.columns.size(); ++j) {
    const std::string title = j < args.column_titles.size() ? args.column_titles[j] : "";
    const int width = args.columns[j].width;
    if (args.columns[j].align == Align::Left) {
      heading += LJUST(title, args.column_gap + width);
    } else {
      heading += RJUST(title, width) + std::string(static_cast<std::size_t>(std::max(args.column_gap, 0)), ' ');
    }
  }
  return heading;
}

void draw_title_and_headings(Screen& screen, const LookupArgs& args) {
  const Window& w = window_entry(screen, args.window);
  const int text_attr = scheme_entry(screen, w.WINSCHEME).TEXTATTR;
  if (!args.title.empty()) CENTERLINE(screen, 2, args.title, text_attr, args.window);
  if (has_heading_row(args)) PRINTAT(screen, heading_row_text(args), w.HEADROWS - 1, 2, text_attr, args.window);
}

struct Lookup {
  Screen& screen;
  Indexes& indexes;
  LookupCallbacks& callbacks;
  LookupArgs& args;

  Window& window() { return window_entry(screen, args.window); }

  void fill_lines(int first_row, int last_row) { callbacks.LINEFILL(args.linefill, first_row, last_row, args.window); }

  // LISTFILL from the start key, then every row's text, drawn.
  void refill(const std::string& start_key, int prefix_length, int bar_row, int backwards) {
    const KeyRange range = order_range(args);
    LISTFILL(screen, indexes, args.window, args.index, args.entry_length, range.s, range.k, start_key, prefix_length,
             bar_row, backwards);
    fill_lines(1, window().LISTROWS);
    REDRAWLIST(screen, args.window);
  }

  // LISTFILL forward, keeping the window's prefix, with the bar shown.
  void refill_with_bar(const std::string& start_key, int bar_row) {
    refill(start_key, window().PREFIXLEN, bar_row, 0);
    SETBAR(screen, args.window, window().BARROW);
  }

  void set_exit_values() {
    screen.PICKROW = window().BARROW;
    screen.TOPKEY = window().ROWKEY[1];
  }

  bool is_exit_key(int code) const {
    const HandOver& block = screen.block;
    return code == block.KEYESC || code == block.KEYENTER || is_listed_key(code, args.extra_exit_keys);
  }

  void key_down() {
    Window& w = window();
    const std::int32_t last_record = w.ROWREC[static_cast<std::size_t>(w.LISTROWS)];
    const KeyRange range = order_range(args);
    LISTDOWN(screen, indexes, args.window, args.index, args.entry_length, range.s, range.k);
    if (w.ROWREC[static_cast<std::size_t>(w.LISTROWS)] == last_record) return;
    fill_lines(w.LISTROWS, w.LISTROWS);
    REDRAWLIST(screen, args.window);
    SETBAR(screen, args.window, w.LISTROWS);
  }

  void key_up() {
    Window& w = window();
    const std::int32_t first_record = w.ROWREC[1];
    const KeyRange range = order_range(args);
    LISTUP(screen, indexes, args.window, args.index, args.entry_length, range.s, range.k);
    if (w.ROWREC[1] == first_record) return;
    fill_lines(1, 1);
    REDRAWLIST(screen, args.window);
    SETBAR(screen, args.window, 1);
  }

  // The rows from the entry the index stands on, keeping the window's prefix. A
  // page edge inside a run of equal keys thus goes on from that very entry, where
  // a fill from its key would start again at the first entry of the run.
  void refill_from_found_entry(int bar_row) {
    Window& w = window();
    const KeyRange range = order_range(args);
    CLEARBAR(screen, args.window);
    if (w.PREFIXLEN == 0) w.WINPREFIX = indexes.FOUNDKEY;  // the start key, as LISTFILL keeps it
    clear_row_table(w);
    const int filled = fill_rows_from_current(indexes, w, args.index, args.entry_length, range.s, range.k);
    w.BARROW = std::max(std::min(bar_row, filled), 1);
    fill_lines(1, w.LISTROWS);
    REDRAWLIST(screen, args.window);
    SETBAR(screen, args.window, w.BARROW);
  }

  // The entries that follow the old last row.
  void key_page_down() {
    Window& w = window();
    if (w.ROWREC[static_cast<std::size_t>(w.LISTROWS)] == 0) return;
    const KeyRange range = order_range(args);
    entry_after_row(indexes, w, w.LISTROWS, args.index, args.entry_length, range.s, range.k);
    if (indexes.FOUNDREC == 0 || !begins_with_prefix(w, indexes.FOUNDKEY)) return;
    refill_from_found_entry(w.BARROW);
  }

  // The old row 1 becomes the last row.
  void key_page_up() {
    Window& w = window();
    if (w.ROWREC[1] == 0) return;
    const KeyRange range = order_range(args);
    if (!seek_row_entry(indexes, args.index, args.entry_length, range.s, range.k, w.ROWKEY[1], w.ROWREC[1])) {
      indexes.IDXSEEK(args.index, args.entry_length, w.ROWKEY[1], range.s, range.k);
    }
    std::string earliest_key;
    std::int32_t earliest_record = 0;
    for (int steps = 0; steps < w.LISTROWS - 1; ++steps) {
      indexes.IDXPREV(args.index, args.entry_length, range.s, range.k);
      if (indexes.FOUNDREC == 0 || !begins_with_prefix(w, indexes.FOUNDKEY)) break;
      earliest_key = indexes.FOUNDKEY;
      earliest_record = indexes.FOUNDREC;
    }
    if (earliest_record == 0) return;
    seek_row_entry(indexes, args.index, args.entry_length, range.s, range.k, earliest_key, earliest_record);
    refill_from_found_entry(w.BARROW);
  }

  void key_quick_goto() {
    const std::string answer = callbacks.QUICKGOTO(args.quickgoto_argument, args.order);
    if (answer.empty()) return;
    Window& w = window();
    refill_with_bar(LJUST(w.WINPREFIX, w.PREFIXLEN) + answer, 1);
  }

  void key_change_order() {
    const bool roster = args.variant == LookupVariant::Roster;
    const int scheme = roster ? screen.block.MESSAGESCHEME : screen.block.NOTICESCHEME;
    const int chosen = MENU(screen, "SELECT ORDER", args.order_names, scheme, kOrderMenuWindow, 1);
    if (chosen == 0 || chosen == args.order) return;
    args.order = chosen;
    const KeyRange range = order_range(args);
    indexes.IDXSORT(args.index, range.s, range.k);
    Window& w = window();
    // The update program starts the new order from its prefix alone; the roster
    // program from the start key it keeps.
    const std::string start = roster ? w.WINPREFIX : LJUST(w.WINPREFIX, w.PREFIXLEN);
    refill_with_bar(start, 1);
  }

  int run_keys() {
    const HandOver& block = screen.block;
    SETBAR(screen, args.window, window().BARROW);
    for (;;) {
      const int code = GETKEY(screen);
      if (is_exit_key(code)) {
        set_exit_values();
        CLEARBAR(screen, args.window);
        return code;
      }
      if (code == block.KEYDOWN)
        key_down();
      else if (code == block.KEYUP)
        key_up();
      else if (code == block.KEYPGDN)
        key_page_down();
      else if (code == block.KEYPGUP)
        key_page_up();
      else if (code == block.KEYF[9])
        key_quick_goto();
      else if (code == block.KEYF[8])
        key_change_order();
    }
  }
};

}  // namespace

void LISTFILL(Screen& screen, Indexes& indexes, WindowId window, int index, int entry_length, int s, int k,
              const std::string& start_key_text, int prefix_length, int bar_row, int backwards) {
  // A copy: callers pass FOUNDKEY itself, which the index operations below overwrite.
  const std::string start_key = start_key_text;
  Window& w = window_entry(screen, window);
  CLEARBAR(screen, window);
  w.PREFIXLEN = prefix_length;
  w.WINPREFIX = prefix_length != 0 ? LJUST(start_key, prefix_length) : start_key;
  clear_row_table(w);
  if (!find_first_entry(indexes, w, index, entry_length, s, k, start_key)) {
    w.BARROW = 1;
    return;
  }
  if (backwards != 0) step_back_for_backwards_fill(indexes, w, index, entry_length, s, k);
  const int filled = fill_rows_from_current(indexes, w, index, entry_length, s, k);
  w.BARROW = std::max(std::min(bar_row, filled), 1);
}

void LISTDOWN(Screen& screen, Indexes& indexes, WindowId window, int index, int entry_length, int s, int k) {
  Window& w = window_entry(screen, window);
  if (w.BARROW < w.LISTROWS) {
    if (w.ROWREC[static_cast<std::size_t>(w.BARROW + 1)] != 0) BARDOWN(screen, window);
    return;
  }
  entry_after_row(indexes, w, w.LISTROWS, index, entry_length, s, k);
  if (indexes.FOUNDREC == 0 || !begins_with_prefix(w, indexes.FOUNDKEY)) return;
  shift_rows_up(w);
  take_found_entry(w, w.LISTROWS, indexes);
}

void LISTUP(Screen& screen, Indexes& indexes, WindowId window, int index, int entry_length, int s, int k) {
  Window& w = window_entry(screen, window);
  if (w.BARROW > 1) {
    BARUP(screen, window);
    return;
  }
  if (w.ROWREC[1] == 0) return;
  entry_before_row(indexes, w, 1, index, entry_length, s, k);
  if (indexes.FOUNDREC == 0 || !begins_with_prefix(w, indexes.FOUNDKEY)) return;
  shift_rows_down(w);
  take_found_entry(w, 1, indexes);
}

int WINDLKUP(Screen& screen, Indexes& indexes, LookupCallbacks& callbacks, LookupArgs& args) {
  if (args.open != 0) open_lookup_window(screen, args);
  draw_title_and_headings(screen, args);
  Lookup lookup{screen, indexes, callbacks, args};
  lookup.refill(args.start_key, args.prefix_length, args.bar_row, args.backwards);
  if (args.interactive == 0) {
    if (args.variant == LookupVariant::Update) lookup.set_exit_values();
    return 0;
  }
  return lookup.run_keys();
}

}  // namespace league
