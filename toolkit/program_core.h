// The core the two league programs, roster and update, share: the run's screen,
// open files (under the league files' one numbering, data/league.h), key indexes,
// league tables and hand-over block, the installation rule, the program-disk check
// and the opening of SYSTEMP.DAT. Each program's context builds on it and adds only its own tables.
#pragma once

#include <string>

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "index/keyindex.h"
#include "toolkit/screen.h"

namespace league {

// The window of the program-disk notice: the programs' window for menus and boxes.
constexpr WindowId kProgramDiskWindow{2};

struct ProgramCore {
  ProgramCore(Screen& screen_in, Files& files_in, Indexes& indexes_in, League& league_in, HandOver& block_in)
      : screen(screen_in), files(files_in), indexes(indexes_in), league(league_in), block(block_in) {}

  // Set at the start and the same for the whole run; the objects behind them
  // change (the block's WEEK, CALLER and EDITNEXT, the open files, the indexes).
  Screen& screen;
  Files& files;
  Indexes& indexes;
  League& league;
  HandOver& block;

  // A floppy installation: DISKTYPE's numeric value is exactly 2 (floppy_installation).
  bool floppy() const { return floppy_installation(block); }
  // IDXCOUNT of an index.
  long count(int index) const { return indexes.IDXCOUNT.at(static_cast<std::size_t>(index)); }
};

// Floppy installation only: beep and the insert-disk notice after every key until
// STARTPSK.EXE is in the working directory (the program disk is in the drive).
void check_program_disk(ProgramCore& program);

// Opens SYSTEMP.DAT under SYSFILE; a league without one ends the program with a
// message that names the set-up program.
void open_systemp(ProgramCore& program);

}  // namespace league
