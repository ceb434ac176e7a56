// The roster program: the league functions of draft night, starting teams,
// trades, waivers and injured reserve. The menu program starts it for exactly one
// function (OPTION 1 to 5 of the hand-over block); it loads the league into key
// indexes laid out for that function, runs the function and ends by handing back
// "ROSTR" to the menu program.
//
// RosterProgram is the one context of a run: the core it shares with update (the
// toolkit screen, the open files, the key indexes, the league tables and the
// hand-over block; toolkit/program_core.h), plus the program's own tables (field lists, key-column tables, form
// definitions, display orders). Every feature screen is a set of functions over
// it. It is also the lookup windows' callback object (LINEFILL, QUICKGOTO, see
// roster/rules.h).
//
// Files: FRAN.DAT is file 1 (record length 256), PLAYER.DAT file 2 (length 40), as
// in update; SYSTEMP.DAT is open under SYSFILE. Index 1 holds the drafted players, index 2
// the available players (OPTION 1 and 4 only). Windows: 1 left list, 3 right list,
// 4 the drafted-players view and the entry form, 2 menus and boxes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "index/keyindex.h"
#include "toolkit/console.h"
#include "toolkit/lookup.h"
#include "toolkit/program_core.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"

namespace league {

// ---- Fixed numbers of the program ---------------------------------------------

constexpr int kFranIndex = 1;    // drafted players
constexpr int kPlayerIndex = 2;  // available players
constexpr int kFranCapacity = kMostDraftedRecords;
constexpr int kPlayerCapacity = kMostAvailablePlayers;
constexpr std::int32_t kRosterStoreBytes = 225000;

constexpr WindowId kListWindowLeft{1};   // left list (available players, bench, franchise A)
constexpr WindowId kPopupWindow{2};      // menus, message, notice and progress boxes
constexpr WindowId kListWindowRight{3};  // right list (franchise players, starters, B)
constexpr WindowId kFormWindow{4};       // drafted-players view and the entry form
inline const WindowCapacities kWindowSizes = {1500, 1500, 1500, 2000};

// The functions a start can run, by OPTION.
enum RosterOption : int {
  kDraftNight = 1,
  kStartingPlayers = 2,
  kTradePlayers = 3,
  kWaivers = 4,
  kInjuredReserve = 5,
};

// The screen title of OPTION k (element k; element 0 empty).
extern const std::array<const char*, 6> kOptionTitles;

// ---- Key-column tables ----------------------------------------------------------

// The key columns of one index as laid out for the running OPTION: column c
// (1-based) covers characters start(c) .. start(c) + length(c) - 1 of an entry;
// the record number follows the key as its last 4 characters.
struct KeyColumns {
  std::vector<int> starts;   // element c - 1: start of column c
  std::vector<int> lengths;  // element c - 1: length of column c
  int entry_length = 0;      // L: key plus the 4-character record number
  int prefix_width = 0;      // characters of the franchise prefix (index 1 only; 0 for index 2)

  int columns() const { return static_cast<int>(starts.size()); }
  int start(int column) const { return starts.at(column - 1); }
  int length(int column) const { return lengths.at(column - 1); }
};

// Index 1 for OPTION 1 (three columns of 42, L 130), 2 (two of 43, L 90, prefix
// 22) and 3 to 5 (two of 42, L 88); prefix width 21 but for OPTION 2.
KeyColumns fran_key_columns(int option);
// Index 2 for OPTION 1 (name, position, club, jersey; L 93) and 4 (name and
// position with the record number, one column of 25, L 25). Other options have
// no index 2: an empty table.
KeyColumns player_key_columns(int option);

// ---- Entry form -------------------------------------------------------------------

// One form definition of the table-driven entry form (roster/players.h): each item
// holds two digits per field in tab order 1..5.
struct FormDefinition {
  std::string width;         // "1515011504"
  std::string row;           // "0405060708"
  std::string column;        // "15" five times
  std::string tabfield;      // field at tab position: "0102030405"
  std::string emptyenter;    // 1 empty ENTER allowed, 2 not: "0101010101"
  std::string inputkind;     // 1 typed, 2 position menu, 3 club list: "0101020301"
  std::string checkkind;     // 1 accept, 2 unique jersey, 3 chosen only, 4 upper, 5 capitalised
  std::string extradisplay;  // 2: the position name beside the code
  std::string justify;       // 1 left, 2 right
  std::string afterup;       // field after Up
  std::string afterdown;     // field after Down
  std::string afterleft;     // field after Left
  std::string afterright;    // field after Right
  int first = 1;
  int last = 5;

  // The two-digit value of field k (1-based) of an item text.
  static int value(const std::string& item, int k);
};

// The two form definitions: form 1 available players, form 2 drafted players
// (both carry the same values).
FormDefinition available_player_form();
FormDefinition drafted_player_form();

enum class FormMode { add, edit };

// The entry form's state, kept for the whole run.
struct FormState {
  FormMode mode = FormMode::add;
  int form = 1;                   // 1 or 2
  int tab = 1;                    // current tab position
  bool changed = false;           // a field value was stored or deleted since the last save/escape
  std::string oldentry;           // the edited record's index entry, remembered for the save
  std::int32_t record = 0;        // the edited record
  std::int32_t playerrecord = 0;  // form 2: the player's PLAYER.DAT record (0: not found)
  std::string playerentry;        // form 2: that record's index-2 entry
};

// ---- The program context ------------------------------------------------------------

// Set at the start for the whole run: the core, option and W, the offset tables and
// key-column tables, the form definitions. Changed by the functions as they run:
// the field lists (the record last read), the display orders, CURFRAN, the form
// state and the flags.
struct RosterProgram : ProgramCore, LookupCallbacks {
  RosterProgram(Screen& screen, Files& files, Indexes& indexes, League& league, HandOver& block);

  // The function of this start: the numeric value of OPTION (any value; only 1..5
  // are functions) and the current week W, the numeric value of WEEK.
  int option = 0;
  int W = 0;

  // Field lists shared by every screen: FRANLIST elements 0..50 (0 the raw
  // record, 1..50 the FRAN.DAT fields), PLAYERLIST 0..5 (PLAYER.DAT), FORMLIST
  // 0..5 (the entry form: last name, first name, position digit, club, jersey).
  std::vector<std::string> FRANLIST;
  std::vector<std::string> PLAYERLIST;
  std::vector<std::string> FORMLIST;

  // Offset tables filled by OPENFILE.
  std::string franoffsets;
  std::string playeroffsets;

  // Key-column tables of index 1 and index 2 for `option` (set by the start-up).
  KeyColumns frankeys;
  KeyColumns playerkeys;

  // Display orders: of the windows over index 1 that show one franchise
  // (franorder), of the available-player window (playerorder) and of the
  // drafted-players view (draftedorder). Each function sets its starting values.
  int franorder = 1;
  int playerorder = 1;
  int draftedorder = 3;

  // The franchise the running screen has selected (1..NFRAN; 0 none).
  int CURFRAN = 0;

  // Entry form (roster/players.h).
  std::array<FormDefinition, 3> forms{};  // element 1 and 2
  FormState form;

  // Whether PLAYER.DAT was loaded (OPTION 1 and 4).
  bool playersloaded = false;

  // Set once the start-up reached the point where the function's windows may
  // exist (the franchises are set up); the end sequence closes the list windows of
  // OPTION 2 to 5 only then.
  bool function_started = false;

  // ---- Lookup-window callbacks (roster/rules.cpp)
  void LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) override;
  std::string QUICKGOTO(int argument, int order) override;

  // ---- Small helpers
  int keyenter() const { return block.KEYENTER; }
  int keyesc() const { return block.KEYESC; }
  int keyf(int n) const { return block.KEYF.at(n - 1); }  // F1..F10
};

// Everything one run owns (toolkit/program_core.h): the key indexes with their
// 225,000-byte store, the league tables with roster's club names.
struct RosterContext : ProgramContext<RosterProgram> {
  RosterContext(Console& console, HandOver& block);
};

// ---- The run ---------------------------------------------------------------------------

// The whole run on a console, in the working directory (the league's): start-up,
// the function of OPTION and the end sequence. Afterwards CALLER is "ROSTR" and the
// notice "RETURNING TO THE MAIN MENU" is on the screen; the caller writes the block
// back and starts the menu program. FatalError passes through.
void run_roster(Console& console, HandOver& block);

// Start-up in its order (fixed tables, schemes, window sizes, form definitions,
// header, program-disk check, SYSTEMP.DAT, franchises, limits, FRAN.DAT into index
// 1, PLAYER.DAT into index 2 for OPTION 1 and 4, rule flag). Returns false when
// OPTION names no function or the league has no franchise (the message has been
// shown; the league files were not opened).
bool start_roster(RosterProgram& program);

// The function of OPTION: draft night (roster/draft.h), starting team
// (roster/lineup.h), trades (roster/trades.h), waivers and injured reserve
// (roster/waivers.h). Returns when the function ends; the end sequence follows.
void run_option(RosterProgram& program);

// ---- Steps of the start-up (roster/program.cpp)

// The message for an OPTION outside 1..5 (the end sequence follows).
void show_unknown_option(RosterProgram& program);

// FRAN.DAT into index 1 (unsorted) with the free chain rebuilt.
// Room in the drafted-player index (every live FRAN.DAT record, history records
// included) or the available-player index for one more entry; when there is none a
// message box names the limit and the caller changes nothing.
bool room_for_drafted_record(RosterProgram& program);
bool room_for_available_player(RosterProgram& program);

// The loads stop at the index's limit: the records behind it stay out of the
// lists, untouched, and one message says how many they are.
void load_drafted_players(RosterProgram& program);
// PLAYER.DAT into index 2 (unsorted) with the free chain rebuilt.
void load_available_players(RosterProgram& program);

// The end sequence (roster/ending.cpp): files closed, list windows of OPTION 2..5
// closed, the notice, the store released, CALLER := "ROSTR".
void end_roster(RosterProgram& program);

}  // namespace league
