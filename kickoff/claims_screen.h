// WAIVER CLAIMS of the main menu: claims entered, listed, changed, ranked and
// withdrawn through the week, and processed together (PROCESS CLAIMS, after a
// confirmation box), the result shown in a box. The rules, the file and the run
// are data/claims_process.h's; this is their screen.
#pragma once

#include <string>
#include <vector>

#include "data/claims_process.h"
#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "toolkit/screen.h"

namespace league {

// The menu item, until ESC leaves its menu.
void run_claims_screen(Screen& screen, Files& files, const League& league, HandOver& block);

// The waiver order view: each franchise's place in the waiver order (and its
// budget left, BUDGET), drawn in a box over the screen until a key is pressed;
// for a league without a waiver rule a box that says so. Read-only.
void show_waiver_order(Screen& screen, Files& files, const League& league, const HandOver& block);
// The view's lines, first the heading.
std::vector<std::string> waiver_order_lines(const std::string& rule, const std::vector<WaiverPlace>& places,
                                            const League& league);

// At the menu program's start: a processing run an interruption cut short is
// finished and its result shown (nothing when there is none).
void finish_interrupted_claims(Screen& screen, Files& files, HandOver& block);

}  // namespace league
