/*
 * Carries a run of the update program from start-up to hand-back. start_update prepares screen,
 * files and tables, option_menu repeats menu and chosen option until the user leaves or an option
 * sets the leaving flag, and leave_update closes up and reports through the hand-over block. A
 * nonzero CORRECTWEEK sends the same steps to a past week, with a shorter menu and its own check.
 * SYSTEMPOPEN tracks whether SYSTEMP.DAT is open, which on floppy installations changes from
 * option to option.
 */
#include "update/program.h"

#include "data/league.h"
#include "data/league_run.h"
#include "data/platform.h"
#include "data/playfile.h"
#include "data/records.h"
#include "data/text.h"
#include "index/keyindex.h"
#include "toolkit/editor.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "update/credit.h"
#include "update/playfile.h"
#include "update/transfer.h"
#include "update/week.h"

namespace league {

namespace {

constexpr int kStoreBytes = 220000;
const std::string kTitle = "UPDATE LEAGUE SCORING";
const WindowCapacities kWindowSizes = {1500, 1500, 1500, 1500};
const std::string kProgramDiskFile = "STARTPSK.EXE";

// Joins the names as "first!second!third" with no mark before the first, so the item number chosen
// in the menu is the play type itself.
void build_program_tables(UpdateProgram& program) {
  program.PLAYTYPEMENU.clear();
  for (int t = 1; t <= play::TYPES; ++t) {
    program.PLAYTYPENAME[static_cast<std::size_t>(t)] = play::TYPENAMES[static_cast<std::size_t>(t)];
    if (t > 1) program.PLAYTYPEMENU += "!";
    program.PLAYTYPEMENU += play::TYPENAMES[static_cast<std::size_t>(t)];
  }
}

void read_league_tables(UpdateProgram& program) {
  program.league.read_franchises(program.files, program.block);
  program.league.set_clubs(clubs::read_table(program.files));
  program.SCORETABLE = parse_scoring_table(read_scoring_table(program.files, program.block));
}

// Week n's plays in PLAY.0n, from before weeks lost their leading zero, move to
// PLAY.n before any play file is opened; the box says so once.
void say_play_files_renamed(UpdateProgram& program) {
  const std::vector<std::string> renamed =
      rename_zero_named_play_files(program.files, program.block.DATAPATH, "UPDATE");
  if (renamed.empty()) return;
  std::string text = "PLAY FILES NAMED WITH A LEADING ZERO";
  for (const std::string& line : renamed) text += "!" + line;
  MESSAGEBOX(program.screen, text, kPopupWindow, MessageKind::Warning);
}

// A correction of a week that is not a past week of the season: nothing is
// loaded or written, the run ends.
void refuse_correction(UpdateProgram& program) {
  MESSAGEBOX(program.screen, "WEEK " + FSTR(program.block.CORRECTWEEK) + " CANNOT BE CORRECTED", kPopupWindow,
             MessageKind::ErrorF10);
  // start_update returns right after this; option_menu then finds the flag set and shows no menu,
  // while leave_update still runs.
  program.leaving = true;
}

// After the season's last update the week has no plays to enter or copy.
bool refused_after_season(UpdateProgram& program, int option) {
  // Options 3 and 4 stay available after the season, and a correction is not refused here because
  // season_over() is false for it.
  if ((option != 1 && option != 2) || !program.season_over()) return false;
  MESSAGEBOX(program.screen, "THE SEASON IS OVER - WEEK " + TRIM(program.week_text()) + " HAS NO SCORING PLAYS",
             kPopupWindow, MessageKind::ErrorF10);
  return true;
}

void run_option(UpdateProgram& program, int option) {
  if (refused_after_season(program, option)) return;
  switch (option) {
    case 1: enter_plays(program); break;
    case 2: copy_play_file_option(program); break;
    case 3: change_week_option(program); break;
    case 4: update_scores_option(program); break;
    default: break;
  }
}

}  // namespace

// POSMENU and NFLTEAM are references to the league's own tables, so changes made there later show
// through them, and the league must outlive the program.
UpdateProgram::UpdateProgram(Screen& screen_of_run, Files& files_of_run, Indexes& indexes_of_run, League& league_of_run,
                             HandOver& block_of_run)
    : ProgramCore(screen_of_run, files_of_run, indexes_of_run, league_of_run, block_of_run),
      POSMENU(league_of_run.POSMENU),
      NFLTEAM(league_of_run.NFLTEAM) {}

int UpdateProgram::week() const {
  if (correcting()) return block.CORRECTWEEK;
  // The hand-over file holds a week 1 to 21; anything else counts as no week.
  return checked_whole_number(block.WEEK, -99, 99).value_or(0);
}

std::string UpdateProgram::week_text() const {
  return correcting() ? LJUST(FSTR(block.CORRECTWEEK), 2) : block.WEEK;
}

// With stored_week 9, weeks 1 to 8 pass and 9 does not. An unreadable stored week is held as 0,
// which refuses every correction, so start_update must read it before asking.
bool UpdateProgram::valid_correction() const {
  return block.CORRECTWEEK >= 1 && block.CORRECTWEEK <= kWeeks && block.CORRECTWEEK < stored_week;
}

bool UpdateProgram::season_over() const {
  return !correcting() && week() > kLastWeek;
}

UpdateContext::UpdateContext(Console& console, HandOver& block)
    : ProgramContext(console, block, kStoreBytes, ClubNames::update) {}

void run_update(Console& console, HandOver& block) {
  // Declared before the context and therefore destroyed after it, so it lasts through the whole
  // run, even one ended by an exception.
  const EditNextKept edit_next(block);
  UpdateContext context(console, block);
  start_update(context.program);
  option_menu(context.program);
  leave_update(context.program);
}

void start_update(UpdateProgram& program) {
  Screen& screen = program.screen;
  fill_schemes(screen, VAL(program.block.VIDEOTYPE) == program.block.MONOVALUE);
  WININIT(screen, kWindowSizes);
  SCREENHEADER(screen, kTitle);
  if (program.correcting()) {
    open_systemp(program);
    program.stored_week = checked_whole_number(read_week(program.files, program.block)).value_or(0);
    if (!program.valid_correction()) return refuse_correction(program);
  }
  if (program.floppy()) check_program_disk(program);
  // Does nothing when the correction branch above has already opened the file.
  open_systemp(program);
  read_league_tables(program);
  build_program_tables(program);
  draw_menu_footer(program);
  say_play_files_renamed(program);
  load_play_file(program);
  load_drafted_players(program);
  // From here a floppy run has SYSTEMP.DAT closed, and an option needing it must call
  // open_systemp_for_option first.
  if (program.floppy()) close_systemp(program);
}

std::string option_items(const UpdateProgram& program) {
  if (program.correcting()) return "ENTER / EDIT PLAYS!UPDATE LEAGUE'S SCORES";
  return "ENTER / EDIT PLAYS!COPY PLAY FILE FROM UPDATE DISK!CHANGE CURRENT WEEK!UPDATE LEAGUE'S SCORES";
}

// Under correction the menu has two items, so item 2 means option 4. Item 1, and the 0 of a menu
// left without a choice, pass unchanged.
int option_of_item(const UpdateProgram& program, int item) {
  if (program.correcting() && item == 2) return 4;
  return item;
}

void draw_menu_footer(UpdateProgram& program) {
  const int attr = program.screen.schemes[0].FRAMEATTR;
  PRINTAT(program.screen, std::string(80, ' '), 25, 1, attr, WindowId::Screen);
  CENTERLINE(program.screen, 25, "ESC=END-UPDATE-PROGRAM", attr, WindowId::Screen);
}

void option_menu(UpdateProgram& program) {
  while (!program.leaving) {
    // LASTOPTION still holds the previous round's choice here; on the first round it is 0 and the
    // header from start_update stands.
    if (program.LASTOPTION == 1) SCREENHEADER(program.screen, kTitle);  // the play list covered it
    draw_menu_footer(program);
    program.LASTOPTION = option_of_item(program, MENU(program.screen, "SELECT DESIRED OPTION", option_items(program),
                                                      program.block.NOTICESCHEME, kPopupWindow, 1));
    if (program.LASTOPTION == 0) return;
    run_option(program, program.LASTOPTION);
  }
}

void leave_update(UpdateProgram& program) {
  program.files.close_all();
  // close_all has closed SYSTEMP.DAT as well; with the flag left set, a later open_systemp would
  // return at once without opening it.
  program.SYSTEMPOPEN = false;
  program.PLAYSLOADED = false;
  // Worked out while CORRECTWEEK is still set, as clearing it below makes correcting() false. A
  // refused correction loaded no play file, so there is nothing to archive.
  const bool refused = program.correcting() && !program.valid_correction();
  if (program.floppy() && !refused && !program.season_over()) archive_play_file(program);
  INFOBOX(program.screen, "RETURNING TO THE MAIN MENU", kPopupWindow, program.block.NOTICESCHEME,
          program.block.TRUEVALUE);
  program.screen.console.present(program.screen.video);
  program.indexes.release_all();
  program.block.CALLER = "UPDATE";
  program.block.CORRECTWEEK = 0;  // a correction is one run's mode
}

void open_systemp(UpdateProgram& program) {
  if (program.SYSTEMPOPEN) return;
  // This is the two-argument overload that opens the file, not a recursive call.
  open_systemp(program.files, program.block);
  program.SYSTEMPOPEN = true;
}

void close_systemp(UpdateProgram& program) {
  program.files.close(program.block.SYSFILE);
  program.SYSTEMPOPEN = false;
}

void open_systemp_for_option(UpdateProgram& program) {
  if (!program.floppy()) return;
  check_program_disk(program);
  open_systemp(program);
}

// Must test floppy() just as open_systemp_for_option does: on other installations that function
// reopens nothing, so closing here would leave the next option without the file.
void close_systemp_after_option(UpdateProgram& program) {
  if (program.floppy()) close_systemp(program);
}

}  // namespace league
