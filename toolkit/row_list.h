// A list of rows in a lookup window (WINDLKUP): the rows are what a screen holds
// in memory (a ranked list, a franchise's matchups, a page of the league log),
// numbered by their place in it; the lookup window scrolls over them in that
// order, and the screen's row painter writes what a row shows. The window keeps
// its top row and bar from one key to the next until the list starts again at
// the top or closes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/lookup.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace league {

class Indexes;

// Where the list lies and what stays the same while it is shown.
struct RowListLayout {
  int index = 1;         // the index of the screen's Indexes that holds the places
  int place_digits = 3;  // a place's digits, the index key
  WindowId window{1};    // the lookup window (the window after it opens the order menu)
  int top = 0;           // the window's frame, as WINDLKUP takes it
  int left = 0;
  int bottom = 0;
  int right = 0;
  ListColumns columns;
  std::string order_name;  // the one display order's name
  KeyList exit_keys;       // keys beyond ESC and ENTER that end a lookup
};

// Writes the cells of one shown row (SETCELL into the window) for the row at
// `place` (0 for the first) of the screen's rows.
using RowPainter = std::function<void(std::size_t place, int row, WindowId window)>;
// Draws what goes with the rows once they are written (marks in the frame).
using AfterRowsPainted = std::function<void(WindowId window)>;

// The bytes of one index entry of a list: the place and its record number.
constexpr int row_list_entry_length(int place_digits) {
  return place_digits + 4;
}

class RowList : private LookupCallbacks {
 public:
  RowList(Screen& screen, Indexes& indexes, RowListLayout layout, RowPainter paint_row,
          AfterRowsPainted after_rows = {});

  // The list of `count` rows, with room for `room` (at least one; 0: count).
  void load(std::size_t count, std::size_t room = 0);
  // Shows the list under the titles (opening the window at the first call and
  // after close()) and returns the key that ended the lookup.
  int next_key(const std::string& title, const std::vector<std::string>& column_titles);
  // The place of the row under the bar after next_key; nothing on an empty row.
  std::optional<std::size_t> chosen() const;
  // The next lookup starts at the first row.
  void to_top();
  // Closes the window; the next lookup opens it again at the first row.
  void close();

 private:
  void LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) override;
  std::string QUICKGOTO(int, int) override { return ""; }
  int entry_length() const { return row_list_entry_length(layout_.place_digits); }

  Screen& screen_;
  Indexes& indexes_;
  const RowListLayout layout_;
  const RowPainter paint_row_;
  const AfterRowsPainted after_rows_;
  bool open_ = true;
  std::string start_key_;
  int bar_row_ = 1;
};

// The MORE marks in the frame of a list's window, near its right corners: MORE
// up where rows come before the first one shown, MORE down where rows come after
// the last; the frame line where they do not. For a list whose record numbers are
// the places (1..count), as load() gives them; an AfterRowsPainted of its own.
void show_more_marks(Screen& screen, WindowId window, std::size_t count);

}  // namespace league
