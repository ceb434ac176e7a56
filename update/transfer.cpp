/*
 * Copies a week's play file from drive A: to the place the program reads it, shows download
 * instructions instead, or moves the file off a floppy data disk. Both copying paths go through
 * copy_whole_file, which builds a temporary file and renames it over the target. The prompts share
 * the one popup window, so each box must be closed before the next opens. The copy from diskette
 * closes the play file first and reloads plays and drafted players afterwards. Status 0 means
 * success throughout, and only a successful copy is logged as a copy.
 */
#include "update/transfer.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "data/leaguelog.h"
#include "data/platform.h"
#include "data/text.h"
#include "toolkit/screen.h"
#include "toolkit/windows.h"
#include "update/log_lines.h"
#include "update/playfile.h"
#include "update/program.h"

namespace league {

namespace {

const std::string kDriveANotSetUp = "DRIVE A: IS NOT SET UP - SEE DRIVEA IN THE HAND-OVER FILE";

// The values are the positions of the items in the menu text of copy_play_file_option, counted
// from 1, so reordering that text means reordering these.
enum CopyChoice { kEscape = 0, kFederalExpress = 1, kOnLine = 2, kFromDiskette = 3 };

// Drops the padding of a one-digit week: "5 " gives "5", and the file name becomes PLAY.5 with no
// blank at its end.
std::string week_text(const std::string& week) {
  return TRIM(week);
}

// KEYF counts from 0, so index 9 holds the tenth function key.
int f10(const UpdateProgram& program) {
  return program.block.KEYF[9];
}

// The working directory as a directory of drive C ("\LEAGUE", or "\" at the root);
// empty when the working directory lies outside drive C.
std::string current_dos_directory(const UpdateProgram& program) {
  const std::optional<std::string> root = program.files.drives().host_path("C:\\");
  if (!root) return {};
  const std::filesystem::path base = std::filesystem::path(*root).lexically_normal();
  // Both paths are compared by their parts, without touching the disk. With C: at /srv/c and a
  // working directory of /srv/c/LEAGUE/DATA, the relative path is LEAGUE/DATA and the result
  // "\LEAGUE\DATA".
  const std::filesystem::path relative = std::filesystem::path(current_directory()).lexically_relative(base);
  // A first part of ".." means the path climbs out of drive C.
  if (relative.empty() || *relative.begin() == "..") return {};
  std::string directory = "\\";
  for (const std::filesystem::path& part : relative) {
    // At the root the relative path is ".", which is skipped, leaving the plain "\".
    if (part == "." || part.empty()) continue;
    // The leading backslash already stands before the first part, so a separator is added only
    // from the second part on.
    if (directory.size() > 1) directory.push_back('\\');
    directory.append(part.string());
  }
  return directory;
}

// Step 1 of the copy from diskette: the disk prompt until the play file is on the
// update disk and F10 is pressed (true), or ESC (false).
bool wait_for_update_disk(UpdateProgram& program, const std::string& wk, const std::string& source) {
  for (;;) {
    INFOBOX(program.screen,
            "PUT THE PSK UPDATE DISK FOR WEEK " + wk + " IN DRIVE 'A:'!PRESS F10 TO CONTINUE OR ESC TO EXIT",
            kPopupWindow, program.block.NOTICESCHEME, 0);
    const int key = GETKEY(program.screen);
    if (key == program.block.KEYESC) {
      WINCLOSE(program.screen, kPopupWindow);
      return false;
    }
    // The disk is looked at only after F10. On true the prompt is still open and the caller must
    // close it; the ESC path closes it here.
    if (key == f10(program) && file_exists(program.files.drives(), source)) return true;
    // Reached by any other key, and by F10 when the file is not on the disk; the box is closed and
    // drawn again on the next round.
    program.screen.console.beep();
    WINCLOSE(program.screen, kPopupWindow);
  }
}

// Without a directory for drive A: in the hand-over file no disk can ever be
// found there; the prompt would only beep.
bool drive_a_is_set_up(UpdateProgram& program) {
  if (program.files.drives().has_drive('A')) return true;
  MESSAGEBOX(program.screen, kDriveANotSetUp, kPopupWindow, MessageKind::ErrorF10);
  return false;
}

void copy_from_diskette(UpdateProgram& program) {
  if (!drive_a_is_set_up(program)) return;
  const std::string wk = week_text(program.week_text());
  const std::string source = "A:PLAY." + wk;
  if (!wait_for_update_disk(program, wk, source)) return;
  // The copy may replace the very file that is open, so it is closed before copying. It happens
  // only after the prompt succeeds, so ESC leaves the loaded plays untouched.
  close_play_file(program);
  WINCLOSE(program.screen, kPopupWindow);
  INFOBOX(program.screen, "COPYING SCORE." + wk + " FILE", kPopupWindow, program.block.NOTICESCHEME,
          program.block.TRUEVALUE);
  const std::string target = copy_target(program, wk);
  // A failed copy leaves the old file.
  if (copy_whole_file(program, source, target) == 0) {
    log_update_change(program, logkind::PLAYCOPY, program.block.WEEK, "PLAY." + wk + " copied from " + source);
  }
  WINCLOSE(program.screen, kPopupWindow);
  // Runs whether or not the copy succeeded, because the play file was closed above and has to be
  // loaded again either way. The SYSTEMP open and close enclose both loads.
  open_systemp_for_option(program);
  load_play_file(program);
  close_drafted_players(program);  // the plays' week may have new drafted players too
  load_drafted_players(program);
  close_systemp_after_option(program);
}

std::string download_text(const std::string& wk) {
  return "FOLLOW THE INSTRUCTIONS FROM AMERICA ON-LINE!TO DOWNLOAD THE PLAY." + wk +
         " FILE TO YOUR COMPUTER!IF YOU DOWNLOAD TO YOUR 'A:' DRIVE THEN YOU MAY USE THE!COPY PLAY." + wk +
         " FILE FROM DISKETTE OPTION COPY!THE PLAY." + wk + " FILE TO YOUR PSK DIRECTORY OR YOU MAY!COPY THE PLAY." +
         wk + " FILE TO THE PSK DIRECTORY YOURSELF!PRESS F10 TO CONTINUE OR ESC TO EXIT";
}

// The download instructions until F10 (back to the option menu) or ESC (the
// program ends).
void on_line_download(UpdateProgram& program) {
  const std::string text = download_text(week_text(program.week_text()));
  for (;;) {
    INFOBOX(program.screen, text, kPopupWindow, program.block.NOTICESCHEME, 0);
    const int key = GETKEY(program.screen);
    // Closed before the key is examined, so every way out of the loop leaves the popup window
    // free.
    WINCLOSE(program.screen, kPopupWindow);
    if (key == program.block.KEYESC) {
      program.leaving = true;
      return;
    }
    if (key == f10(program)) return;
    program.screen.console.beep();
  }
}

std::string archive_notice(const std::string& pw) {
  return "THERE IS NOT ENOUGH ROOM ON THE DATA DISK TO STORE!ALL THE PLAY.nn FILES. YOU SHOULD SAVE THESE FILES "
         "ON!AN ARCHIVE DISK. TO ARCHIVE THE PLAY." +
         pw +
         " FILE,!FORMAT A DISK AND LABEL IT PLAY.nn ARCHIVE DISK. YOU MAY!USE THIS DISK WEEKLY, OR SIMPLY ARCHIVE "
         "THE PLAY FILE BACK!ONTO THE PSK UPDATE DISK, IF YOU SUBSCRIBE TO THE SERVICE.!STRIKE ANY KEY TO CONTINUE";
}

// The archive prompt and copy until the copy succeeds or ESC.
bool archive_to_diskette(UpdateProgram& program, const std::string& pw) {
  for (;;) {
    INFOBOX(program.screen,
            "PUT THE PLAY.nn ARCHIVE DISK OR YOU PSK UPDATE DISK!IN DRIVE 'A:', PRESS F10 TO CONTINUE OR ESC TO EXIT",
            kPopupWindow, program.block.NOTICESCHEME, 0);
    const int key = GETKEY(program.screen);
    WINCLOSE(program.screen, kPopupWindow);
    // False means the user gave up, not that a copy failed: a failed copy beeps and prompts again,
    // so another disk can be tried.
    if (key == program.block.KEYESC) return false;
    INFOBOX(program.screen, "ARCHIVING PLAY." + pw + " FILE", kPopupWindow, program.block.MESSAGESCHEME,
            program.block.TRUEVALUE);
    const int status = copy_whole_file(program, "B:PLAY." + pw, "A:PLAY." + pw);
    WINCLOSE(program.screen, kPopupWindow);
    if (status == 0) return true;
    program.screen.console.beep();
  }
}

// The play file left the data disk, archived or not; the log is closed again, as
// every file is at this point.
void log_archive(UpdateProgram& program, const std::string& pw, bool archived) {
  log_update_change(program, logkind::ARCHIVE, program.PLAYWEEK,
                    archived ? "PLAY." + pw + " archived to A:PLAY." + pw + " and deleted from the data disk"
                             : "PLAY." + pw + " deleted from the data disk without an archive");
  program.files.close(kLogFileNo);
}

}  // namespace

// The root directory already ends in a backslash and gets no second one: 'C', "\" and "5" give
// "C:\PLAY.5", while "\LEAGUE" gives "C:\LEAGUE\PLAY.5".
std::string directory_target(char drive, const std::string& directory, const std::string& wk) {
  std::string target;
  target.push_back(drive);
  target.push_back(':');
  target.append(directory);
  if (target.back() != '\\') target.push_back('\\');
  target.append("PLAY.").append(wk);
  return target;
}

// The order of the tests is the precedence: a floppy installation ignores DATAPATH, and the
// working directory counts only when DATAPATH is empty.
std::string copy_target(const UpdateProgram& program, const std::string& wk) {
  if (program.floppy()) return "B:PLAY." + wk;
  if (!program.block.DATAPATH.empty()) return play_file_name(program.block.DATAPATH, wk);
  const std::string directory = current_dos_directory(program);
  if (directory.empty()) return "PLAY." + wk;  // the working directory is not on drive C
  return directory_target(current_drive(), directory, wk);
}

int copy_whole_file(const UpdateProgram& program, const std::string& from, const std::string& to) {
  const DriveMap& drives = program.files.drives();
  // The temporary name lies in the target's own directory, "B:PLAY.5~" for "B:PLAY.5", so the
  // final rename stays on one file system.
  const std::string partial = to + "~";
  const int status = copy_file(drives, from, partial);
  if (status != 0) return status;
  const std::optional<std::string> partial_path = drives.host_path(partial);
  const std::optional<std::string> target_path = drives.host_path(to);
  if (!partial_path || !target_path) return ENOENT;
  if (rename_durably(*partial_path, *target_path) == 0) return 0;
  // The error_code overload does not throw; a failed removal is ignored and the caller still gets
  // EIO for the failed rename.
  std::error_code error;
  std::filesystem::remove(*partial_path, error);
  return EIO;
}

void copy_play_file_option(UpdateProgram& program) {
  const std::string wk = week_text(program.week_text());
  const int choice =
      MENU(program.screen, "SELECT DESIRED OPTION",
           "UPDATE DISK VIA FEDERAL EXPRESS!AMERICA ON-LINE VIA MODEM!COPY PLAY." + wk + " FILE FROM DISKETTE",
           program.block.NOTICESCHEME, kPopupWindow, 1);
  // The first and third items lead to the same copy from drive A:. ESC matches neither test, so
  // nothing happens.
  if (choice == kFederalExpress || choice == kFromDiskette) copy_from_diskette(program);
  if (choice == kOnLine) on_line_download(program);
}

void archive_play_file(UpdateProgram& program) {
  const std::string pw = week_text(program.PLAYWEEK);
  INFOBOX(program.screen, archive_notice(pw), kPopupWindow, program.block.MESSAGESCHEME, 0);
  wait_for_key(program.screen);  // any key at all
  WINCLOSE(program.screen, kPopupWindow);
  const int choice = MENU(program.screen, "SELECT DESIRED OPTION",
                          "ARCHIVE PLAY." + pw + "!DO NOT ARCHIVE PLAY." + pw + " AND LOSE THE PLAY." + pw + " FILE",
                          program.block.NOTICESCHEME, kPopupWindow, 1);
  // True only after choice 1 and a completed copy. The deletion below follows in either case, and
  // the flag decides just the wording of the log entry.
  const bool archived = choice == 1 && archive_to_diskette(program, pw);
  check_program_disk(program);
  delete_file(program.files.drives(), play_file_name(program.block.DATAPATH, program.PLAYWEEK));
  log_archive(program, pw, archived);
}

}  // namespace league
