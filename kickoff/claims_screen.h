// WAIVER CLAIMS of the main menu: claims entered, listed, changed, ranked and
// withdrawn through the week, and processed together (PROCESS CLAIMS, after a
// confirmation box), the result shown in a box. The rules, the file and the run
// are data/claims_process.h's; this is their screen.
#pragma once

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "toolkit/screen.h"

namespace league {

// The menu item, until ESC leaves its menu.
void run_claims_screen(Screen& screen, Files& files, const League& league, HandOver& block);

// At the menu program's start: a processing run an interruption cut short is
// finished and its result shown (nothing when there is none).
void finish_interrupted_claims(Screen& screen, Files& files, HandOver& block);

}  // namespace league
