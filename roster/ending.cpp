// The one end sequence of the roster program: every change is already on disk, so
// ending only closes the files, tidies the screen, gives up the store and names
// the program that hands back.
#include "roster/program.h"
#include "toolkit/windows.h"

namespace league {

namespace {

void close_if_shown(RosterProgram& program, WindowId window) {
  const Window& win = window_entry(program.screen, window);
  if (program.block.is_true(win.SHOWN)) WINCLOSE(program.screen, window);
}

}  // namespace

void end_roster(RosterProgram& program) {
  program.files.close_all();
  // Functions 2 to 5 leave their two list windows up; draft night does not. A start
  // that never reached its function has no list window to close.
  if (program.option != kDraftNight && program.function_started) {
    close_if_shown(program, kListWindowLeft);
    close_if_shown(program, kListWindowRight);
  }
  INFOBOX(program.screen, "RETURNING TO THE MAIN MENU", kPopupWindow, program.block.NOTICESCHEME,
          program.block.TRUEVALUE);
  program.screen.console.present(program.screen.video);
  program.indexes.release_all();
  program.block.CALLER = "ROSTR";
}

}  // namespace league
