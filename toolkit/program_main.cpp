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

// The terminal is restored (the back end destroyed) before any message is printed,
// whatever way the run ends. A run that ends normally writes the block back and
// leaves the screen in place for kickoff; it returns the bytes that restore the
// terminal should kickoff not start.
std::string run_on_terminal(const ProgramFrame& frame, HandOver& block, const std::string& file,
                            bool take_over_screen) {
  TerminalOptions options;
  options.take_over_screen = take_over_screen;
  auto terminal = std::make_unique<Terminal>(options);
  try {
    frame.run(*terminal, block);
    write_handover(block, file);
  } catch (...) {
    terminal.reset();
    throw;
  }
  return terminal->hand_over_screen();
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
  const std::string file = argument.empty() ? kHandoverFile : argument;
  std::optional<LeagueLock> lock;
  std::string restore;
  const std::optional<int> failed = run_to_one_line(frame.name, [&] {
    HandedOnScreen handed_on;  // restores a screen kickoff left, should the start fail
    lock.emplace(".");
    HandOver block = read_handover(file);
    accept_handover(block, file, frame.reader);
    check_league_writable(block, file);
    restore = run_on_terminal(frame, block, file, handed_on.take());
  });
  if (failed) return *failed;
  lock->hand_on();  // the menu program takes the league over without a gap
  const int error = start_on_handed_screen(restore, [&] { return exec_kickoff(file); });
  std::fprintf(stderr, "%s: cannot start kickoff: %s\n", frame.name.c_str(), std::strerror(error));
  return 1;
}

}  // namespace league
