// leaguecheck: checks a league's files and reports their inconsistencies (see
// tools/leaguecheck.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/leaguecheck.h"

int main(int argc, char** argv) {
  return league::leaguecheck(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
