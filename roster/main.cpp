// roster [FILE]: the league functions of draft night, starting teams, trades,
// waivers and injured reserve. Reads the hand-over file FILE (KICKOFF.BLK by
// default) in the league's directory, runs the function the block's OPTION names on
// the terminal, writes the block back and starts `kickoff FILE` from the directory
// of this program.
#include "data/version.h"
#include "roster/program.h"
#include "toolkit/program_frame.h"

int main(int argc, char** argv) {
  if (league::answered_version(argc, argv, "roster")) return 0;
  const league::ProgramFrame frame{
      "roster",
      "usage: roster [FILE]\n"
      "The league's roster program: draft night, starting players, trades, waivers\n"
      "and injured reserve, one function per start as the menu program chose it.\n"
      "FILE is the menu program's hand-over file (default KICKOFF.BLK) in the\n"
      "league's directory, which is the working directory. When roster ends it\n"
      "writes the file back and starts kickoff FILE.\n"
      "\n"
      "  --help     show this text\n"
      "  --version  show the suite's version",
      [](league::Console& console, league::HandOver& block) { league::run_roster(console, block); },
      league::BlockReader::roster};
  return league::run_program_main(argc, argv, frame);
}
