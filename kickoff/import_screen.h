// IMPORT SCORING PLAYS of the main menu: the play-by-play import (suite/
// playimport.h) in the suite's boxes. The play-by-play and roster files of the
// league directory (the working directory, which the menu program holds locked)
// are offered to choose from, the week is asked, the file is read under a
// progress box and the summary shown until F10.
#pragma once

#include "data/handover.h"
#include "toolkit/screen.h"

namespace league {

void run_import_screen(Screen& screen, HandOver& block);

}  // namespace league
