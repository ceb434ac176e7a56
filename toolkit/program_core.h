// The core the two league programs, roster and update, share: the run's screen,
// open files (under the league files' one numbering, data/league.h), key indexes,
// league tables and hand-over block, the installation rule and the program-disk
// check; and the one shape of everything a run owns (ProgramContext). Each
// program builds on the core and adds only its own tables.
#pragma once

#include <cstdint>

#include "data/handover.h"
#include "data/league.h"
#include "data/records.h"
#include "index/keyindex.h"
#include "toolkit/console.h"
#include "toolkit/ecode_reporter.h"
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

// Everything one run owns: the screen on the console, the ECODE reporter, the
// open files, the key indexes with their store, the league tables and the
// program (a ProgramCore) over them.
template <typename Program>
struct ProgramContext {
  ProgramContext(Console& console, HandOver& block, std::int32_t store_bytes, ClubNames club_names)
      : screen(console, block),
        reporter(screen),
        files(block),
        indexes(reporter, store_bytes),
        league(club_names),
        program(screen, files, indexes, league, block) {
    // An action of the user is complete when the program waits for the next key.
    screen.before_key_wait = [this] { files.sync_written_files(); };
  }
  ProgramContext(const ProgramContext&) = delete;
  ProgramContext& operator=(const ProgramContext&) = delete;

  Screen screen;
  ScreenEcodeReporter reporter;
  Files files;
  Indexes indexes;
  League league;
  Program program;
};

}  // namespace league
