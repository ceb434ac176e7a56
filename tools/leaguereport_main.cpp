// leaguereport: writes the weekly league report (see tools/leaguereport.h).
#include <iostream>
#include <string>
#include <vector>

#include "data/version.h"
#include "tools/leaguereport.h"

int main(int argc, char** argv) {
  if (league::answered_version(argc, argv, "leaguereport")) return 0;
  return league::leaguereport(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
