// The two lookup windows of the play entry and update's LINEFILL and QUICKGOTO:
// the play list over index 1 (window 1, screen rows 13 to 23) and the list of
// available players over index 4 (window 4, over the play list) from which the
// play form's PLAYER field picks a player.
#pragma once

#include <string>

#include "toolkit/lookup.h"

namespace league {

struct UpdateProgram;

constexpr WindowId kPlayListWindow{1};
constexpr WindowId kPlayerListWindow{4};

// QUICKGOTO arguments of the two lists.
constexpr int kGotoPlays = 1;
constexpr int kGotoPlayers = 2;

// Row layouts: the record field shown in each column, two digits per column.
inline const std::string kPlayListLayout = "020403060709";  // NAME TEAM POS PLAYTYPE YARDS POINTS
inline const std::string kPlayerListLayout = "0104";        // NAME TEAM

// update's LINEFILL and QUICKGOTO for both lists; a1 (the file number) tells the
// lists apart in LINEFILL, the QUICKGOTO argument in QUICKGOTO.
class UpdateLists : public LookupCallbacks {
 public:
  explicit UpdateLists(UpdateProgram& program) : program_(program) {}

  void LINEFILL(const LineFillArgs& args, int first_row, int last_row, WindowId window) override;
  std::string QUICKGOTO(int argument, int order) override;

 private:
  std::string play_cell(const std::vector<std::string>& play, int field) const;
  std::string goto_play(int order);
  std::string goto_player(int order);

  UpdateProgram& program_;
};

// How an interactive list ended: its exit key and the record under the bar (0 when
// the bar stands on a row without a record).
struct ListExit {
  int key = 0;
  long record = 0;
};

// Runs the play list from where it was left (opening window 1 first when `open`);
// the list's order and place are kept for the next call.
ListExit run_play_list(UpdateProgram& program, bool open);
// Draws the play list again from its place without taking keys.
void draw_play_list(UpdateProgram& program);
void close_play_list(UpdateProgram& program);

// Opens the available-player list over the play list, lets the user pick with
// ENTER and closes it again: the PLAYER.DAT record picked, or 0 when the list was
// left with ESC or its extra key, or ENTER found no player under the bar.
long pick_available_player(UpdateProgram& program);

}  // namespace league
