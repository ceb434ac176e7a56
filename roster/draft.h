// DRAFT NIGHT (OPTION 1): the league's available players assigned to the
// franchises, by round in straight or serpentine order, or franchise by franchise.
// Every pick and every undo is written to FRAN.DAT and PLAYER.DAT at once, so a
// draft by round can be interrupted and resumed: the round and the franchise on the
// clock are worked out again from the numbers of drafted players.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace league {

struct RosterProgram;

// ---- Pick arithmetic (pure) ------------------------------------------------------

// The result of NEXTPICK: whether the draft is balanced, and then the round and the
// franchise on the clock.
struct PickPosition {
  bool balanced = true;
  int round = 0;
  int franchise = 0;
  bool operator==(const PickPosition&) const = default;
};

// counts[i - 1] is DRAFTCOUNT(i) of franchise i = 1..n; serpentine: DRAFTORDER 2.
PickPosition NEXTPICK(const std::vector<int>& counts, bool serpentine);

// One pick on (SHOWPICK's advance): the round and franchise after the current pick
// of n franchises.
PickPosition advance_pick(int round, int franchise, int n, bool serpentine);

// ---- Draft night's state -----------------------------------------------------------

enum class DraftMethod { by_round = 1, by_franchise = 2 };

struct DraftState {
  DraftMethod method = DraftMethod::by_round;
  int DRAFTROUND = 1;
  std::int32_t lastnew = 0;     // FRAN.DAT record the latest pick created
  std::int32_t lastwaiver = 0;  // record where the latest pick's waiver search stopped
  // Every claim made tonight: the record a pick created -> the waived record it
  // claimed, so that undoing any pick, not only the latest, puts its claim back.
  std::map<std::int32_t, std::int32_t> claims;
  // The latest pick reactivated the franchise's own waived player: the record and
  // the weeks it had before, so that F2 can put it back on waivers.
  std::int32_t reactivated = 0;
  std::string oldweekin;
  std::string oldweekidle;
  std::string oldweekout;
};

// ---- Operations -----------------------------------------------------------------------

// Rebuilds POSCOUNT(1..9, f) and DRAFTCOUNT(f) of every franchise from index 1.
void COUNTDRAFTED(RosterProgram& program);
// The picks every franchise makes in a full draft: the sum of the nine draft
// limits, a limit not set counting 0.
int full_draft_picks(const RosterProgram& program);
// Every franchise holds a full draft's picks (DRAFTCOUNT); never in a league
// whose draft limits are all 0.
bool draft_complete(const RosterProgram& program);
// NEXTPICK over the franchises' counts (DRAFTORDER 2: serpentine), less the players
// each kept into the season (the KEEPER lines of its history): keepers are no picks.
PickPosition NEXTPICK(const RosterProgram& program);
// When advance, moves round and franchise on by one pick; then writes both at row 7.
void SHOWPICK(RosterProgram& program, int& round, int& franchise, bool advance);
// Drafts PLAYER.DAT record r to franchise c; false, with nothing written, when the
// pick needs a new FRAN.DAT record and the drafted-player index is full.
bool PICKPLAYER(RosterProgram& program, DraftState& draft, std::int32_t r, int c);
// Undoes the pick of FRAN.DAT record r (held in FRANLIST); false when refused.
bool DESELECT(RosterProgram& program, DraftState& draft, std::int32_t r, const std::string& name,
              const std::string& pos, const std::string& team);

// The whole function, from the method menu until it is left with ESC.
void draft_night(RosterProgram& program);

}  // namespace league
