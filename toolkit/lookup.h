// The lookup window (WINDLKUP): a scrolling pick list whose rows show
// consecutive entries of a sorted key index, optionally only those whose key
// begins with a prefix; and the three routines that fill and scroll its row
// table (LISTFILL, LISTDOWN, LISTUP).
//
// The toolkit decides which entry goes into which row; what a row shows is
// written by the program through LookupCallbacks::LINEFILL, and the F10 search
// text comes from LookupCallbacks::QUICKGOTO. Both are supplied by the program.
//
// The roster and the update program differ in a few details (LookupVariant);
// both call the one implementation with a LookupArgs.
#pragma once

#include <string>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace league {

class Indexes;

// What LINEFILL needs to fill a row from its record, passed through unchanged.
// The program decides what each field means for its own windows.
struct LineFillArgs {
  int file = 0;               // file number
  int record_length = 0;      // record length
  std::string offsets;        // offset table
  std::string field_spec;     // field spec of the records
  std::string column_fields;  // the field shown in each column, two digits per column
  int width_digits = 0;       // digits per width in the field spec
  int layout = 0;             // which of the program's row layouts
};

class LookupCallbacks {
 public:
  virtual ~LookupCallbacks() = default;
  // Writes list rows first_row..last_row of the window into its LISTBUF (with
  // SETCELL), normally from the records named by the window's ROWREC.
  virtual void LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) = 0;
  // Asks for a search text (argument: the caller's quick-search argument; order:
  // the current display order) and returns the key text to search for, or the
  // empty text to cancel.
  virtual std::string QUICKGOTO(int argument, int order) = 0;
};

// Which program's behaviour WINDLKUP follows where the two differ: the F9 menu
// scheme (MESSAGESCHEME / NOTICESCHEME), the F9 refill (from the stored start
// key / from WINPREFIX cut or padded to the prefix length), and PICKROW and
// TOPKEY after a display-only call (update only).
enum class LookupVariant { Roster, Update };

struct LookupArgs {
  LookupVariant variant = LookupVariant::Update;
  int index = 0;         // index number
  int entry_length = 0;  // L
  int order = 1;         // current display order (in/out)
  int backwards = 0;     // non-zero: first fill puts the start entry as low as possible
  LineFillArgs linefill;
  ListColumns columns;
  int column_gap = 0;
  std::string title;
  std::vector<std::string> column_titles;  // element j-1 for column j; empty or "" first = no heading row
  std::string start_key;                   // key prefix (start key)
  int prefix_length = 0;
  int bar_row = 1;  // wanted after the first fill
  KeyList extra_exit_keys;
  int open = 0;                  // non-zero: define and show the window first
  int interactive = 0;           // 0: fill and draw only, return 0
  std::string side;              // "" centred, "L" left half, "R" right half
  std::vector<int> key_starts;   // s(o) for order o = 1..m, element o-1
  std::vector<int> key_lengths;  // k(o), element o-1
  std::string order_names;       // "NAME!POSITION!NFL TEAM"
  int quickgoto_argument = 0;
  int top = 0;     // 0 = 9
  int left = 0;    // 0 = computed
  int bottom = 0;  // 0 = 22
  int right = 0;   // 0 = computed
  WindowId window = WindowId::Screen;
};

// The one implementation: returns the exit key code (0 after a display-only
// call); args.order holds the display order at the end.
int WINDLKUP(Screen& screen, Indexes& indexes, LookupCallbacks& callbacks, LookupArgs& args);

// Fills the window's row table from the index (start key, prefix length, key
// range s/k, wanted bar row, backwards flag) and sets BARROW. Draws nothing.
void LISTFILL(Screen& screen, Indexes& indexes, WindowId window, int index, int entry_length, int s, int k,
              const std::string& start_key, int prefix_length, int bar_row, int backwards);
// One step down (bar, or the list scrolls up one entry at the last row). The
// neighbour of a row is found from the row's own entry (key and record number),
// so entries that share a key are passed one by one; the same holds for LISTUP.
void LISTDOWN(Screen& screen, Indexes& indexes, WindowId window, int index, int entry_length, int s, int k);
// One step up (bar, or the list scrolls down one entry at row 1).
void LISTUP(Screen& screen, Indexes& indexes, WindowId window, int index, int entry_length, int s, int k);

}  // namespace league
