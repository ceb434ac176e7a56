// update [FILE]: the weekly scoring program. Reads the hand-over file FILE
// (KICKOFF.BLK by default) in the league's directory, runs on the terminal, writes
// the block back and starts `kickoff FILE` from the directory of this program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/platform.h"
#include "toolkit/terminal.h"
#include "update/program.h"

namespace {

constexpr const char* kDefaultFile = "KICKOFF.BLK";

void print_usage() {
  std::puts(
      "usage: update [FILE]\n"
      "The league's weekly scoring program: scoring plays, points, week advance.\n"
      "FILE is the hand-over file of the menu program (default KICKOFF.BLK), in the\n"
      "league's directory, which is the working directory. When update ends it writes\n"
      "the file back and starts kickoff FILE.");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string argument = argc > 1 ? argv[1] : "";
  if (argument == "--help" || argument == "-h") {
    print_usage();
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "update: too many arguments (try update --help)\n");
    return 2;
  }
  const std::string file = argument.empty() ? kDefaultFile : argument;
  try {
    league::LeagueLock lock(".");
    league::HandOver block = league::read_handover(file);
    {
      auto terminal = std::make_unique<league::Terminal>();
      try {
        league::run_update(*terminal, block);
      } catch (...) {
        terminal.reset();  // the terminal is restored before any message
        throw;
      }
    }
    league::write_handover(block, file);
  } catch (const league::FatalError& error) {
    std::fprintf(stderr, "update: %s\n", error.what());
    return error.status == 0 ? 1 : error.status;
  }
  const int error = league::exec_kickoff(file);
  std::fprintf(stderr, "update: cannot start kickoff: %s\n", std::strerror(error));
  return 1;
}
