// The screen frame that the main of roster and update share: --help, the
// hand-over file (KICKOFF.BLK by default), the league run (data/league_run.h) on
// the terminal, and the start of the menu program on the screen the run leaves.
#pragma once

#include <functional>
#include <string>

#include "data/handover.h"
#include "toolkit/console.h"

namespace league {

struct ProgramFrame {
  std::string name;   // the program's name, used in messages ("roster")
  std::string usage;  // the --help text
  // The program's whole run on a console, from start-up to the hand-back.
  std::function<void(Console&, HandOver&)> run;
  // The fields of the block it needs (handover_faults).
  BlockReader reader = BlockReader::every;
};

// Runs the program and, when it ends normally, starts `kickoff FILE`; returns the exit
// status only when that start fails or the run ended through the fatal path (the
// terminal is restored before anything is printed).
int run_program_main(int argc, char** argv, const ProgramFrame& frame);

}  // namespace league
