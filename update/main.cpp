// update [FILE]: the weekly scoring program. Reads the hand-over file FILE
// (KICKOFF.BLK by default) in the league's directory, runs on the terminal, writes
// the block back and starts `kickoff FILE` from the directory of this program.
#include "data/version.h"
#include "toolkit/program_frame.h"
#include "update/program.h"

int main(int argc, char** argv) {
  if (league::answered_version(argc, argv, "update")) return 0;
  const league::ProgramFrame frame{
      "update",
      "usage: update [FILE]\n"
      "The league's weekly scoring program: scoring plays, points, week advance.\n"
      "FILE is the hand-over file of the menu program (default KICKOFF.BLK), in the\n"
      "league's directory, which is the working directory. When update ends it writes\n"
      "the file back and starts kickoff FILE.\n"
      "\n"
      "  --help     show this text\n"
      "  --version  show the suite's version",
      [](league::Console& console, league::HandOver& block) { league::run_update(console, block); },
      league::BlockReader::update};
  return league::run_program_main(argc, argv, frame);
}
