// The menu program from its start to its end: it enters the league (setting up
// the demo league first for --demo), holds the league's lock, runs the main menu
// on the terminal and starts the program chosen there in its own place.
//
// One program of the suite runs on a league at a time: kickoff holds the league's
// lock (data/platform.h) from its start until it ends or starts roster or update,
// which take the lock afresh.
#pragma once

#include <string>

namespace league {

struct MenuProgramStart {
  bool demo = false;  // the bundled demo league
  // The hand-over file or league directory ("": the working directory's
  // KICKOFF.BLK); with demo, the demo league's directory ("": kDemoDirectory).
  std::string place;
};

// Returns the exit status when the menu ends (0 at QUIT, 1 when the program
// chosen cannot be started); a program started does not return here.
int run_menu_program(const MenuProgramStart& start);

}  // namespace league
