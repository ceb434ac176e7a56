#include "roster/waivers.h"

#include "roster/program.h"
#include "toolkit/screen.h"

namespace league {

void place_on_waivers(RosterProgram& program) {
  MESSAGEBOX(program.screen, "NOT AVAILABLE YET", kPopupWindow, 2);
}

void place_on_injured_reserve(RosterProgram& program) {
  MESSAGEBOX(program.screen, "NOT AVAILABLE YET", kPopupWindow, 2);
}

}  // namespace league
