// kickoff: the menu program of the suite (see suite/kickoff.h).
//
//   kickoff [FILE|DIR]    the league whose hand-over file is FILE (default
//                         KICKOFF.BLK), or the league in DIR; its directory
//                         becomes the working directory
//   kickoff --demo [DIR]  the bundled demo league in DIR (default ./demo-league),
//                         set up first when it is not there yet
//
// One program of the suite runs on a league at a time: kickoff holds the league's
// lock (data/platform.h) from its start until it ends or starts roster or update,
// which take the lock afresh.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/fatal.h"
#include "data/handover.h"
#include "data/platform.h"
#include "data/playfile.h"
#include "data/records.h"
#include "suite/demo.h"
#include "suite/kickoff.h"
#include "toolkit/terminal.h"
#include "tools/command_line.h"
#include "tools/leaguesetup_create.h"

namespace {

namespace fs = std::filesystem;

const league::CommandLineSpec kCommandLine{
    .program = "kickoff",
    .synopsis =
        "usage: kickoff [FILE | DIR]\n"
        "       kickoff --demo [DIR]\n",
    .about =
        "The league's main menu: draft night, starting players, trades, waivers,\n"
        "injured reserve (the roster program), the weekly scoring update (the update\n"
        "program), the correction of a past week's scores, the league standings and\n"
        "the league history.\n",
    .groups = {{"",
                {{"FILE",
                  "the league's hand-over file (default KICKOFF.BLK); the league\n"
                  "is the directory it lies in"},
                 {"DIR", "the league in DIR (its KICKOFF.BLK)"},
                 // The demo league's directory is the operand.
                 {"--demo DIR",
                  "set up the bundled demo league in DIR (default ./demo-league)\n"
                  "unless it is there already, and open the menu on it"}}}},
    .closing = "Create a league of your own with leaguesetup DESCRIPTION DIR.\n",
    .help_column = 14,
    .wrong_usage = league::WrongUsageAnswer::usage,
};

struct Arguments {
  bool demo = false;
  std::vector<std::string> operands;
};

void enter_directory(const fs::path& directory) {
  std::error_code error;
  fs::current_path(directory, error);
  if (error) league::fatal_os("change to directory", directory.string(), error.value());
}

// The lock of the league in the working directory.
league::LeagueLock lock_league() {
  std::optional<league::LeagueLock> lock = league::LeagueLock::try_take(".");
  if (!lock) {
    league::fatal("the league in " + league::current_directory() +
                  " is in use by another program of the suite; end that one first");
  }
  return std::move(*lock);
}

// The demo league's directory, set up when it is not there yet. The description
// is looked up first, so that a missing one leaves no empty directory behind.
std::string prepare_demo(const std::string& directory) {
  const std::string programs = league::program_directory();
  const std::optional<std::string> description = league::find_demo_description(programs);
  if (!description) {
    const std::vector<std::string> places = league::demo_description_places(programs);
    league::fatal("the demo league's description is missing (looked for " + places.front() + " and " + places.back() +
                  ")");
  }
  league::make_league_directory(directory);
  enter_directory(directory);
  return *description;
}

bool beside_kickoff(const std::string& program) {
  return ::access((league::program_directory() + "/" + program).c_str(), X_OK) == 0;
}

// How the menu ended: the program to start next ("" to end) and, for that start,
// the bytes that restore the terminal should it fail.
struct MenuEnd {
  std::string next;
  std::string restore;
};

// Runs the menu on the terminal; the terminal is restored before any message and
// at QUIT, and left in screen mode for the program chosen.
MenuEnd run_menu(league::HandOver& block, const std::string& file, bool take_over_screen) {
  league::TerminalOptions options;
  options.take_over_screen = take_over_screen;
  auto terminal = std::make_unique<league::Terminal>(options);
  MenuEnd end{league::run_kickoff(*terminal, block, file, beside_kickoff), ""};
  if (!end.next.empty()) end.restore = terminal->hand_over_screen();
  return end;
}

// Where the league is: its directory becomes the working directory.
struct LeaguePlace {
  std::string file;              // the hand-over file's name in it
  std::string demo_description;  // --demo: the description to set it up from
};

LeaguePlace enter_league(const Arguments& arguments) {
  if (arguments.demo) {
    return {league::kHandoverFile,
            prepare_demo(arguments.operands.empty() ? league::kDemoDirectory : arguments.operands[0])};
  }
  const fs::path given = league::handover_file_named(arguments.operands.empty() ? "" : arguments.operands[0]);
  enter_directory(given.has_parent_path() ? given.parent_path() : fs::path("."));
  return {given.filename().string(), ""};
}

int kickoff(const Arguments& arguments) {
  league::HandedOnScreen handed_on;  // restores a screen roster or update left, should the start fail
  const LeaguePlace place = enter_league(arguments);
  league::LeagueLock lock = lock_league();
  if (!place.demo_description.empty()) league::ensure_demo_league(".", place.demo_description);
  league::HandOver block = league::read_handover(place.file);
  league::accept_handover(block, place.file, league::BlockReader::kickoff);
  {
    league::Files files(block);
    for (const std::string& line : league::rename_zero_named_play_files(files, block.DATAPATH, "KICKOFF"))
      std::cerr << "kickoff: " << line << '\n';
  }
  const MenuEnd end = run_menu(block, place.file, handed_on.take());
  if (end.next.empty()) return 0;
  lock.hand_on();  // the program started takes the league over without a gap
  const int error =
      league::start_on_handed_screen(end.restore, [&] { return league::exec_suite_program(end.next, {place.file}); });
  std::cerr << "kickoff: cannot start " << end.next << ": " << std::strerror(error) << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  return league::run_command_line(kCommandLine, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
                                  [](const league::CommandArguments& given) {
                                    if (given.operands.size() > 1) throw league::WrongUsage("too many arguments");
                                    return kickoff({given.has("--demo"), given.operands});
                                  });
}
