#include "toolkit/program_main.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "data/fatal.h"
#include "data/league.h"
#include "data/platform.h"
#include "toolkit/terminal.h"

namespace league {
namespace {

constexpr const char* kDefaultFile = "KICKOFF.BLK";

// The terminal is restored (the back end destroyed) before any message is printed,
// whatever way the run ends.
void run_on_terminal(const ProgramFrame& frame, HandOver& block) {
  auto terminal = std::make_unique<Terminal>();
  try {
    frame.run(*terminal, block);
  } catch (...) {
    terminal.reset();
    throw;
  }
}

}  // namespace

int run_program_main(int argc, char** argv, const ProgramFrame& frame) {
  const std::string argument = argc > 1 ? argv[1] : "";
  if (argument == "--help" || argument == "-h") {
    std::puts(frame.usage.c_str());
    return 0;
  }
  if (argc > 2) {
    std::fprintf(stderr, "%s: too many arguments (try %s --help)\n", frame.name.c_str(), frame.name.c_str());
    return 2;
  }
  const std::string file = argument.empty() ? kDefaultFile : argument;
  std::optional<LeagueLock> lock;
  try {
    lock.emplace(".");
    HandOver block = read_handover(file);
    check_league_writable(block, file);
    run_on_terminal(frame, block);
    write_handover(block, file);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "%s: %s\n", frame.name.c_str(), error.what());
    return error.status == 0 ? 1 : error.status;
  }
  lock->hand_on();  // the menu program takes the league over without a gap
  const int error = exec_kickoff(file);
  std::fprintf(stderr, "%s: cannot start kickoff: %s\n", frame.name.c_str(), std::strerror(error));
  return 1;
}

}  // namespace league
