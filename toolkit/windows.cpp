/*
 * Draws numbered windows into screen.video and takes them away again, and runs a menu and a key
 * reader on top. WINOPEN computes the geometry, refuses what does not fit and builds the frame in
 * IMAGESTORE; WINSHOW saves the covered cells in BACKSTORE and paints the image; WINCLOSE copies
 * the saved cells back. List text goes from SETCELL into LISTBUF and reaches the screen through
 * REDRAWLIST, which paints over the bar colour, so SETBAR comes after it. BARROW holds the bar's
 * list row, with 0 for none after WINOPEN. MENU runs the whole cycle, from opening to closing, for
 * one choice.
 */
#include "toolkit/windows.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/cp437.h"
#include "data/fatal.h"
#include "data/text.h"

namespace league {

namespace {

namespace box = cp437::box;

int rect_rows(const Window& w) {
  return w.WINBOTTOM - w.WINTOP + 1;
}
int rect_cols(const Window& w) {
  return w.WINRIGHT - w.WINLEFT + 1;
}
bool is_defined(const Window& w) {
  return w.WINTOP >= 1 && w.WINLEFT >= 1;
}

std::string window_name(WindowId window) {
  return "window " + std::to_string(window_number(window));
}

// A rectangle that leaves the screen, or needs more cells than the window's
// slots hold, or has no room for its frame rows, is refused: the program ends
// instead of writing outside the stores or the screen.
void refuse_impossible_rectangle(WindowId window, const Window& w) {
  if (w.WINTOP < 1 || w.WINLEFT < 1 || w.WINBOTTOM > kScreenRows || w.WINRIGHT > kScreenCols ||
      w.WINBOTTOM < w.WINTOP || w.WINRIGHT < w.WINLEFT + 1) {
    fatal(window_name(window) + ": rectangle " + std::to_string(w.WINTOP) + "," + std::to_string(w.WINLEFT) + " to " +
          std::to_string(w.WINBOTTOM) + "," + std::to_string(w.WINRIGHT) + " is not inside the screen");
  }
  const int cells = rect_rows(w) * rect_cols(w);
  if (cells > w.capacity) {
    fatal(window_name(window) + " needs " + std::to_string(cells) + " cells but holds " + std::to_string(w.capacity));
  }
  // Header and footer each count one border row of the frame, so neither may be 0.
  if (w.HEADROWS < 1 || w.FOOTROWS < 1 || w.LISTROWS < 0 || w.LISTROWS > kMaxListRows) {
    fatal(window_name(window) + ": header, list and footer rows do not fit its height");
  }
}

// Starts are 1-based within a list row, with the gap also in front of the first column: gap 1 and
// widths 10 and 5 give 2 and 13.
std::vector<int> column_starts(const ListColumns& columns, int gap) {
  std::vector<int> starts;
  int start = gap + 1;
  for (const ListColumn& column : columns) {
    starts.push_back(start);
    start += column.width + gap;
  }
  return starts;
}

// One row of the frame image: a first cell, the inside cells, a last cell.
void add_frame_row(std::vector<Cell>& image, std::size_t& at, Cell first, const Cell* inside, int width, Cell last) {
  image[at++] = first;
  for (int i = 0; i < width; ++i) image[at++] = inside[i];
  image[at++] = last;
}

// Writes HEADROWS + LISTROWS + FOOTROWS rows of WINWIDTH + 2 cells, exactly the rectangle that was
// checked against the capacity. Colours are fixed here, so a later change to the scheme reaches
// the image only through another WINOPEN.
void prepare_frame_image(Screen& screen, Window& w) {
  const ColourScheme& scheme = scheme_entry(screen, w.WINSCHEME);
  const std::uint8_t f = scheme.FRAMEATTR;
  const int width = w.WINWIDTH;
  const std::vector<Cell> rule(static_cast<std::size_t>(width), Cell{box::kHorizontal, f});
  const Cell side{box::kVertical, f};
  std::size_t at = 0;
  add_frame_row(w.IMAGESTORE, at, Cell{box::kTopLeft, f}, rule.data(), width, Cell{box::kTopRight, f});
  for (int r = 1; r < w.HEADROWS; ++r) add_frame_row(w.IMAGESTORE, at, side, scheme.TEXTBLANKS.data(), width, side);
  for (int r = 1; r <= w.LISTROWS; ++r) add_frame_row(w.IMAGESTORE, at, side, scheme.ITEMBLANKS.data(), width, side);
  for (int r = 1; r < w.FOOTROWS; ++r) add_frame_row(w.IMAGESTORE, at, side, scheme.TEXTBLANKS.data(), width, side);
  add_frame_row(w.IMAGESTORE, at, Cell{box::kBottomLeft, f}, rule.data(), width, Cell{box::kBottomRight, f});
}

void copy_screen_to_slot(const Screen& screen, const Window& w, std::vector<Cell>& slot) {
  std::size_t at = 0;
  for (int row = w.WINTOP; row <= w.WINBOTTOM; ++row) {
    for (int col = w.WINLEFT; col <= w.WINRIGHT; ++col) slot[at++] = screen.video.at(row, col);
  }
}

// Walks the rectangle in the same order as copy_screen_to_slot, so saved cells return to their
// places as long as the rectangle has not changed in between.
void copy_slot_to_screen(Screen& screen, const Window& w, const std::vector<Cell>& slot) {
  std::size_t at = 0;
  for (int row = w.WINTOP; row <= w.WINBOTTOM; ++row) {
    for (int col = w.WINLEFT; col <= w.WINRIGHT; ++col) screen.video.at(row, col) = slot[at++];
  }
}

// Recolours the inside cells of a list row.
void paint_list_row(Screen& screen, WindowId window, int list_row, int attr) {
  const Window& w = window_entry(screen, window);
  SETATTR(screen, screen_row(screen, w.HEADROWS + list_row, window), screen_col(screen, 2, window), attr, w.WINWIDTH);
}

int item_attr(Screen& screen, const Window& w) {
  return scheme_entry(screen, w.WINSCHEME).ITEMATTR;
}
int bar_attr(Screen& screen, const Window& w) {
  return scheme_entry(screen, w.WINSCHEME).BARATTR;
}

// ---- MENU steps

struct MenuLayout {
  int top = 0;
  int left0 = 0;
  int W = 0;
};

// W is the longer of the title and the longest item, plus 1. For 6 items and a longest text of 9,
// left0 is 70 / 2 = 35, W is 10 and top is 18 / 2 = 9.
MenuLayout menu_layout(const std::string& title, const std::vector<std::string>& items) {
  int m = 0;
  for (const std::string& item : items) m = std::max(m, static_cast<int>(item.size()));
  const int k = static_cast<int>(items.size());
  const int title_length = static_cast<int>(title.size());
  MenuLayout layout;
  if (title_length < m) {
    layout.left0 = divide_round_even(79 - m, 2);
    layout.W = m + 1;
  } else {
    layout.left0 = divide_round_even(79 - title_length, 2);
    layout.W = title_length + 1;
  }
  layout.top = divide_round_even(24 - k, 2);
  // Menus of up to 12 items start no higher than row 8: 12 items give 6, raised to 8, and the
  // bottom row, top + k + 3, is 23. From 13 items on the centred row is kept, so 18 items run from
  // row 3 to row 24.
  if (layout.top < 8 && k < 13) layout.top = 8;
  return layout;
}

void draw_menu(Screen& screen, const std::string& title, const std::vector<std::string>& items, int scheme,
               WindowId window, int initial_item, const MenuLayout& layout) {
  const int k = static_cast<int>(items.size());
  WINOPEN(screen, window, layout.top, layout.left0 - 1, layout.top + k + 3, layout.left0 + layout.W + 1, scheme, {}, 0,
          3, 1);
  // Must come before any printing, because WINSHOW paints the whole rectangle and would wipe the
  // text.
  WINSHOW(screen, window);
  const ColourScheme& colours = scheme_entry(screen, scheme);
  // Centres the title over the W + 1 inside cells: with W 10, a title of 9 starts in column 3 like
  // the items, one of 5 in column 5.
  PRINTAT(screen, title, 2, divide_floor(layout.W - static_cast<int>(title.size()) + 5, 2), colours.TEXTATTR, window);
  HDIVIDER(screen, 1, layout.W + 3, 3, colours.FRAMEATTR, window);
  for (int i = 1; i <= k; ++i)
    PRINTAT(screen, items[static_cast<std::size_t>(i - 1)], i + 3, 3, colours.ITEMATTR, window);
  SETBAR(screen, window, initial_item);
}

// The item whose first character is the key's letter, or 0.
int hot_key_item(const std::vector<std::string>& items, std::uint8_t code) {
  const char wanted = (code >= 'a' && code <= 'z') ? static_cast<char>(code - 'a' + 'A') : static_cast<char>(code);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i].empty() && items[i][0] == wanted) return static_cast<int>(i) + 1;
  }
  return 0;
}

void move_bar_to(Screen& screen, WindowId window, int list_row) {
  Window& w = window_entry(screen, window);
  paint_list_row(screen, window, w.BARROW, item_attr(screen, w));
  SETBAR(screen, window, list_row);
}

bool is_enter_character(const HandOver& block, std::uint8_t code) {
  return block.ENTERCHAR == std::string(1, static_cast<char>(code)) && code == block.KEYENTER;
}

bool is_esc_character(const HandOver& block, std::uint8_t code) {
  return block.ESCCHAR == std::string(1, static_cast<char>(code)) && code == block.KEYESC;
}

}  // namespace

void WININIT(Screen& screen, const WindowCapacities& capacities) {
  // Entry 0 is a filler, so that window n sits at index n.
  screen.windows.assign(capacities.size() + 1, Window{});
  for (std::size_t k = 1; k <= capacities.size(); ++k) {
    Window& w = screen.windows[k];
    w.capacity = std::max(capacities[k - 1], 0);
    w.IMAGESTORE.assign(static_cast<std::size_t>(w.capacity), Cell{});
    w.BACKSTORE.assign(static_cast<std::size_t>(w.capacity), Cell{});
  }
}

// As an example, 5,10 to 14,41 with 3 header rows and 1 footer row gives WINWIDTH 30, LISTROWS 6
// and a LISTBUF of 180 characters. Close a shown window before opening it again, since WINCLOSE
// restores into the rectangle set here.
void WINOPEN(Screen& screen, WindowId window, int top, int left, int bottom, int right, int scheme,
             const ListColumns& columns, int column_gap, int header_rows, int footer_rows) {
  Window& w = window_entry(screen, window);
  scheme_entry(screen, scheme);
  w.WINTOP = top;
  w.WINLEFT = left;
  w.WINBOTTOM = bottom;
  w.WINRIGHT = right;
  w.WINSCHEME = scheme;
  w.WINWIDTH = right - left - 1;
  w.HEADROWS = header_rows;
  w.FOOTROWS = footer_rows;
  w.LISTROWS = bottom - top - header_rows - footer_rows + 1;
  refuse_impossible_rectangle(window, w);
  w.COLUMNS = columns;
  w.COLGAP = column_gap;
  w.COLSTARTS = column_starts(columns, column_gap);
  w.LISTBUF.assign(static_cast<std::size_t>(w.LISTROWS * w.WINWIDTH), ' ');
  w.BARROW = 0;
  prepare_frame_image(screen, w);
}

void WINSHOW(Screen& screen, WindowId window) {
  Window& w = window_entry(screen, window);
  if (!is_defined(w)) return;  // never opened: nothing to show
  // Saving has to come before painting. A second WINSHOW without a WINCLOSE would save the window
  // itself and lose the cells under it.
  copy_screen_to_slot(screen, w, w.BACKSTORE);
  copy_slot_to_screen(screen, w, w.IMAGESTORE);
  w.SHOWN = screen.block.TRUEVALUE;
}

void WINCLOSE(Screen& screen, WindowId window) {
  Window& w = window_entry(screen, window);
  if (!is_defined(w)) return;
  // Needs an earlier WINSHOW: the test above covers opening alone, and BACKSTORE gets the covered
  // cells only when the window is shown.
  copy_slot_to_screen(screen, w, w.BACKSTORE);
  w.SHOWN = 0;
}

void SETCELL(Screen& screen, const std::string& text, int row, int column, WindowId window) {
  Window& w = window_entry(screen, window);
  if (row < 1 || column < 1 || column > static_cast<int>(w.COLUMNS.size())) return;
  const ListColumn& layout = w.COLUMNS[static_cast<std::size_t>(column - 1)];
  const int start = w.COLSTARTS[static_cast<std::size_t>(column - 1)];
  const std::string cell = layout.align == Align::Left ? LJUST(text, layout.width) : RJUST(text, layout.width);
  // In rows of 30, row 2 with start 13 gives 30 + 13 - 1 = 42. The checks below concern the end of
  // LISTBUF, so columns must fit WINWIDTH or their text runs into the next row.
  const std::size_t at = static_cast<std::size_t>((row - 1) * w.WINWIDTH + start - 1);
  if (at >= w.LISTBUF.size()) return;
  const std::size_t fitting = std::min(cell.size(), w.LISTBUF.size() - at);  // never past LISTBUF's end
  w.LISTBUF.replace(at, fitting, cell, 0, fitting);
}

void REDRAWLIST(Screen& screen, WindowId window) {
  screen.video.cursor_row = 1;
  screen.video.cursor_col = 1;
  screen.video.cursor_visible = false;
  const Window& w = window_entry(screen, window);
  const int attr = item_attr(screen, w);
  for (int r = 1; r <= w.LISTROWS; ++r) {
    const std::string row_text =
        w.LISTBUF.substr(static_cast<std::size_t>((r - 1) * w.WINWIDTH), static_cast<std::size_t>(w.WINWIDTH));
    PRINTAT(screen, row_text, w.HEADROWS + r, 2, attr, window);
  }
}

// Does not repaint the row that had the bar before, which is why move_bar_to does so first, while
// BARROW still names it.
void SETBAR(Screen& screen, WindowId window, int row) {
  Window& w = window_entry(screen, window);
  w.BARROW = row;
  paint_list_row(screen, window, row, bar_attr(screen, w));
}

void CLEARBAR(Screen& screen, WindowId window) {
  const Window& w = window_entry(screen, window);
  // SHOWN is compared with TRUEVALUE because WINSHOW stores that value; painting for a window not
  // shown would recolour whatever occupies its place.
  if (w.BARROW != 0 && w.SHOWN == screen.block.TRUEVALUE) {
    paint_list_row(screen, window, w.BARROW, item_attr(screen, w));
  }
}

// No limit is tested here: a step past LISTROWS would colour the first footer row. MENU therefore
// checks bar < k before the call.
void BARDOWN(Screen& screen, WindowId window) {
  Window& w = window_entry(screen, window);
  paint_list_row(screen, window, w.BARROW, item_attr(screen, w));
  ++w.BARROW;
  paint_list_row(screen, window, w.BARROW, bar_attr(screen, w));
}

void BARUP(Screen& screen, WindowId window) {
  Window& w = window_entry(screen, window);
  paint_list_row(screen, window, w.BARROW, item_attr(screen, w));
  --w.BARROW;
  paint_list_row(screen, window, w.BARROW, bar_attr(screen, w));
}

int MENU(Screen& screen, const std::string& title, const std::string& items_text, int scheme, WindowId window,
         int initial_item) {
  const std::vector<std::string> items = split_lines(items_text);
  const int k = static_cast<int>(items.size());
  if (initial_item < 1) initial_item = 1;
  if (initial_item > k) initial_item = k;
  draw_menu(screen, title, items, scheme, window, initial_item, menu_layout(title, items));

  const HandOver& block = screen.block;
  for (;;) {
    const Key key = wait_for_key(screen);
    const int bar = window_entry(screen, window).BARROW;
    // Extended keys are settled first and never reach the character tests, since the two kinds
    // share numbers: kUp is 72, and so is the letter H.
    if (key.extended) {
      if (key.code == block.KEYUP && bar > 1) BARUP(screen, window);
      if (key.code == block.KEYDOWN && bar < k) BARDOWN(screen, window);
      continue;
    }
    if (is_enter_character(block, key.code)) {
      WINCLOSE(screen, window);
      return bar;
    }
    if (is_esc_character(block, key.code)) {
      WINCLOSE(screen, window);
      return 0;
    }
    const int item = hot_key_item(items, key.code);
    // A hot key only moves the bar; ENTER still has to confirm the choice.
    if (item != 0) move_bar_to(screen, window, item);
  }
}

int GETKEY(Screen& screen) {
  const Key key = wait_for_key(screen);
  // The extended flag keeps F1, code 59, apart from a typed semicolon, which is also 59 but is a
  // character and so falls through to the tests below.
  if (key.extended) return (key.code >= keycode::kF1 && key.code <= keycode::kShiftF10) ? key.code : 0;
  if (key.code == screen.block.KEYENTER || key.code == screen.block.KEYESC) return key.code;
  return 0;
}

bool is_listed_key(int code, const KeyList& key_codes) {
  return std::find(key_codes.begin(), key_codes.end(), code) != key_codes.end();
}

}  // namespace league
