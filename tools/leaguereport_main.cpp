// leaguereport: writes the weekly league report (see tools/leaguereport.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/leaguereport.h"

int main(int argc, char** argv) {
  return league::leaguereport(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
