// Option 1 of the option menu, "ENTER / EDIT PLAYS": the week's play list and the
// play form in which plays are added, changed and deleted.
//
// The first use of the option asks "WHEN ENTERING PLAYS - SELECT FROM" and loads
// PLAYER.DAT (file 3) into index 4, all players or only the drafted ones; the
// answer holds for the rest of the run. The play list (window 1, screen rows 13 to
// 23) runs over index 1; the play form (window 3, rows 7 to 12) is in
// update/playform.h. Every change is on disk the moment it is made.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "update/playform.h"

namespace league {

struct UpdateProgram;

// Orders of index 4: 1 player and position, 2 club, position and player.
constexpr std::array<int, 3> kAvailableOrderStart{0, 1, 22};
constexpr std::array<int, 3> kAvailableOrderLength{0, 21, 27};

// A player of index 4 with the jersey he wears, for the jersey check of the form.
struct JerseyEntry {
  std::string jersey;    // JERSEY as read (trailing blanks removed)
  long record = 0;       // PLAYER.DAT record
  bool drafted = false;  // STATUS "N"
};

// Where a list stands when it is entered again: the key of its first row (empty:
// the start of the index) and the bar row.
struct ListPlace {
  std::string top_key;
  int bar_row = 1;
};

// The play entry's own state and tables, kept for the whole run.
struct PlayEntryState {
  PlayFormTables form;
  bool drafted_only = false;         // the answer to "WHEN ENTERING PLAYS - SELECT FROM"
  std::string playeroffsets;         // offset table of PLAYER.DAT
  std::vector<JerseyEntry> jerseys;  // the players of index 4, in record order
  int player_order = 2;              // current order of index 4 (sorted by club after loading)
  int last_type = 1;                 // the play type chosen last: initial item of the type menu
  long picked = 0;                   // PLAYER.DAT record of the picked player; 0 when none
  ListPlace plays;                   // the play list
  ListPlace players;                 // the available-player list
};

// Option 1: runs the play list until ESC, then returns to the option menu.
void enter_plays(UpdateProgram& program);

// Loads PLAYER.DAT as file 3 into index 4 under the progress box "READING
// AVAILABLE PLAYERS": deleted records go on the chain at PLAYERFREEPOS, the others
// into the index (only STATUS "N" with drafted_only); sorted in order 2 (club).
void load_available_players(UpdateProgram& program, bool drafted_only);

// The index 4 entry of PLAYER.DAT record r: NAME (20), the position code, TEAM (6),
// the position code again, NAME (20), r4.
std::string available_key(const std::vector<std::string>& player, long r);

// The PLAYER.DAT record of the listed player who wears exactly this jersey, or 0.
// Of several, a drafted one before an undrafted one, then the lowest record.
long find_listed_jersey(const UpdateProgram& program, const std::string& jersey);

}  // namespace league
