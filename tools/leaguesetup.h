// The league set-up program:
//   leaguesetup [--force] [--players FILE.csv [--season YEAR] [--positions LIST] [--all-statuses]] DESCRIPTION [DIR]
//   leaguesetup --add-players FILE.csv [--season YEAR] [--positions LIST] [--all-statuses] [DIR]
//   leaguesetup --schedule FILE [DIR] | --remove-schedule [DIR] | --rules FILE [DIR]
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace league {

// Runs the program on its arguments (without the program name): reports go to
// out, errors to err; returns the exit status (0 done, 1 error, 2 wrong usage).
int leaguesetup(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace league
