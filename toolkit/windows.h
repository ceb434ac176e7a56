// The window layer of the toolkit (WINDFUNC): numbered windows that save the
// screen under them and give it back, list rows with a highlight bar, the pop-up
// menu and the key reader.
//
// Every window has a fixed cell capacity from WININIT. WINOPEN refuses (ends the
// program through the fatal path) a rectangle that needs more cells than the
// window's capacity or that does not lie inside the 80 x 25 screen, so no
// window can write outside its stores or the screen. WINSHOW and WINCLOSE of a
// window that was never opened do nothing.
#pragma once

#include <string>
#include <vector>

#include "toolkit/screen.h"

namespace league {

// Key codes of the PC keyboard as the toolkit returns them.
namespace keycode {
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kF1 = 59;
inline constexpr int kF10 = 68;
inline constexpr int kHome = 71;
inline constexpr int kUp = 72;
inline constexpr int kPgUp = 73;
inline constexpr int kLeft = 75;
inline constexpr int kRight = 77;
inline constexpr int kEnd = 79;
inline constexpr int kDown = 80;
inline constexpr int kPgDn = 81;
inline constexpr int kIns = 82;
inline constexpr int kDel = 83;
inline constexpr int kShiftF10 = 93;
}  // namespace keycode

// Key codes that end a box or a list besides ENTER and ESC. Whole codes, so
// the modified function keys (84..113) can be listed as well.
using KeyList = std::vector<int>;

// The cell capacity of each window, element n - 1 for window n.
using WindowCapacities = std::vector<int>;

// Sets up one window for each capacity ({1500, 1500, 1500, 2000}: windows 1..4).
// Called once at start-up.
void WININIT(Screen& screen, const WindowCapacities& capacities);

// Defines a window: fills its table entry, clears LISTBUF, prepares the frame
// image. Draws nothing. columns: the list columns, empty for none.
void WINOPEN(Screen& screen, WindowId window, int top, int left, int bottom, int right, int scheme,
             const ListColumns& columns, int column_gap, int header_rows, int footer_rows);
// Saves the screen under the window, paints its image, marks it shown.
void WINSHOW(Screen& screen, WindowId window);
// Puts the saved screen back and marks the window not shown. Overlapping
// windows must be closed in the reverse order of showing.
void WINCLOSE(Screen& screen, WindowId window);

// Stores the text, justified to the column's width, into list row row of LISTBUF.
void SETCELL(Screen& screen, const std::string& text, int row, int column, WindowId window);
// Hides the cursor and writes every list row of LISTBUF in ITEMATTR.
void REDRAWLIST(Screen& screen, WindowId window);
// Puts the bar on the list row.
void SETBAR(Screen& screen, WindowId window, int row);
// Repaints the bar row in ITEMATTR when the window is shown; BARROW stays.
void CLEARBAR(Screen& screen, WindowId window);
// Move the bar one row; callers test the bounds first.
void BARDOWN(Screen& screen, WindowId window);
void BARUP(Screen& screen, WindowId window);

// Pop-up selection over the "!"-separated items (at most 18); the first
// character of an item is its hot key. Returns the chosen item 1..k, or 0 on ESC.
int MENU(Screen& screen, const std::string& title, const std::string& items, int scheme, WindowId window,
         int initial_item);

// Waits for a key: an extended code 59..93 is returned, other extended keys as
// 0; a character is returned when it is the ENTER or ESC code, else 0.
int GETKEY(Screen& screen);

// Whether the code is one of the listed key codes.
bool is_listed_key(int code, const KeyList& key_codes);

}  // namespace league
