// kickoff: the menu program of the suite (see kickoff/kickoff.h).
//
//   kickoff [FILE|DIR]    the league whose hand-over file is FILE (default
//                         KICKOFF.BLK), or the league in DIR; its directory
//                         becomes the working directory
//   kickoff --demo [DIR]  the bundled demo league in DIR (default ./demo-league),
//                         set up first when it is not there yet
#include <iostream>
#include <string>
#include <vector>

#include "data/version.h"
#include "kickoff/menu_program.h"
#include "suite/cli.h"

namespace {

constexpr const char* kUsage =
    "usage: kickoff [FILE | DIR]\n"
    "       kickoff --demo [DIR]\n"
    "\n"
    "The league's main menu: draft night, starting players, trades, waivers,\n"
    "injured reserve (the roster program), the weekly scoring update (the update\n"
    "program), the correction of a past week's scores, the league standings and\n"
    "the league history.\n"
    "\n"
    "  FILE        the league's hand-over file (default KICKOFF.BLK); the league\n"
    "              is the directory it lies in\n"
    "  DIR         the league in DIR (its KICKOFF.BLK)\n"
    "  --demo DIR  set up the bundled demo league in DIR (default ./demo-league)\n"
    "              unless it is there already, and open the menu on it\n"
    "  --help      show this text\n"
    "  --version   show the suite's version\n"
    "\n"
    "Create a league of your own with leaguesetup DESCRIPTION DIR.\n";

struct Arguments {
  bool help = false;
  bool demo = false;
  std::vector<std::string> operands;
  std::string unknown;
};

Arguments read_arguments(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      arguments.help = true;
    } else if (argument == "--demo") {
      arguments.demo = true;
    } else if (argument.size() > 1 && argument[0] == '-') {
      arguments.unknown = argument;
    } else {
      arguments.operands.push_back(argument);
    }
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  if (league::answered_version(argc, argv, "kickoff")) return 0;
  const Arguments arguments = read_arguments(argc, argv);
  if (arguments.help) {
    std::cout << kUsage;
    return 0;
  }
  if (!arguments.unknown.empty() || arguments.operands.size() > 1) {
    if (!arguments.unknown.empty()) std::cerr << "kickoff: unknown option " << arguments.unknown << '\n';
    std::cerr << kUsage;
    return 2;
  }
  const league::MenuProgramStart start{arguments.demo, arguments.operands.empty() ? "" : arguments.operands[0]};
  return league::run_program("kickoff", [&] { return league::run_menu_program(start); });
}
