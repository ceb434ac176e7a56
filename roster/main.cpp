// roster [FILE]: the league functions of draft night, starting teams, trades,
// waivers and injured reserve. Reads the hand-over file FILE (KICKOFF.BLK by
// default) in the league's directory, runs the function the block's OPTION names on
// the terminal, writes the block back and starts `kickoff FILE` from the directory
// of this program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/platform.h"
#include "roster/program.h"
#include "toolkit/terminal.h"

namespace {

constexpr const char* kDefaultFile = "KICKOFF.BLK";

void print_usage() {
  std::puts(
      "usage: roster [FILE]\n"
      "The league's roster program: draft night, starting players, trades, waivers\n"
      "and injured reserve, one function per start as the menu program chose it.\n"
      "FILE is the menu program's hand-over file (default KICKOFF.BLK) in the\n"
      "league's directory, which is the working directory. When roster ends it\n"
      "writes the file back and starts kickoff FILE.");
}

// The whole run on the terminal; the terminal is restored before anything is
// printed, whatever way the run ends.
void run_on_terminal(league::HandOver& block) {
  auto terminal = std::make_unique<league::Terminal>();
  try {
    league::run_roster(*terminal, block);
  } catch (...) {
    terminal.reset();
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string argument = argc > 1 ? argv[1] : "";
  if (argument == "--help" || argument == "-h") {
    print_usage();
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "roster: too many arguments (try roster --help)\n");
    return 2;
  }
  const std::string file = argument.empty() ? kDefaultFile : argument;
  try {
    league::LeagueLock lock(".");
    league::HandOver block = league::read_handover(file);
    run_on_terminal(block);
    league::write_handover(block, file);
  } catch (const league::FatalError& error) {
    std::fprintf(stderr, "roster: %s\n", error.what());
    return error.status == 0 ? 1 : error.status;
  }
  const int error = league::exec_kickoff(file);
  std::fprintf(stderr, "roster: cannot start kickoff: %s\n", std::strerror(error));
  return 1;
}
