#include "roster/lineup.h"

#include "roster/program.h"
#include "toolkit/screen.h"

namespace league {

void select_starting_players(RosterProgram& program) {
  MESSAGEBOX(program.screen, "NOT AVAILABLE YET", kPopupWindow, 2);
}

}  // namespace league
