// The array window (ARAYWIN2): a centred pick list over the rows of a text
// table, with heading lines, for short fixed lists such as the NFL clubs.
#pragma once

#include <string>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace league {

// A two-dimensional text array: table[r - 1][c - 1] is row r, column c. Every
// row has the same number of columns; column 1 identifies the row.
using TextTable = std::vector<std::vector<std::string>>;

// Shows the table in window `window` under the "!"-separated headings with
// visible_rows list rows and lets the user pick a row.
//   value (in): the first-column value of the row to show first;
//   value (out): the chosen row's first column on ENTER, the empty text on ESC.
//   exit_key (out): the ENTER or ESC code; chosen_row (out): the array row on
//   ENTER, unchanged on ESC.
//   interactive 0: draw and return at once; the window stays open.
//   extra_exit_keys: key codes ({67, 68} = F9, F10) that end the pick besides
//   ENTER and ESC, as ENTER does but with exit_key that code.
void ARAYWIN2(Screen& screen, const TextTable& table, const std::string& headings, int visible_rows, WindowId window,
              const ListColumns& columns, int scheme, int& exit_key, int& chosen_row, std::string& value,
              int interactive, const KeyList& extra_exit_keys = {});

}  // namespace league
