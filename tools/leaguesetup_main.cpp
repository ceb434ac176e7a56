// leaguesetup: creates a league from its description (see tools/leaguesetup_description.h
// and docs/guide.md, "Setting up a league").
#include <iostream>
#include <string>
#include <vector>

#include "tools/leaguesetup.h"

int main(int argc, char** argv) {
  return league::leaguesetup(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
