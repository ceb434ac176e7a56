#include "toolkit/program_frame.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "data/fatal.h"
#include "data/league_run.h"
#include "toolkit/terminal.h"

namespace league {
namespace {

// The terminal is restored (the back end destroyed) before any message is printed,
// whatever way the run ends. A run that ends normally writes the block back and
// leaves the screen in place for kickoff; it returns the bytes that restore the
// terminal should kickoff not start.
std::string run_on_terminal(const ProgramFrame& frame, LeagueRun& run, bool take_over_screen) {
  TerminalOptions options;
  options.take_over_screen = take_over_screen;
  auto terminal = std::make_unique<Terminal>(options);
  try {
    frame.run(*terminal, run.block());
    run.write_block_back();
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
  std::optional<LeagueRun> run;
  std::string restore;
  const std::optional<int> failed = run_to_one_line(frame.name, [&] {
    HandedOnScreen handed_on;  // restores a screen kickoff left, should the start fail
    run.emplace(file, frame.reader);
    restore = run_on_terminal(frame, *run, handed_on.take());
  });
  if (failed) return *failed;
  const int error = start_on_handed_screen(restore, [&] { return run->start_kickoff(); });
  std::fprintf(stderr, "%s: cannot start kickoff: %s\n", frame.name.c_str(), std::strerror(error));
  return 1;
}

}  // namespace league
