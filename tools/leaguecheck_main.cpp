// leaguecheck: checks a league's files and reports their inconsistencies (see
// tools/leaguecheck.h).
#include <iostream>
#include <string>
#include <vector>

#include "data/version.h"
#include "tools/leaguecheck.h"

int main(int argc, char** argv) {
  if (league::answered_version(argc, argv, "leaguecheck")) return 0;
  return league::leaguecheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
