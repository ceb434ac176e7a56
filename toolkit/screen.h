// The screen context of a program and the screen layer of the toolkit (SCRNFUNC):
// the colour-scheme table, the window table, the primitives that write into the
// video buffer, the header and key legend, and the message, notice and progress
// boxes.
//
// One Screen is created by each program, once, and passed by reference to every
// toolkit routine. It owns the video buffer (the single truth of the screen) and
// refers to the console (presenting, keys, beep, clock) and the hand-over block
// (TRUEVALUE, key codes, scheme indexes, EDITNEXT, LEAGUENAME, WEEK ...).
//
// Coordinates are 1-based. "window" is a WindowId: WindowId::Screen is the whole
// screen, WindowId{n} (n > 0) a window opened with WINOPEN, whose row 1 and
// column 1 are its frame.
// Attributes are bytes: low nibble foreground, high nibble background, bit 7 blink.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/handover.h"
#include "toolkit/console.h"
#include "toolkit/video.h"

namespace league {

// A window number. Each program names its own windows as constants of this
// type (constexpr WindowId kPopupWindow{2}), so a bare number never stands for one.
enum class WindowId : int { Screen = 0 };

// The number of the window: its element in Screen::windows.
constexpr int window_number(WindowId window) {
  return static_cast<int>(window);
}

constexpr int kSchemeCount = 5;
constexpr int kBlankStripCells = 78;
constexpr int kMaxListRows = 25;

using BlankStrip = std::array<Cell, kBlankStripCells>;

// One row of the colour-scheme table.
struct ColourScheme {
  std::uint8_t FRAMEATTR = 0x07;
  std::uint8_t TEXTATTR = 0x07;
  std::uint8_t FIELDATTR = 0x07;
  std::uint8_t ITEMATTR = 0x07;
  std::uint8_t BARATTR = 0x07;
  BlankStrip TEXTBLANKS{};  // 78 blanks in TEXTATTR
  BlankStrip ITEMBLANKS{};  // 78 blanks in ITEMATTR
};

// How a list column justifies its texts.
enum class Align { Left, Right };

// One column of a window's list rows.
struct ListColumn {
  int width = 0;
  Align align = Align::Left;
};
using ListColumns = std::vector<ListColumn>;

// A strip of 78 blank cells in the attribute.
BlankStrip blank_strip(std::uint8_t attr);

// One entry of the window table, with the row table of index-fed lists.
struct Window {
  int WINTOP = 0;
  int WINLEFT = 0;
  int WINBOTTOM = 0;
  int WINRIGHT = 0;
  int WINSCHEME = 0;
  int WINWIDTH = 0;  // inside width
  int HEADROWS = 0;  // top frame row included
  int FOOTROWS = 0;  // bottom frame row included
  int LISTROWS = 0;
  ListColumns COLUMNS;
  int COLGAP = 0;
  std::vector<int> COLSTARTS;  // element j - 1: 1-based start of column j within a row
  std::string LISTBUF;         // LISTROWS x WINWIDTH characters
  int BARROW = 0;              // 0 = no bar
  int SHOWN = 0;               // TRUEVALUE while shown

  // Row table (lookup windows): element r is list row r (element 0 unused).
  std::array<std::string, kMaxListRows + 1> ROWKEY{};
  std::array<std::int32_t, kMaxListRows + 1> ROWREC{};
  std::string WINPREFIX;
  int PREFIXLEN = 0;

  // The window's slots of the image store (its prepared frame) and of the
  // background store (the screen saved under it), cells row by row.
  int capacity = 0;  // cells, from WININIT
  std::vector<Cell> IMAGESTORE;
  std::vector<Cell> BACKSTORE;
};

struct Screen {
  // The scheme table starts with the colour set; call fill_schemes for the
  // monochrome one.
  Screen(Console& console, HandOver& block);

  VideoBuffer video{};
  Console& console;
  HandOver& block;

  std::array<ColourScheme, kSchemeCount> schemes{};
  std::uint8_t LEGENDKEYATTR = 0x60;
  std::uint8_t LEGENDTEXTATTR = 0x61;
  std::uint8_t ALERTFRAMEATTR = 0x4E;
  std::uint8_t ALERTTEXTATTR = 0x4F;
  BlankStrip ALERTFRAMEBLANKS{};
  BlankStrip ALERTTEXTBLANKS{};

  // Window table; element n is window n (element 0 unused). Sized by WININIT.
  std::vector<Window> windows;

  // Exit values of the last lookup window (set by WINDLKUP).
  int PICKROW = 0;
  std::string TOPKEY;

  // Called each time the program is about to wait for a key: the end of an action
  // of the user, where the programs pass their files' durability boundary.
  std::function<void()> before_key_wait;
};

// Fills the colour-scheme table and the single attributes from the colour or
// the monochrome value set.
void fill_schemes(Screen& screen, bool monochrome);

// Scheme 0..4 of the table; any other number ends the program through the
// fatal path (the scheme indexes come from the hand-over block).
ColourScheme& scheme_entry(Screen& screen, int scheme);

// The table entry of window n; ends the program through the fatal path when n
// was not set up by WININIT.
Window& window_entry(Screen& screen, WindowId window);

// Screen row and column of (row, column) of a window (window 0: unchanged).
int screen_row(Screen& screen, int row, WindowId window);
int screen_col(Screen& screen, int column, WindowId window);

// Presents the video buffer, then waits for the next key. Every routine that
// waits for a key goes through here, so the user always sees the latest screen.
Key wait_for_key(Screen& screen);

// Integer division rounded to the nearest integer, halves to the even
// neighbour (22.5 -> 22, 5.5 -> 6).
int divide_round_even(int numerator, int denominator);
// Integer division rounded down (towards minus infinity).
int divide_floor(int numerator, int denominator);

// A box text cut at every "!" into its lines.
std::vector<std::string> split_lines(const std::string& text);
// The box width m of MESSAGEBOX and INFOBOX: every line but the last counts its
// length less one, the last its full length.
int box_width(const std::vector<std::string>& lines);

// ---- primitives

// Writes the text with the attribute from (row, column) of the window; a text
// running past column 80 goes on in the next row. Cells past the end of the
// screen are dropped.
void PRINTAT(Screen& screen, const std::string& text, int row, int column, int attr, WindowId window);
// Gives count cells from screen (row, column) the attribute; characters stay.
void SETATTR(Screen& screen, int row, int column, int attr, int count);
// Writes count blanks from screen (row, column) in TEXTATTR of scheme 0; the
// last argument is not used.
void BLANKCELLS(Screen& screen, int row, int column, int count, int unused);
// Every cell whose attribute equals the low byte of attr becomes a blank.
void BLANKATTR(Screen& screen, int attr);
// All cells become blanks in TEXTATTR of the scheme.
void CLEARSCREEN(Screen& screen, int scheme);
// A double-line frame in screen coordinates; the inside is not touched.
void DOUBLEBOX(Screen& screen, int top, int left, int bottom, int right, int attr);
// 204, then (last - first - 1) times 205, then 185, from (row, first) of the window.
void HDIVIDER(Screen& screen, int first_column, int last_column, int row, int attr, WindowId window);
// The text centred in the row: columns 2..79 of the screen, or every inside
// column of a window but the last.
void CENTERLINE(Screen& screen, int row, const std::string& text, int attr, WindowId window);

// ---- frame

// Clears the screen and draws the header box (rows 1..6) with the league name,
// the title and the current week.
void SCREENHEADER(Screen& screen, const std::string& title);
// Row 5 of the header: "CURRENT WEEK " and WEEK, or, while update corrects a
// past week, "CORRECTING WEEK " and that week.
std::string week_line(const HandOver& block);
// Draws screen rows 23..25 from the three legend texts (element 0 is row 23):
// an empty text leaves its row, a single blank clears it, anything else is up
// to three "!"-separated items "KEY=DESCRIPTION".
void KEYLEGEND(Screen& screen, const std::array<std::string, 3>& legend);

// ---- boxes

// The kinds of message box, by their title.
enum class MessageKind {
  Error = 1,     // "- ERROR -": closes itself
  ErrorF10 = 2,  // "ERROR - PRESS 'F10' TO CONTINUE"
  Warning = 3,   // "- WARNING - PRESS 'F10' TO CONTINUE"
};

// An Error box stands at least 1 second (keys waiting or typed in it are
// dropped) and closes itself after 2 seconds (a key after the first second ends
// it early and is discarded); the other kinds wait for F10. The screen under
// the box comes back; EDITNEXT becomes TRUEVALUE.
void MESSAGEBOX(Screen& screen, const std::string& text, WindowId window, MessageKind kind);
// Opens and paints a notice window and returns at once; close it with WINCLOSE.
// Blink flag = TRUEVALUE blinks the lines.
void INFOBOX(Screen& screen, const std::string& text, WindowId window, int scheme, int blink);
// Opens and paints a progress window; value_column receives the column at which
// PROGRESSVALUE writes. Close it with WINCLOSE.
void PROGRESSBOX(Screen& screen, const std::string& title, const std::string& label, int value_width, WindowId window,
                 int scheme, int abortable, int& value_column);
// Writes the value, blank-padded or cut to the width, at row 5 of the progress window.
void PROGRESSVALUE(Screen& screen, const std::string& value, int value_width, int value_column, WindowId window);

}  // namespace league
