#include "data/version.h"

#include <cstdio>
#include <cstring>

namespace league {

const char* suite_version() {
  return LEAGUE_VERSION;  // the build's one version (the project's, in CMakeLists.txt)
}

bool answered_version(int argc, char** argv, const char* program) {
  if (argc < 2 || std::strcmp(argv[1], "--version") != 0) return false;
  std::printf("%s (league-keeper) %s\n", program, suite_version());
  return true;
}

}  // namespace league
