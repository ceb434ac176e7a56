// The menu program of the suite: it shows the league's main menu, starts the
// roster program for one of its five functions or the update program, and shows
// the league standings and the league history itself. roster and update start it again when they end,
// so the menu comes back with the week they left. LEAGUE REPORT writes the
// members' report of the last week played (report-week-N.html and .txt) into
// the league directory and shows where. NEW SEASON says what it does in a box
// and, once confirmed, starts the league's next season (data/new_season.h).
//
// The league directory is the working directory; the hand-over file lies there.
// At every start the current week is read from SYSTEMP.DAT (at WEEKPOS) into
// the block's WEEK, so the header always shows the week on disk.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "data/handover.h"
#include "toolkit/console.h"
#include "toolkit/screen.h"

namespace league {

// The items of the main menu, in their order.
enum MainMenuItem : int {
  kMenuDraftNight = 1,
  kMenuStartingPlayers = 2,
  kMenuTradePlayers = 3,
  kMenuWaivers = 4,
  kMenuInjuredReserve = 5,
  kMenuUpdate = 6,
  kMenuImport = 7,
  kMenuCorrectWeek = 8,
  kMenuStandings = 9,
  kMenuHistory = 10,
  kMenuReport = 11,
  kMenuClaims = 12,     // while weeks are left to play
  kMenuNewSeason = 12,  // once the season is over, in the place of WAIVER CLAIMS
  kMenuQuit = 13,
};

inline const std::string kMainMenuItems =
    "DRAFT NIGHT!SELECT STARTING PLAYERS!TRADE PLAYERS!PLACE PLAYERS ON WAIVERS!"
    "PLACE PLAYERS ON INJURED RESERVE!UPDATE LEAGUE SCORING!IMPORT SCORING PLAYS!CORRECT A PAST WEEK!"
    "LEAGUE STANDINGS!LEAGUE HISTORY!LEAGUE REPORT!WAIVER CLAIMS!QUIT";
// The menu once the season is over: no claims are left to process, and a
// fourteenth item would make the menu's box cover the header's week.
inline const std::string kSeasonOverMenuItems =
    "DRAFT NIGHT!SELECT STARTING PLAYERS!TRADE PLAYERS!PLACE PLAYERS ON WAIVERS!"
    "PLACE PLAYERS ON INJURED RESERVE!UPDATE LEAGUE SCORING!IMPORT SCORING PLAYS!CORRECT A PAST WEEK!"
    "LEAGUE STANDINGS!LEAGUE HISTORY!LEAGUE REPORT!NEW SEASON!QUIT";

// The season is over once the current week is past its last week of play:
// the schedule's last week with games or the playoffs' final, week 20 in a
// league with neither.
bool season_is_over(int current_week, int last_week_of_play);

// Whether a program of the suite can be started (it lies, executable, beside
// the menu program).
using ProgramCheck = std::function<bool(const std::string& program)>;

// The hand-over file that the command line names: FILE itself, or the
// league's KICKOFF.BLK when a league directory is given instead ("" names the
// working directory's). A name that is neither a file nor a directory ends the
// program with a hint how to make a league.
std::filesystem::path handover_file_named(const std::string& given);

// The menu item the bar starts on: the function that has just handed back (its
// OPTION after roster, UPDATE LEAGUE SCORING after update), else the first.
int initial_menu_item(const HandOver& block);

// CORRECT A PAST WEEK: the week asked for, 1 to the week before `current_week`;
// 0 when the user gives none (an empty answer) or no week has been played yet.
int ask_week_to_correct(Screen& screen, int current_week);

// Runs the menu on the console until the user quits or chooses a program.
// Returns the program to start next ("roster" or "update"), or the empty text
// to end. For a chosen program the block's OPTION is set (roster functions 1 to
// 5) and the block is written to handover_file before returning; a program that
// is missing gives an error box and the menu again.
std::string run_kickoff(Console& console, HandOver& block, const std::string& handover_file,
                        const ProgramCheck& available);

}  // namespace league
