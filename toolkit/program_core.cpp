#include "toolkit/program_core.h"

#include "data/platform.h"
#include "toolkit/windows.h"

namespace league {

// Does not test floppy() itself; that decision is the caller's.
void check_program_disk(ProgramCore& program) {
  while (!file_exists(program.files.drives(), "STARTPSK.EXE")) {
    program.screen.console.beep();
    INFOBOX(program.screen, "INSERT PSK PROGRAM DISK #1 IN DRIVE 'A:'!PRESS F10 TO CONTINUE", kProgramDiskWindow,
            program.block.MESSAGESCHEME, 0);
    GETKEY(program.screen);
    // Closed before the file test repeats, so each round opens a fresh box.
    WINCLOSE(program.screen, kProgramDiskWindow);
  }
}

}  // namespace league
