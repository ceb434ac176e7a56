// The league side of a run of roster or update, apart from its screen: the
// league's lock, the hand-over file read, accepted and checked before anything
// changes, the block written back when the run ends normally, and the league
// handed on to the menu program without a gap. The screen frame around it is
// toolkit/program_frame.h.
#pragma once

#include <string>

#include "data/handover.h"
#include "data/platform.h"

namespace league {

class Files;

class LeagueRun {
 public:
  // Takes the lock of the league in the working directory, completes or undoes
  // a change of season a run left unfinished (finish_new_season), reads the hand-over
  // file, accepts the fields `reader` names (accept_handover) and checks that the
  // run can write everything it writes (check_league_writable); each refusal ends
  // the program with its message.
  LeagueRun(std::string handover_file, BlockReader reader);

  HandOver& block() { return block_; }
  // What the start did to a change of season a run left unfinished ("" nothing).
  const std::string& season_finished() const { return season_finished_; }
  const std::string& handover_file() const { return file_; }

  // The block back into the hand-over file, after a run that ended normally.
  void write_block_back() const;

  // Passes the lock on and starts `kickoff FILE`; returns only when the start
  // fails, with the error number.
  int start_kickoff();

 private:
  std::string file_;
  LeagueLock lock_;
  std::string season_finished_;  // what finishing a change of season cut short did
  HandOver block_;
};

// Opens SYSTEMP.DAT under SYSFILE; a league without one ends the program with a
// message that names the set-up program.
void open_systemp(Files& files, const HandOver& block);

}  // namespace league
