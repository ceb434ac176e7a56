// The update program: the weekly scoring program of the suite. The menu program
// starts it with the hand-over block; it loads the week's scoring plays and the
// league's drafted players, loops over its option menu (enter plays, copy a play
// file, change the week, update the league's scores) and ends by handing back
// "UPDATE".
//
// UpdateProgram is the one context of a run: the core it shares with roster (the
// toolkit screen, the open files, the key indexes, the league tables and the
// hand-over block; toolkit/program_core.h), plus the program's own tables and flags. Every feature screen is a set of
// functions over it.
//
// Installation modes. DISKTYPE 2 is a floppy installation: the program disk with
// SYSTEMP.DAT sits in drive A:, the data disk in B:, so SYSTEMP.DAT is closed
// between options and reopened, after the program-disk check, by every option that
// needs it (open_systemp_for_option / close_systemp_after_option).
#pragma once

#include <array>
#include <string>

#include "data/handover.h"
#include "data/league.h"
#include "data/playfile.h"
#include "data/records.h"
#include "data/scoring.h"
#include "index/keyindex.h"
#include "toolkit/console.h"
#include "toolkit/program_core.h"
#include "toolkit/screen.h"
#include "update/playentry.h"

namespace league {

// The window of the program's menus, message, notice and progress boxes.
constexpr WindowId kPopupWindow{2};

// The play-file state besides PLAYSLOADED and PLAYWEEK: where the loaded part of
// the file ends (new plays are appended there) and where its end mark lies.
struct PlayFileState {
  std::string offsets;    // offset table of the play file
  PlayFileExtent extent;  // where the loaded part ends and the end mark lies
  int order = 1;          // current order (1..4) of index 1; the play list keeps it up to date
};

// Set at the start for the whole run: the core, PLAYTYPENAME and PLAYTYPEMENU,
// POSMENU and NFLTEAM, SCORETABLE, franoffsets. Changed as the options run: the play
// entry's state, the loaded flags, PLAYWEEK and the play-file state, LASTOPTION,
// SYSTEMPOPEN and leaving.
struct UpdateProgram : ProgramCore {
  UpdateProgram(Screen& screen, Files& files, Indexes& indexes, League& league, HandOver& block);

  // Scoring play types 1..14 (element 0 is the empty text, the name of no type) and
  // the menu text of the fourteen names joined by "!".
  std::array<std::string, 15> PLAYTYPENAME{};
  std::string PLAYTYPEMENU;
  // The position menu text and update's own NFL club table (entries 1..NCLUBS of
  // the league's table, in update's shorter forms), both held by the league tables.
  const std::string& POSMENU;
  const std::array<std::string, kMaxClubs + 1>& NFLTEAM;
  ScoringTable SCORETABLE;

  // The state and tables of the play entry (option 1), owned by that screen.
  PlayEntryState entry;

  bool PLAYERSLOADED = false;  // PLAYER.DAT is in index 4
  int LASTOPTION = 0;          // the option chosen last in the option menu
  bool PLAYSLOADED = false;    // a play file has been opened and read
  std::string PLAYWEEK;        // the week text under which it was opened
  PlayFileState play;
  std::string franoffsets;  // offset table of FRAN.DAT (its whole spec)
  bool SYSTEMPOPEN = false;

  // Set by the options that end the program instead of returning to the menu (a
  // completed franchise update, ESC in the on-line download notice).
  bool leaving = false;

  // The week the run works on: the past week under correction (CORRECTWEEK),
  // else the current week WEEK; as a number and as the 2-character text.
  int week() const;
  std::string week_text() const;
  // CORRECTWEEK asks for a past week to be corrected; valid_correction() when it
  // lies from 1 to the week before the current one as SYSTEMP.DAT stores it
  // (stored_week, read at start), whatever the hand-over file's WEEK says.
  bool correcting() const { return block.CORRECTWEEK != 0; }
  bool valid_correction() const;
  int stored_week = 0;
  // The current week is the one after the season's last (week 21): it has no play
  // file, and nothing creates one.
  bool season_over() const;
};

// Everything one run owns (toolkit/program_core.h): the key indexes with their
// 220,000-byte store, the league tables with update's club names.
struct UpdateContext : ProgramContext<UpdateProgram> {
  UpdateContext(Console& console, HandOver& block);
};

// The whole run on a console, from start-up to the hand-back: start-up, the option
// menu loop and the leaving sequence, in the working directory (the league's).
// CALLER is "UPDATE" afterwards; the caller writes the block back and starts the
// menu program. FatalError passes through.
void run_update(Console& console, HandOver& block);

// ---- Steps of the program ------------------------------------------------------

// Start-up in its order: window sizes, header, program-disk check, SYSTEMP.DAT,
// tables, row 25, the week's play file and the drafted players.
void start_update(UpdateProgram& program);
// The option menu loop until ESC or an option that ends the program.
void option_menu(UpdateProgram& program);
// Closing files, the floppy archive dialogue, "RETURNING TO THE MAIN MENU", the
// release of the indexes and CALLER := "UPDATE".
void leave_update(UpdateProgram& program);

// The option menu's items: all four, or under correction ENTER / EDIT PLAYS
// and UPDATE LEAGUE'S SCORES only; and the option number of a chosen item.
std::string option_items(const UpdateProgram& program);
int option_of_item(const UpdateProgram& program, int item);

// Row 25: 80 blanks and "ESC=END-UPDATE-PROGRAM" centred.
void draw_menu_footer(UpdateProgram& program);

// Opens SYSTEMP.DAT under SYSFILE (when it is not open).
void open_systemp(UpdateProgram& program);
void close_systemp(UpdateProgram& program);
// At the start of an option: on a floppy installation the program-disk check and
// SYSTEMP.DAT opened again.
void open_systemp_for_option(UpdateProgram& program);
// At the end of an option: on a floppy installation SYSTEMP.DAT closed again.
void close_systemp_after_option(UpdateProgram& program);

}  // namespace league
