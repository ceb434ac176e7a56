// `leaguesetup --schedule FILE [DIR]`: sets or changes the head-to-head schedule
// of an existing league from FILE's SCHEDULE or WEEK lines (data/schedule.h).
//
// Weeks already played (below the league's current week) keep their games: a
// round robin fills only the weeks still to come, and a WEEK line that would
// change a played week is an error on its line. Nothing is written while FILE has
// an error; the schedule file is replaced at once, under the league's lock.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "data/handover.h"
#include "data/schedule.h"

namespace league {

class Files;

// What the set-up options that change an existing league need of it.
struct LeagueState {
  League league;  // its franchise table
  int current_week = 0;
};
// The league in `directory` (its hand-over block accepted); a directory without
// a league, or a league that cannot be read, ends the program with status 2.
LeagueState read_league_state(const std::filesystem::path& directory);
// The hand-over block of the league in `directory`; the standard one without.
HandOver setup_block(const std::filesystem::path& directory);
// Appends a line of `kind` from SETUP to the league log where the programs look
// for it (DATAPATH, from the league directory), through `files`.
void log_setup_change(Files& files, const std::filesystem::path& directory, std::string_view kind,
                      const std::string& detail, int week);

// Week by week the old schedule up to `last_played`, the new one after it; a
// played week that `lines` gave differently is a fault on its line.
Schedule schedule_for_weeks_to_come(const Schedule& old_schedule, const Schedule& given, const ScheduleLines& lines,
                                    int last_played, std::vector<ScheduleFault>& faults);

// Returns the exit status (0 set, 1 errors, 2 cannot run). A file without a
// SCHEDULE or WEEK line is an error: it would remove the schedule.
int set_league_schedule(const std::string& schedule_file, const std::string& directory, std::ostream& out,
                        std::ostream& err);

// `leaguesetup --remove-schedule [DIR]`: removes SCHEDULE.DAT under the league's
// lock (the league ranks by points again) and logs it; a league without one is
// left as it is. Returns the exit status.
int remove_league_schedule(const std::string& directory, std::ostream& out);

}  // namespace league
