/*
 * Ties a program run to its league by doing the start-up steps in the constructor and keeping
 * their results as members.
 */
#include "data/league_run.h"

#include <utility>

#include "data/fatal.h"
#include "data/league.h"
#include "data/new_season.h"
#include "data/records.h"

namespace league {

// Members are initialised in the order the class declares them, so the lock is held before the
// season is finished and the hand-over file read; keep that declaration order.
LeagueRun::LeagueRun(std::string handover_file, BlockReader reader)
    : file_(std::move(handover_file)),
      lock_("."),
      season_finished_(finish_new_season(".")),
      block_(read_handover(file_)) {
  accept_handover(block_, file_, reader);
  check_league_writable(block_, file_);
}

void LeagueRun::write_block_back() const {
  write_handover(block_, file_);
}

int LeagueRun::start_kickoff() {
  lock_.hand_on();  // the menu program takes the league over without a gap
  return exec_kickoff(file_);
}

void open_systemp(Files& files, const HandOver& block) {
  if (!file_exists(files.drives(), systemp::FILENAME)) {
    fatal(systemp::FILENAME + " is missing in " + current_directory() +
          ": set up the league with the league set-up program first");
  }
  files.open(systemp::FILENAME, block.SYSFILE, OpenMode::existing_only);
}

}  // namespace league
