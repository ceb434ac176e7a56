// playimport: a week's scoring plays from a public play-by-play file (see
// tools/playimport.h).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/playimport.h"

int main(int argc, char** argv) {
  return league::playimport(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                            ::isatty(STDERR_FILENO) != 0);
}
