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

#include "kickoff/menu_program.h"
#include "tools/command_line.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  return league::run_command_line(
      kCommandLine, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr,
      [](const league::CommandArguments& given) {
        if (given.operands.size() > 1) throw league::WrongUsage("too many arguments");
        return league::run_menu_program({given.has("--demo"), given.operands.empty() ? "" : given.operands[0]});
      });
}
