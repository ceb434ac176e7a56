// The two list windows over the drafted-player index that SELECT STARTING
// PLAYERS, TRADE PLAYERS and the waiver and injured-reserve functions show side by
// side (window 1 on the left half, window 3 on the right half), and the small
// steps those three screens share: the highlighted record, a window's current
// start key, the week's start mark and the index change of a record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "roster/program.h"

namespace league {

// Legend symbols in code page 437: the ENTER key (characters 17 and 217) and the
// right and left arrows.
inline const std::string kEnterSymbol = "\x11\xD9";
inline const std::string kRightArrowSymbol = "\x1A";
inline const std::string kLeftArrowSymbol = "\x1B";

// One call of a list window: FRAN.DAT rows of one franchise (LINEFILL layout 2),
// two left-aligned columns 2 and 26 wide with gap 2, orders "NAME!POSITION" on the key columns
// of index 1, no quick search.
struct ListCall {
  WindowId window = kListWindowLeft;  // 1 (side "L") or 3 (side "R")
  std::string title;
  std::string start_key;
  int prefix_length = 0;
  bool interactive = false;
  KeyList exit_keys;  // extra exit keys of an interactive call
  int backwards = 0;  // 0 or LISTPLACE
  bool open = false;  // create the window first (the first two calls)
};

// A call of the window with title and start key, interactive or display only,
// with the backwards flag; no extra exit keys, prefix length 0, not opening.
ListCall list_call(WindowId window, std::string title, std::string start_key, bool interactive, int backwards);

// Runs the lookup window; returns the key that ended an interactive call, 0 after
// a display-only one. A call from the window's own row-1 key (its current start
// key) fills forward whatever the backwards flag, so the window comes back where
// it stood; the flag places the keys a move sets. program.franorder follows a change of order by F9 (the index
// is then sorted on the new order's key column).
int show_list_window(RosterProgram& program, const ListCall& call);

// The start key a window comes back with: its ROWKEY of row 1 as the last call
// left it, so that it returns at the same scroll position (an empty window's key
// is empty and shows nothing until a move sets the key).
std::string current_start_key(RosterProgram& program, WindowId window);

// The start key of a window after the display order changed: its key cut to the
// prefix, so that it shows its group from the top (its row keys belong to the old
// order's key column). An empty key, the key of a window that showed nothing,
// stays empty: padded to blanks it would be the prefix of the active players of
// every franchise in a window whose prefix is the status character alone.
std::string key_after_order_change(const std::string& key, int prefix_length);

// A call of one of two windows shown side by side (starting team, trades), the
// windows opened only on the first call. Afterwards own_key is the start key the
// window comes back with; when F9 changed the order, the other window starts again
// from its prefix, since its row keys belong to the old order's key column.
int call_paired_window(RosterProgram& program, ListCall call, int prefix_length, bool windows_created,
                       std::string& own_key, std::string& other_key);

// Whether the window shows no player (its row 1 is empty).
bool shows_no_player(RosterProgram& program, WindowId window);

// The record of the window's bar row.
std::int32_t highlighted_record(RosterProgram& program, WindowId window);

// The key column start and length of the display order the windows show.
int order_start(const RosterProgram& program);
int order_length(const RosterProgram& program);

// IDXCHANGE of record r's entry from old_entry to the entry of FRANLIST, on the
// display order's key column. FOUNDKEY then holds the new key.
void change_fran_entry(RosterProgram& program, const std::string& old_entry, std::int32_t r);

// FRANNAME(f).
const std::string& franchise_name(const RosterProgram& program, int f);

// The three texts of a key legend that leaves rows 23 to 25 as they are.
inline const std::array<std::string, 3> kLegendUnchanged{"", "", ""};

}  // namespace league
