/*
 * Shows a text table as a centred pick list and turns key presses into a chosen row. ARAYWIN2
 * fills one ArrayView with the table's bounds, opens the window, draws the first page and then
 * loops on keys. The key handlers share that view and rewrite the cells only when the page shifts.
 * The selected row is worked out as top + bar - 1, so view.bar has to follow the bar on the
 * screen.
 */
#include "toolkit/arraywin.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/text.h"
#include "toolkit/windows.h"

namespace league {

namespace {

constexpr int kColumnGap = 1;

// The table as the operation sees it, with its bounds and the window state.
struct ArrayView {
  const TextTable& table;
  int rows = 0;       // R
  int columns = 0;    // K
  int last_data = 0;  // last row whose first column is not blank
  int visible = 0;    // n
  WindowId window = WindowId::Screen;
  int top = 1;  // first array row shown
  int bar = 1;  // list row of the bar
};

// Rows and columns count from 1. A row outside the table or a column past a short row gives the
// empty text, which draw_rows needs for pages that run past the end; the static string keeps the
// returned reference valid.
const std::string& cell_text(const ArrayView& view, int row, int column) {
  static const std::string kNone;
  if (row < 1 || row > view.rows) return kNone;
  const std::vector<std::string>& cells = view.table[static_cast<std::size_t>(row - 1)];
  return column <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column - 1)] : kNone;
}

int count_columns(const TextTable& table) {
  std::size_t columns = 0;
  for (const std::vector<std::string>& row : table) columns = std::max(columns, row.size());
  return static_cast<int>(columns);
}

// Trailing rows whose first column is blank are not data.
int last_data_row(const ArrayView& view) {
  // Going up from the end keeps blank rows in the middle: first cells A, blank, B, blank give 3.
  // The result 0, for no data, makes key_down and key_page_down return at once.
  for (int row = view.rows; row >= 1; --row) {
    if (!TRIM(cell_text(view, row, 1)).empty()) return row;
  }
  return 0;
}

void open_array_window(Screen& screen, const std::vector<std::string>& headings, const ArrayView& view,
                       const ListColumns& columns, int scheme) {
  const int h = static_cast<int>(headings.size());
  // Two frame lines, the divider and the headings add to the list rows: 10 rows and 2 headings
  // give H = 15, top 5 and bottom 19.
  const int H = view.visible + 3 + h;
  const int top = divide_round_even(25 - H, 2);
  const int bottom = top + H - 1;
  int W = 3 + static_cast<int>(columns.size());
  for (const ListColumn& column : columns) W += column.width;
  for (const std::string& line : headings) {
    if (static_cast<int>(line.size()) > W) W = static_cast<int>(line.size()) + 4;
  }
  const int left = divide_round_even(80 - W, 2);
  const int right = left + W - 1;
  WINOPEN(screen, view.window, top, left, bottom, right, scheme, columns, kColumnGap, h + 2, 1);
  WINSHOW(screen, view.window);
  const ColourScheme& colours = scheme_entry(screen, scheme);
  for (int j = 1; j <= h; ++j) {
    const std::string& line = headings[static_cast<std::size_t>(j - 1)];
    PRINTAT(screen, line, j + 1, divide_round_even(W - static_cast<int>(line.size()), 2) + 1, colours.TEXTATTR,
            view.window);
  }
  HDIVIDER(screen, 1, W, h + 2, colours.FRAMEATTR, view.window);
}

int start_row(const ArrayView& view, const std::string& value) {
  // An empty value asks for no particular row; it must not pick a blank row.
  if (value.empty()) return 1;
  for (int row = 1; row <= view.rows; ++row) {
    if (TRIM(cell_text(view, row, 1)) == value) return row;
  }
  return 1;
}

void draw_rows(Screen& screen, ArrayView& view) {
  for (int i = 1; i <= view.visible; ++i) {
    for (int column = 1; column <= view.columns; ++column) {
      SETCELL(screen, cell_text(view, view.top + i - 1, column), i, column, view.window);
    }
  }
  // Keeps the bar off the empty rows of a short page: with 28 rows, 10 visible and top 21, the
  // bottom line is row 30, and a bar left at 9 would stand on row 29.
  if (TRIM(cell_text(view, view.top + view.visible - 1, view.columns)).empty()) view.bar = 1;
  REDRAWLIST(screen, view.window);
  SETBAR(screen, view.window, view.bar);
}

int bar_array_row(const ArrayView& view) {
  return view.top + view.bar - 1;
}

void key_down(Screen& screen, ArrayView& view) {
  if (bar_array_row(view) >= view.last_data) return;
  if (view.bar < view.visible) {
    BARDOWN(screen, view.window);
    ++view.bar;
    return;
  }
  ++view.top;
  draw_rows(screen, view);
}

void key_up(Screen& screen, ArrayView& view) {
  if (bar_array_row(view) <= 1) return;
  if (view.bar > 1) {
    BARUP(screen, view.window);
    --view.bar;
    return;
  }
  // The bar is on 1 here and the selected row is above 1, so top is at least 2 and cannot drop
  // below 1.
  --view.top;
  draw_rows(screen, view);
}

void key_page_down(Screen& screen, ArrayView& view) {
  // Moves only if the next page starts on data: 28 rows shown 10 at a time go from top 1 to 11 and
  // 21, then stop, as 31 is past 28.
  if (view.top + view.visible > view.last_data) return;
  view.top += view.visible;
  draw_rows(screen, view);
}

void key_page_up(Screen& screen, ArrayView& view) {
  if (view.top == 1) return;
  // Scrolling by single lines can leave top between page starts: from 4 with 10 visible, -6 is
  // raised to 1.
  view.top = std::max(view.top - view.visible, 1);
  draw_rows(screen, view);
}

}  // namespace

void ARAYWIN2(Screen& screen, const TextTable& table, const std::string& headings, int visible_rows, WindowId window,
              const ListColumns& columns, int scheme, int& exit_key, int& chosen_row, std::string& value,
              int interactive, const KeyList& extra_exit_keys) {
  ArrayView view{table};
  view.rows = static_cast<int>(table.size());
  view.columns = count_columns(table);
  view.last_data = last_data_row(view);
  view.visible = visible_rows;
  view.window = window;

  open_array_window(screen, split_lines(headings), view, columns, scheme);
  view.top = start_row(view, value);
  view.bar = 1;
  draw_rows(screen, view);
  // Here exit_key, chosen_row and value stay as the caller passed them.
  if (interactive == 0) return;

  const HandOver& block = screen.block;
  for (;;) {
    const int key = GETKEY(screen);
    if (key == 0) continue;  // a key GETKEY does not pass on
    // Tested before ESC, so an ESC code in extra_exit_keys would count as a pick.
    if (key == block.KEYENTER || is_listed_key(key, extra_exit_keys)) {
      chosen_row = bar_array_row(view);
      value = cell_text(view, chosen_row, 1);
      exit_key = key;
      break;
    }
    if (key == block.KEYESC) {
      value.clear();
      exit_key = block.KEYESC;
      break;
    }
    if (key == block.KEYDOWN) key_down(screen, view);
    if (key == block.KEYUP) key_up(screen, view);
    if (key == block.KEYPGDN) key_page_down(screen, view);
    if (key == block.KEYPGUP) key_page_up(screen, view);
  }
  WINCLOSE(screen, window);
}

}  // namespace league
