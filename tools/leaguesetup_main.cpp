// leaguesetup: creates a league from its description (see tools/leaguesetup_description.h
// and the README's "Setting up a league").
#include <iostream>
#include <string>
#include <vector>

#include "data/version.h"
#include "tools/leaguesetup.h"

int main(int argc, char** argv) {
  if (league::answered_version(argc, argv, "leaguesetup")) return 0;
  return league::leaguesetup(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
