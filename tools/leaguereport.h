// leaguereport: the weekly league report for the members, as a command.
//
//   leaguereport [--week N] [--html FILE] [--text FILE] [--csv DIR] [DIR]
//
// DIR is the league (default: the working directory), N the week reported
// (default: the last week played, the current week minus 1). With none of the
// three output options the report goes to report-week-N.html and
// report-week-N.txt in the league directory. Like leaguecheck it takes no lock
// and writes nothing but its own outputs.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace league {

// Runs the command; returns the exit status: 0 the report was written, 2 it
// could not be (a wrong argument, a league that cannot be read, a week not
// played, an output that cannot be written). Messages go to err, the names of
// the files written to out.
int leaguereport(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace league
