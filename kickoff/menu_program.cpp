#include "kickoff/menu_program.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/new_season.h"
#include "data/platform.h"
#include "data/playfile.h"
#include "data/records.h"
#include "kickoff/demo.h"
#include "kickoff/kickoff.h"
#include "toolkit/terminal.h"
#include "tools/leaguesetup_create.h"

namespace league {
namespace {

namespace fs = std::filesystem;

void enter_directory(const fs::path& directory) {
  std::error_code error;
  fs::current_path(directory, error);
  if (error) fatal_os("change to directory", directory.string(), error.value());
}

// The lock of the league in the working directory.
LeagueLock lock_league() {
  std::optional<LeagueLock> lock = LeagueLock::try_take(".");
  if (!lock) {
    fatal("the league in " + current_directory() + " is in use by another program of the suite; end that one first");
  }
  (void)finish_new_season(".");  // a change of season cut short is completed or undone first
  return std::move(*lock);
}

// The demo league's directory, set up when it is not there yet. The description
// is looked up first, so that a missing one leaves no empty directory behind.
std::string prepare_demo(const std::string& directory) {
  const std::string programs = program_directory();
  const std::optional<std::string> description = find_demo_description(programs);
  if (!description) {
    const std::vector<std::string> places = demo_description_places(programs);
    fatal("the demo league's description is missing (looked for " + places.front() + " and " + places.back() + ")");
  }
  make_league_directory(directory);
  enter_directory(directory);
  return *description;
}

bool beside_kickoff(const std::string& program) {
  return ::access((program_directory() + "/" + program).c_str(), X_OK) == 0;
}

// How the menu ended: the program to start next ("" to end) and, for that start,
// the bytes that restore the terminal should it fail.
struct MenuEnd {
  std::string next;
  std::string restore;
};

// Runs the menu on the terminal; the terminal is restored before any message and
// at QUIT, and left in screen mode for the program chosen.
MenuEnd run_menu(HandOver& block, const std::string& file, bool take_over_screen) {
  TerminalOptions options;
  options.take_over_screen = take_over_screen;
  auto terminal = std::make_unique<Terminal>(options);
  MenuEnd end{run_kickoff(*terminal, block, file, beside_kickoff), ""};
  if (!end.next.empty()) end.restore = terminal->hand_over_screen();
  return end;
}

// Where the league is: its directory becomes the working directory.
struct LeaguePlace {
  std::string file;              // the hand-over file's name in it
  std::string demo_description;  // --demo: the description to set it up from
};

LeaguePlace enter_league(const MenuProgramStart& start) {
  if (start.demo) return {kHandoverFile, prepare_demo(start.place.empty() ? kDemoDirectory : start.place)};
  const fs::path given = handover_file_named(start.place);
  enter_directory(given.has_parent_path() ? given.parent_path() : fs::path("."));
  return {given.filename().string(), ""};
}

}  // namespace

int run_menu_program(const MenuProgramStart& start) {
  HandedOnScreen handed_on;  // restores a screen roster or update left, should the start fail
  const LeaguePlace place = enter_league(start);
  LeagueLock lock = lock_league();
  if (!place.demo_description.empty()) ensure_demo_league(".", place.demo_description);
  HandOver block = read_handover(place.file);
  accept_handover(block, place.file, BlockReader::kickoff);
  {
    Files files(block);
    for (const std::string& line : rename_zero_named_play_files(files, block.DATAPATH, "KICKOFF"))
      std::cerr << "kickoff: " << line << '\n';
  }
  const MenuEnd end = run_menu(block, place.file, handed_on.take());
  if (end.next.empty()) return 0;
  lock.hand_on();  // the program started takes the league over without a gap
  const int error = start_on_handed_screen(end.restore, [&] { return exec_suite_program(end.next, {place.file}); });
  std::cerr << "kickoff: cannot start " << end.next << ": " << std::strerror(error) << '\n';
  return 1;
}

}  // namespace league
