// Option 2, "COPY PLAY FILE FROM UPDATE DISK": a week's play file copied in from
// the update disk in drive A:, or the instructions for a downloaded one; and, on a
// floppy installation, the archive of the play file when the program ends.
#pragma once

#include <string>

namespace league {

struct UpdateProgram;

// Where the update disk's play file of the week wk (without its trailing blank)
// is copied: on a hard-disk installation with an empty DATAPATH the current drive
// and directory ("C:\LEAGUE\PLAY.5", "C:\PLAY.5" at the root: one separator), with a
// DATAPATH the play file the program reads (DATAPATH "PLAY." wk); on a floppy
// installation "B:PLAY." wk.
std::string copy_target(const UpdateProgram& program, const std::string& wk);
// The same from the parts: the current drive letter and its directory ("\" at the root).
std::string directory_target(char drive, const std::string& directory, const std::string& wk);

// Copies a file so that the target is either the whole source or what it was
// before: the copy goes into a temporary file beside the target, which replaces
// the target only when complete. Returns 0 on success, else the error number.
int copy_whole_file(const UpdateProgram& program, const std::string& from, const std::string& to);

void copy_play_file_option(UpdateProgram& program);

// Floppy installation, when the program ends (all files closed): the archive
// notice and menu, the copy of B:PLAY.pw to A:PLAY.pw, the program-disk check and
// the deletion of the play file from the data disk.
void archive_play_file(UpdateProgram& program);

}  // namespace league
